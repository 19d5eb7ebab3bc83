#pragma once

#include <wx/docview.h>

// The one view of a single-document program. Its frame's title is the
// document's name, a dash and the program's title ("data.txt - Terrava").
namespace app {

class SingleView : public wxView {
public:
    void OnChangeFilename() override;
    // Puts the title on the frame now (after SetFrame, say).
    void updateFrameTitle();
};

}  // namespace app
