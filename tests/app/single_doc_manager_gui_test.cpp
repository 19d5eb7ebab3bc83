/*
 * Drives a document manager that keeps one document and one view through new, open, save and
 * recent-file commands, using fake document classes and a real frame. ProgramRun stands for one
 * run of a program. Tests call CreateDocument or send menu events to the frame, then look at the
 * document, the title, the recent list and the caught messages. Runs in one test share a settings
 * file, so building another ProgramRun checks what was stored.
 */
#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/menu.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/command_table.h"
#include "platform/app/message_box.h"
#include "platform/app/recent_files.h"
#include "platform/app/single_doc_manager.h"
#include "tests/app/fake_document.h"
#include "tests/support/gui/app_run.h"
#include "tests/support/gui/gui_events.h"
#include "tests/support/gui/menu_labels.h"
#include "tests/support/temp_dir.h"

namespace {

const int kOpen = wxID_OPEN;
const int kExit = wxID_EXIT;
// The recent-file entry is a placeholder: it stays as a disabled "Recent File" while the list is
// empty and gives way to numbered entries later. Their ids count up from kRecentFileFirstId.
const int kFileMenu[] = {kOpen, app::kSeparator, app::kRecentFileFirstId, app::kSeparator, kExit};
const app::Command kCommands[] = {
    {kOpen, "&Open...\tCtrl+O", "Open an existing document\nOpen"},
    {app::kRecentFileFirstId, "Recent File", "Open this document"},
    {kExit, "E&xit", "Quit the application; prompts to save documents\nExit"},
};

// One run of a program: settings store, manager, frame with a File menu,
// and the one document with its view. A second run over the same folder is
// a restart.
class ProgramRun {
public:
    explicit ProgramRun(const wxString& settingsPath) : store_("Fake", settingsPath) {
        manager_ = std::make_unique<app::SingleDocManager>(store_);
        // The template registers itself with the manager, which then owns it, so no pointer is
        // kept here.
        new wxDocTemplate(manager_.get(), "All Files", "*", "", "", "Fake Doc", "Fake View",
                          CLASSINFO(FakeDoc), CLASSINFO(FakeView));
        frame_ = new wxDocParentFrame(manager_.get(), nullptr, wxID_ANY, "Fake");
        wxTheApp->SetTopWindow(frame_);
        fileMenu_ = app::buildMenu(kFileMenu, kCommands);
        auto* bar = new wxMenuBar;
        // The menu bar takes ownership of the menu and the frame that of the bar; fileMenu_ is a
        // borrowed pointer, valid while the frame lives.
        bar->Append(fileMenu_, "&File");
        frame_->SetMenuBar(bar);
        manager_->setRecentFileMenu(fileMenu_);
    }
    ~ProgramRun() {
        // Clear(true) closes the document without asking, while its frame still exists. The frame
        // is deleted later, when events are pumped, and that has to happen before the manager it
        // refers to goes away with the members.
        manager_->Clear(true);
        frame_->Destroy();
        pumpEvents();
    }

    app::SingleDocManager& manager() { return *manager_; }
    // Returns null until a first document has been created. view() does not check for that, so
    // call it only after a successful CreateDocument.
    FakeDoc* doc() {
        return manager_->GetDocuments().IsEmpty()
                   ? nullptr
                   : static_cast<FakeDoc*>(manager_->GetDocuments().GetFirst()->GetData());
    }
    FakeView* view() { return static_cast<FakeView*>(doc()->GetFirstView()); }
    wxString title() const { return frame_->GetTitle(); }
    wxMenu& fileMenu() { return *fileMenu_; }
    wxFrame& frame() { return *frame_; }
    std::vector<wxString> recent() { return app::recentFilesOf(*manager_->GetFileHistory()); }

    std::vector<wxString> fileMenuLabels() { return menuLabels(*fileMenu_); }

private:
    // Declared before manager_, which is built on it, so that it is destroyed after it.
    app::SettingsStore store_;
    std::unique_ptr<app::SingleDocManager> manager_;
    wxDocParentFrame* frame_ = nullptr;
    wxMenu* fileMenu_ = nullptr;
};

class SingleDocManagerTest : public GuiTest {
protected:
    void SetUp() override { wxTheApp->SetAppDisplayName("Fake"); }

    wxString write(const std::string& name, const std::string& text) {
        return dir_.write(name, text);
    }
    // Gives the same path on each call within a test, which makes a second ProgramRun a restart;
    // the temporary folder keeps tests apart.
    wxString settings() const { return wxString(dir_.file("settings/Fake.conf")); }

