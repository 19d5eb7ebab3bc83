#pragma once

#include <wx/docview.h>
#include <wx/string.h>

#include <functional>

#include "platform/app/single_doc_manager.h"

// Isoline's document manager: the single-document manager of the platform with Isoline's own
// file-name dialog, used for Open and for Save As. For Open the dialog offers all supported
// files, the mesh files, the rasters and every file; for Save As every file ("All Files
// (*.*)"). It starts in the current directory with no name filled in, asks before an
// existing file is chosen for saving, and for opening accepts only a file that exists.
class CIsoline_DocManager : public app::SingleDocManager {
public:
    explicit CIsoline_DocManager(app::SettingsStore& store) : app::SingleDocManager(store) {}

    // What the dialog is made of, so it can be checked without showing it.
    struct DialogSpec {
        wxString wildcard;   // Open: raster::openDialogFilters; Save As: "All Files (*.*)|*.*"
        wxString directory;  // the current directory
        long style = 0;  // wxFD_OPEN | wxFD_FILE_MUST_EXIST, or wxFD_SAVE | wxFD_OVERWRITE_PROMPT
    };
    static DialogSpec dialogSpec(bool open);

    // Shows the dialog modally. On OK stores the chosen path in fileName and returns true;
    // otherwise returns false and leaves fileName as it was.
    bool DoPromptFileName(wxString& fileName, bool open);

    // Tests take the place of the user in front of the dialog, as app::setMessageHook lets
    // them answer message boxes: with a hook installed no dialog opens and the hook answers
    // as DoPromptFileName does. An empty hook restores the dialog; the previous one is returned.
    using PromptHook = std::function<bool(const DialogSpec& look, wxString& fileName)>;
    static PromptHook setPromptHook(PromptHook hook);

    // Open asks through DoPromptFileName; the templates and flags play no part.
    wxDocTemplate* SelectDocumentPath(wxDocTemplate** templates, int noTemplates, wxString& path,
                                      long flags, bool save = false) override;
};
