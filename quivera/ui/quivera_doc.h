#pragma once

#include <wx/docview.h>

#include "quivera/field/quivera_document.h"

// Quivera's document: the one field of the run (quivera::QuiveraDocument) in the
// framework. New starts the field afresh; Open reads a field file, and a file that
// fails to load ("bad file format", with what was wrong below it) changes nothing:
// not the field, not the title, not the recent-file list. Save and Save As write the
// field file; a file that exists is replaced only after the user says so, and a write
// that fails leaves it as it was. The document never counts as modified, so closing
// asks no questions.
class CQuiveraDoc : public wxDocument {
public:
    CQuiveraDoc() = default;

    quivera::QuiveraDocument& core() { return core_; }

    bool OnNewDocument() override;
    bool OnOpenDocument(const wxString& path) override;
    bool Save() override;
    bool SaveAs() override;
    bool IsModified() const override { return false; }

    // Writes the field file at path, after asking when that replaces an existing file.
    // False when the user declined or the write failed (the message said why).
    bool saveTo(const wxString& path);

protected:
    // Saving goes through saveTo, never through wx's stream-based path.
    bool DoSaveDocument(const wxString&) override { return false; }
    bool DoOpenDocument(const wxString&) override { return false; }

private:
    void takeFileName(const wxString& path);

    quivera::QuiveraDocument core_;

    wxDECLARE_DYNAMIC_CLASS(CQuiveraDoc);
};