    TempDir dir_;
    MessageCatcher catcher_;
    // A reference to the catcher's own list, so clearing it also resets what the catcher has
    // collected.
    std::vector<std::string>& messages_ = catcher_.texts;
};

TEST_F(SingleDocManagerTest, NewThenOpenReuseTheOneDocumentAndView) {
    ProgramRun run(settings());
    FakeDoc* doc = static_cast<FakeDoc*>(run.manager().CreateDocument("", wxDOC_NEW));
    ASSERT_NE(doc, nullptr);
    FakeView* view = run.view();
    EXPECT_EQ(run.title(), "Untitled - Fake");
    EXPECT_EQ(view->initialUpdates, 1);

    const wxString good = write("one.txt", "good one");
    // wxDOC_SILENT with a path opens that file without a file dialog. The returned pointer must be
    // the document already there, now holding the new content.
    EXPECT_EQ(run.manager().CreateDocument(good, wxDOC_SILENT), doc);
    EXPECT_EQ(run.doc(), doc);
    EXPECT_EQ(run.view(), view);
    EXPECT_EQ(doc->content, "good one");
    EXPECT_EQ(run.title(), "one.txt - Fake");
    // The view gets one initial update per new or opened document, so the count goes 1, 2, 3
    // through this test.
    EXPECT_EQ(view->initialUpdates, 2);
    EXPECT_EQ(run.recent(), std::vector<wxString>{good});

    // A new document keeps the content (the document decides) but not the name.
    EXPECT_EQ(run.manager().CreateDocument("", wxDOC_NEW), doc);
    EXPECT_EQ(run.title(), "Untitled - Fake");
    EXPECT_EQ(view->initialUpdates, 3);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(SingleDocManagerTest, AFailedOpenChangesNothing) {
    ProgramRun run(settings());
    const wxString good = write("good.txt", "good");
    FakeDoc* doc = static_cast<FakeDoc*>(run.manager().CreateDocument(good, wxDOC_SILENT));
    ASSERT_NE(doc, nullptr);
    const int updates = run.view()->initialUpdates;

    // Three ways to fail: content the document refuses, an empty file and a file that does not
    // exist. The list is cleared each time so that exactly one message per attempt can be checked.
    for (const wxString& bad :
         {write("bad.txt", "bad"), write("empty.txt", ""), wxString(dir_.file("missing.txt"))}) {
        messages_.clear();
        EXPECT_EQ(run.manager().CreateDocument(bad, wxDOC_SILENT), nullptr) << bad;
        EXPECT_EQ(run.doc(), doc);
        EXPECT_EQ(doc->content, "good");
        EXPECT_EQ(run.title(), "good.txt - Fake");
        EXPECT_EQ(run.view()->initialUpdates, updates);
        EXPECT_EQ(run.recent(), std::vector<wxString>{good});
        EXPECT_EQ(messages_.size(), 1u) << bad;
    }
    EXPECT_EQ(messages_.back(), "Cannot open " + dir_.file("missing.txt"));
}

TEST_F(SingleDocManagerTest, TheFileOnShowIsNotReadAgain) {
    ProgramRun run(settings());
    const wxString good = write("good.txt", "good");
    FakeDoc* doc = static_cast<FakeDoc*>(run.manager().CreateDocument(good, wxDOC_SILENT));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(run.manager().CreateDocument(good, wxDOC_SILENT), doc);
    // The second open succeeds, but the read count stays at 1.
    EXPECT_EQ(doc->reads, 1);
}

TEST_F(SingleDocManagerTest, TheRecentListKeepsTheLastFourAcrossARestart) {
    std::vector<wxString> files;
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
        files.push_back(write(name, "good"));
    {
        ProgramRun run(settings());
        EXPECT_EQ(run.fileMenuLabels(),
                  (std::vector<wxString>{"&Open...\tCtrl+O", "-", "Recent File", "-", "E&xit"}));
        EXPECT_FALSE(run.fileMenu().IsEnabled(app::kRecentFileFirstId));
        for (const wxString& f : files)
            ASSERT_NE(run.manager().CreateDocument(f, wxDOC_SILENT), nullptr);
        // Reopening an older file moves it to the top.
        ASSERT_NE(run.manager().CreateDocument(files[2], wxDOC_SILENT), nullptr);
        // Five opens leave e, d, c, b, as a drops off the end. Reopening c moves it to the front
        // without a second entry: c, e, d, b.
        EXPECT_EQ(run.recent(), (std::vector<wxString>{files[2], files[4], files[3], files[1]}));
    }
    ProgramRun restarted(settings());
    EXPECT_EQ(restarted.recent(), (std::vector<wxString>{files[2], files[4], files[3], files[1]}));
    EXPECT_EQ(
        restarted.fileMenuLabels(),
        (std::vector<wxString>{"&Open...\tCtrl+O", "-", app::recentFileLabel(0, files[2]),
                               app::recentFileLabel(1, files[4]), app::recentFileLabel(2, files[3]),
                               app::recentFileLabel(3, files[1]), "-", "E&xit"}));

    // Choosing an entry from the menu opens it.
    ASSERT_NE(restarted.manager().CreateDocument("", wxDOC_NEW), nullptr);
    // The offset of 2 picks the third entry, files[3], which is d.txt. Opening it also moves it to
    // the top of the list.
    wxCommandEvent choose(wxEVT_MENU, app::kRecentFileFirstId + 2);
    restarted.frame().ProcessWindowEvent(choose);
    EXPECT_EQ(restarted.title(), "d.txt - Fake");
    EXPECT_EQ(restarted.recent().front(), files[3]);
}

// Two runs of one program share the list: each change starts from the stored list, so
// neither erases what the other added meanwhile.
TEST_F(SingleDocManagerTest, TwoRunsKeepEachOthersRecentFiles) {
    const wxString a = write("a.txt", "good");
    const wxString b = write("b.txt", "good");
    const wxString c = write("c.txt", "good");
    ProgramRun first(settings());
    ASSERT_NE(first.manager().CreateDocument(a, wxDOC_SILENT), nullptr);
    {
        // Another run opened b meanwhile.
        app::SettingsStore other("Fake", settings());
        // The first run still holds just a in memory. Opening c must start from the stored b, a
        // and give c, b, a; starting from memory would give c, a and lose b.
        app::writeRecentFiles({b, a}, other.config());
        ASSERT_TRUE(other.flush());
    }
    ASSERT_NE(first.manager().CreateDocument(c, wxDOC_SILENT), nullptr);
    EXPECT_EQ(first.recent(), (std::vector<wxString>{c, b, a}));
    // The first run is still alive here, so the list must have been written when the file was
    // opened, not at exit.
    app::SettingsStore stored("Fake", settings());
    EXPECT_EQ(app::readRecentFiles(stored.config()), (std::vector<wxString>{c, b, a}));
}

TEST_F(SingleDocManagerTest, AVanishedRecentFileIsDroppedWithAMessage) {
    const wxString keep = write("keep.txt", "good");
    const wxString gone = write("gone.txt", "good");
    {
        ProgramRun run(settings());
        ASSERT_NE(run.manager().CreateDocument(keep, wxDOC_SILENT), nullptr);
        // Opened last, so gone.txt is the first recent entry and gets kRecentFileFirstId in the
        // next run.
        ASSERT_NE(run.manager().CreateDocument(gone, wxDOC_SILENT), nullptr);
    }
    std::filesystem::remove(gone.ToStdString());
    {
        ProgramRun run(settings());
        ASSERT_NE(run.manager().CreateDocument("", wxDOC_NEW), nullptr);
        wxCommandEvent choose(wxEVT_MENU, app::kRecentFileFirstId);
        run.frame().ProcessWindowEvent(choose);
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_NE(messages_[0].find("gone.txt"), std::string::npos);
        EXPECT_EQ(run.recent(), std::vector<wxString>{keep});
        // The failed choice leaves the new document and its title as they were.
        EXPECT_EQ(run.title(), "Untitled - Fake");
    }
    // A further run shows that the removal was stored and not just made in memory.
    ProgramRun restarted(settings());
    EXPECT_EQ(restarted.recent(), std::vector<wxString>{keep});
}

TEST_F(SingleDocManagerTest, SavingNeverWritesAFile) {
    ProgramRun run(settings());
    const wxString good = write("good.txt", "good data");
    ASSERT_NE(run.manager().CreateDocument(good, wxDOC_SILENT), nullptr);
    const auto stamp = std::filesystem::last_write_time(good.ToStdString());
    for (int id : {wxID_SAVE, wxID_SAVEAS}) {
        wxCommandEvent save(wxEVT_MENU, id);
        run.frame().ProcessWindowEvent(save);
    }
    // Calls the document directly as well, past the menu commands and whatever they check first.
    run.doc()->OnSaveDocument(good);
    std::ifstream in(good.ToStdString());
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "good data");
    // A save that wrote the same text again would pass the content check, so the modification time
    // is compared too.
    EXPECT_EQ(std::filesystem::last_write_time(good.ToStdString()), stamp);
    EXPECT_TRUE(messages_.empty());
}

}  // namespace
