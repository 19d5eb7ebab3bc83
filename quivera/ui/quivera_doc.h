#pragma once

#include <wx/docview.h>

#include "quivera/field/quivera_document.h"

// Quivera's document: the one field of the run (quivera::QuiveraDocument) in the
// framework. New starts the field afresh; Open reads a field file, and a file that
// fails to load ("bad file format", with what was wrong below it) changes nothing:
// not the field, not the title, not the recent-file list. Save and Save As write the
// field file; a file that exists is replaced only after the user says so, and a write
// that fails leaves it as it was. A parameter changed by the dialog (OK or its preview,
// through the view's parameter session) makes the document modified: the title shows it, Save is
// offered, and New, Open, a drop and Exit first ask whether to save the changes. A save clears the
// mark.
class CQuiveraDoc : public wxDocument {
public:
    CQuiveraDoc() = default;

    quivera::QuiveraDocument& core() { return core_; }

    bool OnNewDocument() override;
    bool OnOpenDocument(const wxString& path) override;
    bool Save() override;
    bool SaveAs() override;
    void Modify(bool modified) override;

    // The parameters applied as the dialog's OK applies them, the modified mark following.
    quivera::FieldResult applyParameters(const quivera::ParameterValues& values);
    // The modified mark follows the field's (after any change, whichever path made it).
    void showModified() { Modify(core_.modified()); }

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
