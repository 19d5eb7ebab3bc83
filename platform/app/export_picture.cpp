#include "platform/app/export_picture.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include <cstdio>
#include <utility>

#include "platform/app/message_box.h"
#include "platform/gdi/vector/picture_export.h"

namespace app {

std::string completedPictureName(const std::string& path, int filterIndex) {
    if (gdi::pictureFormatOf(path) || path.empty()) return path;
    static const char* const kExtensions[] = {".png", ".svg", ".pdf"};
    const int kind = filterIndex >= 0 && filterIndex < 3 ? filterIndex : 0;
    return path + kExtensions[kind];
}

namespace {

PictureDialogHook& dialogHook() {
    static PictureDialogHook hook;
    return hook;
}

bool askForPicture(wxWindow* parent, PictureChoice& choice) {
    const PictureDialogSpec spec{"Export Picture", "picture.png", gdi::kPictureFileFilter,
                                 wxFD_SAVE};
    if (dialogHook()) return dialogHook()(spec, choice);
    wxFileDialog dialog(parent, spec.message, wxString(), spec.defaultName, spec.wildcard,
                        spec.style);
    if (dialog.ShowModal() != wxID_OK) return false;
    choice = {dialog.GetPath().utf8_string(), dialog.GetFilterIndex()};
    return true;
}

}  // namespace

PictureDialogHook setPictureDialogHook(PictureDialogHook hook) {
    return std::exchange(dialogHook(), std::move(hook));
}

bool exportPicture(wxWindow* parent,
                   const std::function<std::string(const std::string& path)>& write) {
    PictureChoice choice;
    if (!askForPicture(parent, choice)) return false;
    const std::string path = completedPictureName(choice.path, choice.filterIndex);
    if (path.empty()) return false;
    const wxString name = wxString::FromUTF8(path);
    if (wxFileName::Exists(name)) {
        if (showMessage(name + " already exists.\nDo you want to replace it?",
                        wxYES_NO | wxICON_EXCLAMATION, parent) != wxYES)
            return false;
        if (std::remove(path.c_str()) != 0) {
            showMessage("cannot replace '" + name + "'", wxOK | wxICON_ERROR, parent);
            return false;
        }
    }
    const std::string failure = write(path);
    if (!failure.empty()) {
        showMessage(wxString::FromUTF8(failure), wxOK | wxICON_ERROR, parent);
        return false;
    }
    return true;
}

}  // namespace app
