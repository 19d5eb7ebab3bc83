#pragma once

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/log.h>

#include "platform/app/command_table.h"
#include "platform/app/message_box.h"
#include "platform/app/read_only_document.h"
#include "platform/app/single_doc_manager.h"
#include "platform/app/single_view.h"

// A document whose content is the text of a file starting with "good"; any
// other file is refused with one message, as a program's reader would.
class FakeDoc : public app::ReadOnlyDocument {
public:
    bool readFile(const wxString& path) override {
        ++reads;
        wxLogNull quiet;  // the one message below says it all
        wxFFile file(path, "rb");
        wxString text;
        if (!file.IsOpened() || !file.ReadAll(&text)) {
            app::showMessage("Cannot open " + path);
            return false;
        }
        if (!text.StartsWith("good")) {
            app::showMessage("Wrong file format!");
            return false;
        }
        content = text;
        return true;
    }
    wxString content = "built-in";
    int reads = 0;
    wxDECLARE_DYNAMIC_CLASS(FakeDoc);
};

// The one view, in the main window; it counts its initial updates and holds
// the state its commands show: a switch and an undo history.
class FakeView : public app::SingleView {
public:
    bool OnCreate(wxDocument*, long) override {
        SetFrame(wxTheApp->GetTopWindow());
        Activate(true);
        return true;
    }
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView*, wxObject* hint) override {
        initialUpdates += app::isInitialUpdate(hint);
    }

    int initialUpdates = 0;
    bool switchOn = true;
    int historyPos = 0;
    int historyLength = 1;
    wxDECLARE_DYNAMIC_CLASS(FakeView);
};
