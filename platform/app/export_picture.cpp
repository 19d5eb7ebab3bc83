/*
 * Exports a picture to a file the user picks and reports any failure in a message box. The name
 * comes from the file dialog or an installed hook, gets an extension if it needs one, and is
 * resolved to the file really meant. A new file is written directly. An existing one is replaced
 * after a Yes: the picture is written beside it and then renamed over it, so a failed write leaves
 * the old file as it was.
 */
#include "platform/app/export_picture.h"

#include <unistd.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/app/message_box.h"
#include "platform/base/file_target.h"
#include "platform/gdi/vector/picture_export.h"

namespace app {

// Leaves an empty path empty, which exportPicture takes as nothing chosen. With filter 1, "map"
// becomes "map.svg"; an index outside 0 to 2 counts as PNG.
std::string completedPictureName(const std::string& path, int filterIndex) {
    if (gdi::pictureFormatOf(path) || path.empty()) return path;
    static const char* const kExtensions[] = {".png", ".svg", ".pdf"};
    const int kind = filterIndex >= 0 && filterIndex < 3 ? filterIndex : 0;
    return path + kExtensions[kind];
}

namespace {

// Returns a reference, so that setPictureDialogHook and askForPicture work on the same hook.
PictureDialogHook& dialogHook() {
    static PictureDialogHook hook;
    return hook;
}

// A free name beside path with the same extension (so the same kind of picture):
// "FOLDER/.NAME.new-N.EXT"; empty when none is free.
std::string newFileBeside(const std::string& path) {
    const wxFileName target(wxString::FromUTF8(path));
    // For "/a/map.png" the names tried are "/a/.map.new-0.png", "/a/.map.new-1.png" and so on up
    // to 999. Staying in the same folder keeps the later rename within one file system, where it
    // can replace the old file in one step.
    for (int n = 0; n < 1000; ++n) {
        wxFileName beside = target;
        beside.SetName("." + target.GetName() + ".new-" + std::to_string(n));
        const std::string candidate = beside.GetFullPath().utf8_string();
        if (!wxFileName::Exists(beside.GetFullPath())) return candidate;
    }
    return {};
}

bool askForPicture(wxWindow* parent, PictureChoice& choice) {
    // wxFD_OVERWRITE_PROMPT is left out because the dialog would check the name before its
    // extension is added; exportPicture asks about the completed name instead.
    const PictureDialogSpec request{"Export Picture", "picture.png", gdi::kPictureFileFilter,
                                    wxFD_SAVE};
    if (dialogHook()) return dialogHook()(request, choice);
    wxFileDialog dialog(parent, request.message, wxString(), request.defaultName, request.wildcard,
                        request.style);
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
    // Through a symbolic link the file it points to is written; the link stays.
    const base::FileTarget target = base::fileTarget(path);
    if (!target.ok) {
        showMessage(wxString::FromUTF8("cannot write '" + path + "': " + target.why),
                    wxOK | wxICON_ERROR, parent);
        return false;
    }
    const bool replacing = target.exists;
    if (replacing && showMessage(name + " already exists.\nDo you want to replace it?",
                                 wxYES_NO | wxICON_EXCLAMATION, parent) != wxYES) {
        return false;
    }
    // Checked on the file itself, since a rename needs write permission only for the folder and
    // would replace a read-only file too.
    if (replacing && (!wxFileName::FileExists(wxString::FromUTF8(target.path)) ||
                      ::access(target.path.c_str(), W_OK) != 0)) {
        // A folder, a device or a file the user may not write is left alone.
        const std::string why = wxFileName::FileExists(wxString::FromUTF8(target.path))
                                    ? std::strerror(errno)
                                    : "it is not a regular file";
        showMessage(wxString::FromUTF8("cannot replace '" + path + "': " + why),
                    wxOK | wxICON_ERROR, parent);
        return false;
    }
    const std::string written = replacing ? newFileBeside(target.path) : path;
    // An empty name means that all 1000 candidates were taken; write is then not called. The
    // rename below runs only after write has returned an empty string.
    std::string failure = written.empty() ? "cannot write '" + path + "'" : write(written);
    if (failure.empty() && replacing && std::rename(written.c_str(), target.path.c_str()) != 0)
        failure = "cannot replace '" + path + "': " + std::strerror(errno);
    if (!failure.empty()) {
        // Removes what a failed write or rename left beside the target.
        if (replacing && !written.empty()) std::remove(written.c_str());
        // The message names the file the user chose, not the one beside it.
        for (std::size_t at;
             replacing && !written.empty() && (at = failure.find(written)) != std::string::npos;)
            failure.replace(at, written.size(), path);
        showMessage(wxString::FromUTF8(failure), wxOK | wxICON_ERROR, parent);
        return false;
    }
    return true;
}

}  // namespace app
