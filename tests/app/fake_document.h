#pragma once

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/log.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/app/canvas_view.h"
#include "platform/app/command_table.h"
#include "platform/app/message_box.h"
#include "platform/app/read_only_document.h"
#include "platform/app/single_doc_manager.h"
#include "platform/base/progress.h"

// A document whose content is the text of a file starting with "good"; any
// other file is refused with one message, as a program's reader would. A test
// may mark it modified, to hear the question about saving its changes.
class FakeDoc : public app::ReadOnlyDocument {
public:
    bool IsModified() const override { return modified; }
    void Modify(bool mod) override { modified = mod; }
    bool Save() override {
        ++saves;
        modified = false;
        return true;
    }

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
    bool modified = false;
    int saves = 0;
    wxDECLARE_DYNAMIC_CLASS(FakeDoc);
};

// The one view, a canvas fitting the main window; it counts its initial
// updates and holds the state its commands show: a switch and an undo history.
// Its picture is green over the client area; on paper, red beside blue. A test may make its
// paint slow: slowSteps steps of stepTime each, reported as a drawing's levels are, with the
// status bar's text seen after each.
class FakeView : public app::CanvasView {
public:
    static constexpr gdi::ColorWord kGreen = gdi::rgb(0, 150, 0);

    FakeView() : app::CanvasView(app::CanvasSizing::Fit) {}
    void OnUpdate(wxView*, wxObject* hint) override {
        initialUpdates += app::isInitialUpdate(hint);
    }
    const gdi::Surface* paintPicture(const gdi::Rect&) override {
        ++paints;
        for (int k = 0; k < slowSteps; ++k) {
            base::reportStep(k, slowSteps);
            statusSeen.push_back(statusText());
            stepsDrawn = k + 1;
            std::this_thread::sleep_for(stepTime);
        }
        const gdi::Size client = canvas()->clientSize();
        if (picture.width() != client.width || picture.height() != client.height)
            picture = gdi::Surface(client.width, client.height, kGreen);
        return &picture;
    }
    gdi::Surface printedPicture() override {
        gdi::Surface paper(2, 1, gdi::rgb(200, 0, 0));
        paper.setPixel(1, 0, gdi::rgb(0, 0, 200));
        return paper;
    }

    gdi::Surface picture;
    int paints = 0;
    int slowSteps = 0;
    std::chrono::milliseconds stepTime{20};
    int stepsDrawn = 0;
    std::vector<wxString> statusSeen;
    int initialUpdates = 0;
    bool switchOn = true;
    int historyPos = 0;
    int historyLength = 1;
    wxDECLARE_DYNAMIC_CLASS(FakeView);
};
