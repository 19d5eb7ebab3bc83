// The document: what load, new and OK report, that a refused change keeps the field and
// tells nobody, and that every change that succeeds is told once.

#include "quivera/field/quivera_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quivera/field/field_file_writer.h"
#include "quivera/field/levels.h"
#include "tests/quivera/field_test_support.h"

namespace quivera::test {
namespace {

// These tests drive one document through load, OK, preview, new, undo and redo, and check both the
// resulting field and the list of changes its observer received. The fixture appends every
// reported change to a list, so a test can compare the exact sequence or clear the list to look at
// one action alone. The random source is declared before the document because the document is
// built with it, and it outlives the document for the same reason. The observer is set last and
// captures the fixture's address, so a fixture has to stay where it was constructed.
struct WatchedDocument {
    RandomSource random;
    QuiveraDocument document{nullptr, random};
    std::vector<FieldChange> heard;

    WatchedDocument() {
        document.setObserver([this](FieldChange change) { heard.push_back(change); });
    }
};

TEST(QuiveraDocument, StartsWithTheDefaultField) {
    WatchedDocument w;
    const VectorField& f = w.document.field();
    EXPECT_EQ(f.xSteps, 30);
    EXPECT_EQ(f.ySteps, 20);
    EXPECT_EQ(f.levelCount, 9);
    EXPECT_EQ(f.colors, generateColorTable(9));
    EXPECT_EQ(f.random, &w.random);
    EXPECT_TRUE(w.heard.empty());
}

TEST(QuiveraDocument, RefusedChangesKeepTheFieldAndTellNobody) {
    ScratchFolder folder;
    WatchedDocument w;
    // Taken once, before four refusals in a row; the comparison at the end therefore covers all of
    // them together.
    const FieldSnapshot before(w.document.field());

    // The fourth number is the level count, and 100 is just past the upper limit of 99.
    LoadResult loaded = w.document.load(folder.file("bad.txt", "30 20 0.75 100"));
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.reason, "bad file format");
    EXPECT_EQ(loaded.detail, "line 1: n, the number of levels, must be from 0 to 99, not 100");

    loaded = w.document.load(folder.file("empty.txt", ""));
    EXPECT_EQ(loaded.reason, "bad file format");
    EXPECT_EQ(loaded.detail, "the file is empty");

    // A file that cannot be opened gives the system's error text as the reason and no detail,
    // whereas a malformed one gives a fixed reason and puts the specifics in the detail.
    loaded = w.document.load((folder.path() / "absent.txt").string());
    EXPECT_EQ(loaded.reason, "No such file or directory");
    EXPECT_EQ(loaded.detail, "");

    // The values are read back from the field's own texts, so C0 is the only one that differs and
    // the only possible cause of the refusal.
    ParameterValues values = readParameterTexts(parameterTextsOf(w.document.field()), false, false);
    values.c0 = 4.0f;
    EXPECT_EQ(w.document.applyParameters(values).message, "bad value for C0");

    EXPECT_TRUE(FieldSnapshot(w.document.field()) == before);
    EXPECT_TRUE(w.heard.empty());
}

TEST(QuiveraDocument, ChangesThatSucceedAreTold) {
    ScratchFolder folder;
    WatchedDocument w;
    // The numbers are a 12 x 8 grid, C0 = 0.5, 2 levels, then three colours: n levels need n + 1
    // colours, so colors[2] is the last triple, 1 2 3.
    const LoadResult loaded =
        w.document.load(folder.file("two.txt", "12 8 0.5 2 0 0 0 9 9 9 1 2 3"));
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.reason, "");
    EXPECT_EQ(w.document.field().colors[2], gdi::rgb(1, 2, 3));

    ParameterValues values = readParameterTexts(parameterTextsOf(w.document.field()), false, false);
    values.levelCount = 4;
    ASSERT_TRUE(w.document.applyParameters(values).ok);

    // New: the grid size stays, everything else returns to the defaults.
    ASSERT_TRUE(w.document.newDocument().ok);
    // 12 comes from the loaded file; the default would be 30. The level count went from 2 to 4 and
    // C0 was 0.5, so 9 and 0.75 show a real reset.
    EXPECT_EQ(w.document.field().xSteps, 12);
    EXPECT_EQ(w.document.field().levelCount, 9);
    EXPECT_EQ(w.document.field().c0, 0.75f);
    EXPECT_EQ(w.document.field().colors, generateColorTable(9));

    // Comparing the whole list checks order and count too: one entry per success, and a new
    // document reports Reset alone.
    EXPECT_EQ(w.heard, (std::vector<FieldChange>{FieldChange::Loaded, FieldChange::Parameters,
                                                 FieldChange::Reset}));
}

