#pragma once

#include <wx/docview.h>

// A document that only ever reads files. Nothing in it writes or truncates a
// file: saving does nothing, and it never counts as modified, so closing asks
// no questions.
namespace app {

class ReadOnlyDocument : public wxDocument {
public:
    // Reads path and replaces the content only when the whole read succeeds;
    // tells the user why when it fails. Returns whether the content changed.
    virtual bool readFile(const wxString& path) = 0;

    // readFile, then the document takes the file's name (its views retitle
    // their frames). On failure the name stays as it was.
    bool OnOpenDocument(const wxString& path) override;

    bool Save() override { return true; }     // nothing is ever unsaved
    bool SaveAs() override { return false; }  // there is no writer
    bool OnSaveDocument(const wxString&) override { return false; }
    bool IsModified() const override { return false; }

protected:
    bool DoSaveDocument(const wxString&) override { return false; }
};

}  // namespace app
