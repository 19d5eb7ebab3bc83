#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include "platform/gdi/surface.h"

// The About box of every program: the program's icon at 32 x 32 pixels, the line
// "NAME Version 1.0.0" (the version --version prints), a description, and an OK button.
namespace app {

// Where the parts stand; each program keeps the look its box has always had.
enum class AboutLayout {
    OkBelow,     // icon and texts in a row, OK centred below them
    InGroupBox,  // icon and texts inside a group "About ...", OK centred below it
    OkBeside,    // icon, texts and OK in one row, OK at the top right
};

struct AboutDescription {
    const char* program = "";                  // "Terrava": the title "About Terrava"
    const char* description = "";              // what the program shows, a line break in it
    gdi::Surface (*icon)(int size) = nullptr;  // the program's icon picture
    AboutLayout layout = AboutLayout::OkBelow;
};

class AboutDialog : public wxDialog {
public:
    AboutDialog(wxWindow* parent, const AboutDescription& about);

    // "Terrava Version 1.0.0".
    static wxString versionLine(const char* program);
};

}  // namespace app
