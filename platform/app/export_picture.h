#pragma once

#include <wx/window.h>

#include <functional>
#include <string>

// File > Export Picture..., the same in every program: the file dialog with the
// three kinds of picture, the question before a file is replaced, and the
// message when writing fails. Writing itself is the view layer's.
namespace app {

// wx has no stock id for it; menu ids must stay below 32767.
inline constexpr int kIdExportPicture = wxID_HIGHEST + 5;
inline constexpr char kExportPictureLabel[] = "&Export Picture...";
inline constexpr char kExportPicturePrompt[] =
    "Export the picture as PNG, SVG or PDF\nExport Picture";

// The chosen name completed with the extension of the kind chosen in the filter
// (0 PNG, 1 SVG, 2 PDF) when it has none of the three.
std::string completedPictureName(const std::string& path, int filterIndex);

// How the file dialog looks, and what the user chose in it.
struct PictureDialogSpec {
    wxString message;
    wxString defaultName;
    wxString wildcard;
    long style = 0;
};
struct PictureChoice {
    std::string path;
    int filterIndex = 0;
};
// Takes the place of the file dialog (as the message hook does for message boxes):
// returns false for Cancel. An empty hook restores the dialog; returns the previous hook.
using PictureDialogHook = std::function<bool(const PictureDialogSpec&, PictureChoice&)>;
PictureDialogHook setPictureDialogHook(PictureDialogHook hook);

// Asks for a picture file (PNG, SVG and PDF in the filter); when it exists, asks
// "PATH already exists.\nDo you want to replace it?" and replaces it only on Yes.
// write(path) writes a new file and returns "" or why it failed, shown as an error.
// A file being replaced stays as it was until the new picture is complete: the
// picture goes to a new file beside it first, which then takes its name in one step.
// Returns whether a file was written.
bool exportPicture(wxWindow* parent,
                   const std::function<std::string(const std::string& path)>& write);

}  // namespace app
