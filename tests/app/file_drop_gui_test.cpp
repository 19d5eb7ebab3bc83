/*
 * Drives a fake program that holds one document through file drops, and checks that each drop ends
 * as opening the same path through the document manager does. A drop goes either through the X
 * server with dragAndDropFiles or straight to the canvas's drop target with dropFilesOnTarget. The
 * outcome is read back from the frame title, the document's content, the recent list and the texts
 * in MessageCatcher. Those texts pile up over a test, so loops that compare them clear them first.
 */
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/recent_files.h"
#include "tests/app/fake_app.h"
#include "tests/support/gui/app_run.h"
#include "tests/support/gui/dialog_catcher.h"
#include "tests/support/gui/file_drops.h"
#include "tests/support/temp_dir.h"

namespace {

// Each test starts the fake program with first.txt open, so that the recent
// list has an entry and a failed drop has something to leave alone.
class FileDropTest : public testing::Test {
protected:
    void SetUp() override {
        // Files in these tests whose content starts with "good" open, while "bad" and an empty
        // file are refused. The rest of the content tells which file is loaded.
        first_ = files_.write("first.txt", "good first");
        program_ = new FakeApp(first_);
        run_.emplace(program_);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use
        // the frame of a program that did not start.
        ASSERT_TRUE(run_->initialised());
        ASSERT_EQ(title(), "first.txt - Fake");
    }
    // Ends the run while the settings, the files and the message catcher still exist.
    void TearDown() override { run_.reset(); }

    app::MainFrame& frame() { return *program_->frame(); }
    FakeDoc& doc() { return program_->fakeDoc(); }
    wxString title() { return frame().GetTitle(); }
    std::vector<wxString> recent() {
        return app::recentFilesOf(*program_->docManager()->GetFileHistory());
    }
    // File > Open once its dialog has given the path.
    bool openAsFileOpen(const std::string& path) {
        // A path given here spares the file dialog; a null result means that no document was
        // opened.
        return program_->docManager()->CreateDocument(wxString::FromUTF8(path)) != nullptr;
    }
    // Leaves out the X server and the drag. The result tells whether the target took the drop, not
    // whether a file opened: a drop of bad.txt returns true as well.
    bool drop(const std::vector<std::string>& paths) {
        return dropFilesOnTarget(*program_->fakeView().canvas(), paths);
    }
    // The recent list must hold first.txt alone, so a path that failed to open may not be added to
    // it either.
    void expectFirstStillOpen() {
        EXPECT_EQ(title(), "first.txt - Fake");
        EXPECT_EQ(doc().content, "good first");
        EXPECT_EQ(recent(), std::vector<wxString>{first_});
    }