// A parameter that changes makes the document modified, through OK or the preview; OK
// without a change, a refused change, a load and a new document leave it unmodified.
TEST(QuiveraDocument, ChangedParametersMakeTheDocumentModified) {
    ScratchFolder folder;
    WatchedDocument w;
    QuiveraDocument& d = w.document;
    EXPECT_FALSE(d.modified());
    // Reads the field afresh at each call, since values kept from before a change would themselves
    // count as a change when applied later.
    const auto unchanged = [&] {
        return readParameterTexts(parameterTextsOf(d.field()), false, false);
    };
    ASSERT_TRUE(d.applyParameters(unchanged()).ok);
    EXPECT_FALSE(d.modified()) << "OK without a change";
    ParameterValues refused = unchanged();
    refused.c0 = 4.0f;
    EXPECT_FALSE(d.applyParameters(refused).ok);
    EXPECT_FALSE(d.modified());
    EXPECT_FALSE(d.previewParameter(ParameterEdit::C0, "9"));
    EXPECT_FALSE(d.modified()) << "an unacceptable preview";

    ParameterValues changed = unchanged();
    changed.levelCount = 4;
    ASSERT_TRUE(d.applyParameters(changed).ok);
    EXPECT_TRUE(d.modified());
    ASSERT_TRUE(d.load(folder.file("f.txt", "12 8 0.5 0 1 2 3")).ok);
    EXPECT_FALSE(d.modified());

    // Drops what the OK and the load reported, leaving the preview's change as the only entry
    // expected below.
    w.heard.clear();
    EXPECT_TRUE(d.previewParameter(ParameterEdit::XFunction, "y"));
    EXPECT_TRUE(d.modified());
    EXPECT_EQ(d.field().xFormula, "y");
    EXPECT_EQ(w.heard, std::vector<FieldChange>{FieldChange::Parameters}) << "the view hears it";
    ASSERT_TRUE(d.newDocument().ok);
    EXPECT_FALSE(d.modified());
    // No parameter has changed since the new document, so the flag can also be set directly.
    d.setModified(true);
    EXPECT_TRUE(d.modified());
}

// Each dialog session that left the parameters changed is one step: OK, or previews left
// in place. Undo brings back every parameter and the samples, Redo the change again; a new
// step drops what could be redone; a load and a new document clear the history.
TEST(QuiveraDocument, UndoAndRedoStepThroughTheDialogsSessions) {
    ScratchFolder folder;
    WatchedDocument w;
    QuiveraDocument& d = w.document;
    const auto values = [&] {
        return readParameterTexts(parameterTextsOf(d.field()), false, false);
    };
    // The file text stands for the parameters in the comparisons below; the magnitudes are kept
    // separately to show that undo samples the field again.
    const std::string start = fieldFileText(d.field());
    const std::vector<float> startMagnitudes = FieldSnapshot(d.field()).magnitudes;
    EXPECT_FALSE(d.canUndo());

    d.beginParameterSession();
    d.endParameterSession();
    EXPECT_FALSE(d.canUndo()) << "a session that changed nothing";

    d.beginParameterSession();  // OK with a new formula and a new level count
    ParameterValues ok = values();
    ok.xFunction = "x*y";
    ok.xEdited = true;
    // Going from 9 levels to 4 gives undo a colour table to bring back as well.
    ok.levelCount = 4;
    ASSERT_TRUE(d.applyParameters(ok).ok);
    d.endParameterSession();
    const std::string afterOk = fieldFileText(d.field());

    d.beginParameterSession();  // two previews, then Esc
    // Both previews fall in one session, so they make one step: a single undo must take back C0
    // and the grid size together.
    ASSERT_TRUE(d.previewParameter(ParameterEdit::C0, "2"));
    ASSERT_TRUE(d.previewParameter(ParameterEdit::XSteps, "12"));
    d.endParameterSession();
    const std::string afterPreviews = fieldFileText(d.field());
    EXPECT_TRUE(d.modified());

    w.heard.clear();
    ASSERT_TRUE(d.undo().ok);
    EXPECT_EQ(fieldFileText(d.field()), afterOk) << "both previews at once";
    EXPECT_EQ(w.heard, std::vector<FieldChange>{FieldChange::Parameters});
    ASSERT_TRUE(d.undo().ok);
    EXPECT_EQ(fieldFileText(d.field()), start);
    EXPECT_EQ(d.field().colors, generateColorTable(9)) << "the colour table as it was";
    EXPECT_EQ(FieldSnapshot(d.field()).magnitudes, startMagnitudes) << "sampled again";
    // The flag is not simply set by every change: undoing to the unmodified start clears it, and
    // the redo below sets it again.
    EXPECT_FALSE(d.modified()) << "back where the document started";
    EXPECT_FALSE(d.canUndo());
    ASSERT_TRUE(d.redo().ok);
    EXPECT_EQ(fieldFileText(d.field()), afterOk);
    EXPECT_EQ(d.field().xFormula, "x*y");
    EXPECT_TRUE(d.modified());
    ASSERT_TRUE(d.redo().ok);
    EXPECT_EQ(fieldFileText(d.field()), afterPreviews);
    EXPECT_FALSE(d.canRedo());

    // Leaves one step to undo (the OK) and one to redo (the previews). The session that follows
    // replaces the latter and keeps the former.
    ASSERT_TRUE(d.undo().ok);
    d.beginParameterSession();
    ASSERT_TRUE(d.previewParameter(ParameterEdit::YFunction, "x"));
    d.endParameterSession();
    EXPECT_FALSE(d.canRedo()) << "a new step drops the undone one";
    EXPECT_TRUE(d.canUndo());

    ASSERT_TRUE(d.load(folder.file("f.txt", "12 8 0.5 0 1 2 3")).ok);
    EXPECT_FALSE(d.canUndo());
    // The load emptied the history, so a new step is made first; without it the check after the
    // new document would hold even if nothing were cleared.
    d.beginParameterSession();
    ASSERT_TRUE(d.previewParameter(ParameterEdit::C0, "1"));
    d.endParameterSession();
    ASSERT_TRUE(d.newDocument().ok);
    EXPECT_FALSE(d.canUndo());
    EXPECT_FALSE(d.canRedo());
}

}  // namespace
}  // namespace quivera::test
