// The progress of a long export on standard error: nothing in the first second or when not
// shown, a line written over itself as the whole percent changes, ended at the end.
#include "platform/cli/progress_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/base/progress.h"

namespace cli {
namespace {

// What was written to a temporary stream (removed when closed).
std::string written(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    return text;
}

TEST(ProgressLine, OnlyPastTheDelayAndWhenShownOneLineWrittenOverItself) {
    const struct {
        bool shown;
        std::string expected;
    } cases[] = {{true, "\rdrawing: 40%\rdrawing: 41%\rdrawing: 100%\n"}, {false, ""}};
    for (const auto& c : cases) {
        std::FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        {
            ProgressLine line(f, "drawing", c.shown, 1.0);
            line.show(0.1, 0.2);  // within the first second: nothing
            line.show(0.4, 1.5);
            line.show(0.404, 1.6);  // the same percent: nothing
            line.show(0.41, 1.7);
            line.show(7, 2.0);  // clamped
        }
        EXPECT_EQ(written(f), c.expected) << c.shown;
        std::fclose(f);
    }
}

TEST(ProgressLine, AQuickExportWritesNothing) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    {
        ProgressLine line(f, "drawing", true, 1.0);
        line.show(0.5, 0.3);
        line.show(1.0, 0.9);
    }
    EXPECT_EQ(written(f), "");
    std::fclose(f);
}

// An export's progress takes the steps of this thread's loops and, standard error not being a
// terminal here, writes nothing however long it runs.
TEST(ExportProgress, TakesTheStepsAndWritesNothingWhenNotATerminal) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    {
        const ExportProgress progress(f);
        EXPECT_NO_THROW(base::reportStep(1, 3));
    }
    EXPECT_EQ(written(f), "");
    std::fclose(f);
}

}  // namespace
}  // namespace cli