    ScopedConfigHome settings_;  // the settings of every run in the test
    TempDir files_;
    MessageCatcher messages_;
    std::string first_;
    FakeApp* program_ = nullptr;
    // Optional, so that the program starts in SetUp, once the other members exist, and ends in
    // TearDown.
    std::optional<AppRun> run_;
};

// The whole way: the X server carries the drop to the toolkit, the toolkit to
// the window's drop target, wherever on the frame the files are let go.
TEST_F(FileDropTest, ARealDropAnywhereOnTheFrameOpensTheFile) {
    const struct {
        const char* where;
        wxWindow* window;
    } places[] = {
        {"view", program_->fakeView().canvas()},
        {"toolbar", frame().GetToolBar()},
        {"status bar", frame().GetStatusBar()},
    };
    for (const auto& place : places) {
        // Each place gets its own file name and content, such as "toolbar drop.txt" with "good
        // toolbar", so a drop that does nothing cannot pass on the results of the one before.
        const std::string file = files_.write(std::string(place.where) + " drop.txt",
                                              "good " + std::string(place.where));
        const wxSize size = place.window->GetClientSize();
        // The files are let go at the middle of the window, in that window's own client
        // coordinates.
        ASSERT_TRUE(dragAndDropFiles(*place.window, wxPoint(size.x / 2, size.y / 2), {file}))
            << place.where;
        EXPECT_EQ(title(), wxString(place.where) + " drop.txt - Fake");
        EXPECT_EQ(doc().content, "good " + wxString(place.where));
        EXPECT_EQ(recent().front(), file);
    }
    EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(FileDropTest, ADroppedFileOpensAsFileOpenOpensIt) {
    // Taken after SetUp has opened first.txt, so that only the update caused by the drop is
    // counted.
    const int updates = program_->fakeView().initialUpdates;
    const std::string second = files_.write("second.txt", "good second");
    ASSERT_TRUE(drop({second}));
    EXPECT_EQ(title(), "second.txt - Fake");
    EXPECT_EQ(doc().content, "good second");
    EXPECT_EQ(program_->fakeView().initialUpdates, updates + 1);
    EXPECT_EQ(recent(), (std::vector<wxString>{second, first_}));
    EXPECT_TRUE(messages_.texts.empty());
}

// Whatever File > Open says about a path, a drop of it says the same, and
// neither changes the document, the title or the recent list.
TEST_F(FileDropTest, AFileThatCannotBeOpenedIsReportedAsFileOpenReportsIt) {
    std::filesystem::create_directory(files_.path() / "folder");
    // Four ways to fail: wrong content, no content, no such file and a folder. The path of
    // missing.txt is only named, never written.
    for (const std::string& bad : {files_.write("bad.txt", "bad"), files_.write("empty.txt", ""),
                                   files_.file("missing.txt"), files_.file("folder")}) {
        messages_.texts.clear();
        EXPECT_FALSE(openAsFileOpen(bad)) << bad;
        // A copy, because the texts are cleared before the drop that is compared with them.
        const std::vector<std::string> fromOpen = messages_.texts;
        expectFirstStillOpen();

        messages_.texts.clear();
        ASSERT_TRUE(drop({bad}));
        // Without this check, two routes that both stayed silent would count as equal.
        EXPECT_EQ(messages_.texts.size(), 1u) << bad;
        EXPECT_EQ(messages_.texts, fromOpen) << bad;
        expectFirstStillOpen();
    }
}

TEST_F(FileDropTest, OfSeveralDroppedFilesTheFirstOpensAndTheUserIsTold) {
    const std::string a = files_.write("a.txt", "good a");
    const std::string b = files_.write("b.txt", "good b");
    const std::string c = files_.write("c.txt", "good c");
    // The order of the drop decides, not the order of the names: b comes before a, and c before
    // both. The note counts the files less one, so two files give "1 more dropped file" and three
    // give "2 more dropped files".
    const struct {
        std::vector<std::string> files;
        std::string note;
    } drops[] = {
        {{b, a},
         "Opened b.txt and left out 1 more dropped file: only one file can be open at a time."},
        {{c, a, b},
         "Opened c.txt and left out 2 more dropped files: only one file can be open at a time."},
    };
    for (const auto& d : drops) {
        messages_.texts.clear();
        ASSERT_TRUE(drop(d.files));
        EXPECT_EQ(title(),
                  wxString(std::filesystem::path(d.files[0]).filename().string()) + " - Fake");
        EXPECT_EQ(recent().front(), d.files[0]);
        EXPECT_EQ(messages_.texts, std::vector<std::string>{d.note});
    }
    EXPECT_EQ(doc().content, "good c");
    // a.txt was in both drops but never first, so it was never opened and is not listed.
    EXPECT_EQ(recent(), (std::vector<wxString>{c, b, first_}));
}

// The second file is not tried in place of the first, and no note about files left out follows the
// error.
TEST_F(FileDropTest, WhenTheFirstOfSeveralFailsOnlyTheFailureIsReported) {
    const std::string bad = files_.write("bad.txt", "bad");
    const std::string good = files_.write("good.txt", "good");
    ASSERT_TRUE(drop({bad, good}));
    EXPECT_EQ(messages_.texts, std::vector<std::string>{"Wrong file format!"});
    expectFirstStillOpen();
}

// A modified document asks before File > Open, a drop and File > New alike:
// Cancel keeps everything, No goes on, Yes saves first.
TEST_F(FileDropTest, AModifiedDocumentAsksToSaveFirst) {
    const std::string next = files_.write("next.txt", "good next");
    const struct {
        const char* name;
        std::function<void()> act;
        wxString titleAfter;
        wxString contentAfter;
    } routes[] = {
        {"open", [&] { openAsFileOpen(next); }, "next.txt - Fake", "good next"},
        {"drop", [&] { drop({next}); }, "next.txt - Fake", "good next"},
        {"new", [&] { program_->docManager()->CreateDocument("", wxDOC_NEW); }, "Untitled - Fake",
         "good first"},
    };
    // Yes and No both go on; the number of saves tells them apart.
    const struct {
        int answer;
        bool goesOn;
        int saves;
    } answers[] = {{wxID_CANCEL, false, 0}, {wxID_NO, true, 0}, {wxID_YES, true, 1}};
    for (const auto& route : routes) {
        for (const auto& a : answers) {
            ASSERT_TRUE(openAsFileOpen(first_));  // back where the test started
            // Earlier passes change the recent list, so Cancel is checked against the list as it
            // is now.
            const std::vector<wxString> before = recent();
            doc().modified = true;
            doc().saves = 0;
            // The read count is never reset, so the value before the action serves as the
            // baseline.
            const int reads = doc().reads;
            std::vector<wxString> questions;
            // Answers each dialog while it is in scope, but records message boxes only. It has to
            // exist before the action runs, since the question comes up inside it.
            DialogCatcher user([&](wxDialog& dialog) {
                if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog))
                    questions.push_back(box->GetMessage());
                return a.answer;
            });
            route.act();
            const std::string context =
                route.name + std::string(", answer ") + std::to_string(a.answer);
            EXPECT_EQ(questions, std::vector<wxString>{"Do you want to save changes to first.txt?"})
                << context;
            EXPECT_EQ(doc().saves, a.saves) << context;
            if (a.goesOn) {
                EXPECT_EQ(title(), route.titleAfter) << context;
                EXPECT_EQ(doc().content, route.contentAfter) << context;
            } else {
                // Cancel has to stop the action before the new file is read, not put the old
                // content back afterwards.
                EXPECT_EQ(doc().reads, reads) << context;
                EXPECT_TRUE(doc().modified) << context;
                EXPECT_EQ(title(), "first.txt - Fake") << context;
                EXPECT_EQ(doc().content, "good first") << context;
                EXPECT_EQ(recent(), before) << context;
            }
        }
    }
    EXPECT_TRUE(messages_.texts.empty());
}

