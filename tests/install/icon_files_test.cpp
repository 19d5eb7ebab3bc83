// The icons the build draws for the icon theme are, pixel for pixel, the pictures the
// programs' windows show at that size, at every size the theme gets.
#include <gtest/gtest.h>

#include <string>

#include "isoline/view/program_icon_picture.h"
#include "platform/gdi/png_io.h"
#include "quivera/view/program_icon_picture.h"
#include "terrava/view/program_icon_picture.h"
#include "tests/support/surface_diff.h"

namespace {

// Pairs the name that forms the icon's file name with the function that draws the same icon, so
// that one loop covers every program and size.
struct ProgramPicture {
    const char* program;
    gdi::Surface (*draw)(int size);
};

constexpr ProgramPicture kPictures[] = {{"terrava", terrava::drawTerravaIcon},
                                        {"isoline", isoline::drawIsolineIcon},
                                        {"quivera", quivera::drawQuiveraIcon}};
constexpr int kThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The icon's path in the build tree: "terrava" at 16 ends in
// install/icons/hicolor/16x16/apps/terrava.png.
std::string iconFile(const std::string& program, int size) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return std::string(FIELDVIEW_BINARY_DIR) + "/install/icons/hicolor/" + folder + "/apps/" +
           program + ".png";
}

TEST(IconFiles, EachIsItsProgramsWindowPictureAtThatSize) {
    for (const ProgramPicture& picture : kPictures) {
        for (const int size : kThemeSizes) {
            SCOPED_TRACE(std::string(picture.program) + " at " + std::to_string(size));
            gdi::Surface file;
            const gdi::PngResult read = gdi::readPng(iconFile(picture.program, size), file);
            // A missing or unreadable file ends the whole test here, so the sizes and programs
            // after it go unchecked; the trace names the one that failed.
            ASSERT_TRUE(read.ok) << read.reason;
            ASSERT_EQ(file.width(), size);
            ASSERT_EQ(file.height(), size);
            const gdi::Surface drawn = picture.draw(size);
            // The count has no tolerance: one differing pixel fails the test.
            EXPECT_EQ(differingPixels(file, drawn), 0);
        }
    }
}

}  // namespace
