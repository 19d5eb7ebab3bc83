// The parameters dialog's session without the dialog: what an edit previews, which formulas
// count as edited, and OK's refusals, each naming the edit that holds the refused value.
#include "quivera/view/parameter_session.h"

#include <gtest/gtest.h>

#include <string>

#include "quivera/view/quivera_view.h"
#include "tests/quivera/view_test_support.h"

namespace quivera::test {
namespace {

TEST(ParameterSession, AnEditPreviewsWhatIsAcceptableOnItsOwn) {
    ViewFixture f;
    f.view.OnParameters(false);
    ParameterSession& session = *f.view.parameterSession();
    EXPECT_EQ(session.shown().xFunction, f.document.field().xFormula);
    EXPECT_FALSE(session.xEdited());

    // Without preview nothing reaches the field, but the formula counts as edited.
    EXPECT_FALSE(session.OnEditChanged(ParameterEdit::XFunction, "x*y", false).repaint);
    EXPECT_TRUE(session.xEdited());
    EXPECT_FALSE(session.yEdited());
    EXPECT_NE(f.document.field().xFormula, "x*y");
    // With it, a formula that runs is applied at once; one that does not is ignored.
    EXPECT_TRUE(session.OnEditChanged(ParameterEdit::XFunction, "x*y", true).repaint);
    EXPECT_EQ(f.document.field().xFormula, "x*y");
    EXPECT_FALSE(session.OnEditChanged(ParameterEdit::XFunction, "sin(", true).repaint);
    EXPECT_EQ(f.document.field().xFormula, "x*y");
    EXPECT_FALSE(session.busy()) << "a session that samples at once never waits";
    EXPECT_TRUE(f.view.OnParametersClosed(false, true).repaint);
    EXPECT_EQ(f.view.parameterSession(), nullptr);
    EXPECT_TRUE(f.view.OnUndo().repaint) << "the previews left in place are one step";
}

// Each refusal of OK names the edit that holds the value, so the dialog can point at it
// without reading the message.
TEST(ParameterSession, OKsRefusalNamesItsEdit) {
    struct Case {
        std::string ParameterTexts::*text;
        const char* typed;
        ParameterEdit edit;
        const char* message;
    };
    const Case cases[] = {
        {&ParameterTexts::xMin, "9", ParameterEdit::XMin, "bad value for a and b"},
        {&ParameterTexts::yMax, "-9", ParameterEdit::YMin, "bad value for c and d"},
        {&ParameterTexts::ySteps, "0", ParameterEdit::YSteps, "bad value for N"},
        {&ParameterTexts::xSteps, "abc", ParameterEdit::XSteps, "bad value for M"},
        {&ParameterTexts::c0, "4", ParameterEdit::C0, "bad value for C0"},
        {&ParameterTexts::arrowDx, "2", ParameterEdit::ArrowDx, "bad value for dx"},
        {&ParameterTexts::arrowDy, "2", ParameterEdit::ArrowDy, "bad value for dx"},
        {&ParameterTexts::probability, "1.5", ParameterEdit::Probability,
         "bad value for probability"},
        {&ParameterTexts::legendWidth, "150", ParameterEdit::LegendWidth,
         "bad value for probability"},
        {&ParameterTexts::levelCount, "100", ParameterEdit::LevelCount, "bad value for n"},
        {&ParameterTexts::xFunction, "x+qq", ParameterEdit::XFunction, "bad function for X"},
        {&ParameterTexts::yFunction, "sin(", ParameterEdit::YFunction, "bad function for Y"},
    };
    for (const Case& c : cases) {
        ViewFixture f;
        f.view.OnParameters(false);
        ParameterSession& session = *f.view.parameterSession();
        ParameterTexts typed = session.shown();
        (typed.*c.text).assign(c.typed);
        if (c.edit == ParameterEdit::XFunction || c.edit == ParameterEdit::YFunction)
            (void)session.OnEditChanged(c.edit, c.typed, false);
        const FieldResult result = session.apply(typed);
        EXPECT_FALSE(result.ok) << c.typed;
        EXPECT_EQ(result.message, c.message) << c.typed;
        EXPECT_EQ(result.edit, c.edit) << c.message;
    }
}

TEST(ParameterSession, OKAppliesEverythingAndTheFormulasAreNoLongerEdited) {
    ViewFixture f;
    f.view.OnParameters(false);
    ParameterSession& session = *f.view.parameterSession();
    ParameterTexts typed = session.shown();
    const std::string minusY("-y"), four("4");
    typed.yFunction = minusY;
    typed.levelCount = four;
    (void)session.OnEditChanged(ParameterEdit::YFunction, typed.yFunction, false);
    const FieldResult result = session.apply(typed);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.edit, std::nullopt);
    EXPECT_FALSE(session.yEdited());
    EXPECT_EQ(f.document.field().yFormula, "-y");
    EXPECT_EQ(f.document.field().levelCount, 4);
    f.view.OnParametersClosed(true, false);
    EXPECT_FALSE(f.view.state().previewEnabled);
}

}  // namespace
}  // namespace quivera::test