// "No" lets the changes go only once another file has taken their place: a file that
// then fails to open, by File > Open or a drop, leaves them on show and still marked, and
// the next New asks again.
TEST_F(FileDropTest, AFailedOpenAfterNoKeepsTheDocumentModified) {
    const std::string bad = files_.write("bad.txt", "bad");
    const std::pair<const char*, std::function<void()>> routes[] = {
        {"open", [&] { openAsFileOpen(bad); }},
        {"drop", [&] { drop({bad}); }},
    };
    for (const auto& [name, act] : routes) {
        doc().modified = true;
        messages_.texts.clear();
        int questions = 0;
        {
            // Lives in its own block so that it is gone before the next catcher, which answers
            // Cancel, takes over.
            DialogCatcher user([&](wxDialog& dialog) {
                questions += dynamic_cast<wxMessageDialog*>(&dialog) != nullptr;
                return wxID_NO;
            });
            act();
        }
        EXPECT_EQ(questions, 1) << name;
        // The error arrives as a message text and not as a dialog, so it does not add to the one
        // question counted above.
        EXPECT_EQ(messages_.texts, std::vector<std::string>{"Wrong file format!"}) << name;
        EXPECT_TRUE(doc().modified) << name;
        EXPECT_EQ(doc().content, "good first") << name;

        // A New that asks again shows that the document still counts as modified; Cancel then
        // keeps its content for the next route.
        questions = 0;
        {
            DialogCatcher user([&](wxDialog& dialog) {
                questions += dynamic_cast<wxMessageDialog*>(&dialog) != nullptr;
                return wxID_CANCEL;
            });
            program_->docManager()->CreateDocument("", wxDOC_NEW);
        }
        EXPECT_EQ(questions, 1) << name << ": New asks again";
        EXPECT_EQ(doc().content, "good first") << name;
    }
    // The last Cancel left the document modified; with the mark cleared, ending the program gives
    // no reason to ask about saving.
    doc().modified = false;
}

}  // namespace
