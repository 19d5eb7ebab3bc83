#include "platform/cli/picture_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string>

#include "platform/gdi/painter.h"
#include "platform/gdi/png_io.h"
#include "platform/gdi/surface.h"
#include "tests/support/temp_dir.h"

// One way to write a picture file: the format by the name, a new file only, complete
// or not at all.
namespace cli {
namespace {

constexpr gdi::ColorWord kRed = 0x000000FF;

// A 3 x 2 red picture; counts the paintings and whether they were recorded.
struct RedPicture {
    gdi::Surface surface{3, 2};
    int painted = 0;
    int recorded = 0;

    gdi::PicturePainter painter() {
        return [this](gdi::VectorSink* recorder) -> const gdi::Surface* {
            ++painted;
            if (recorder != nullptr) ++recorded;
            gdi::Painter painter(surface, recorder);
            painter.fillSolidRect({0, 0, 3, 2}, kRed);
            return &surface;
        };
    }
};

TEST(PictureFile, FormatByTheExtension) {
    TempDir folder;
    RedPicture picture;
    ASSERT_EQ(writePictureFile(folder.file("a.png"), {3, 2}, picture.painter()), "");
    gdi::Surface read;
    ASSERT_TRUE(gdi::readPng(folder.file("a.png"), read).ok);
    EXPECT_EQ(read.width(), 3);
    EXPECT_EQ(read.pixel(2, 1), kRed);
    EXPECT_EQ(picture.recorded, 0);

    ASSERT_EQ(writePictureFile(folder.file("a.SVG"), {3, 2}, picture.painter()), "");
    EXPECT_EQ(readFile(folder.file("a.SVG")).rfind("<?xml", 0), 0u);
    ASSERT_EQ(writePictureFile(folder.file("a.pdf"), {3, 2}, picture.painter()), "");
    EXPECT_EQ(readFile(folder.file("a.pdf")).rfind("%PDF", 0), 0u);
    EXPECT_EQ(picture.recorded, 2);
}

TEST(PictureFile, RefusesWithoutWritingAnything) {
    TempDir folder;
    RedPicture picture;
    EXPECT_EQ(writePictureFile(folder.file("a.jpg"), {3, 2}, picture.painter()),
              gdi::unknownPictureFormatText(folder.file("a.jpg")));
    const std::string taken = folder.write("taken.png", "keep me");
    EXPECT_EQ(writePictureFile(taken, {3, 2}, picture.painter()),
              "cannot write '" + taken + "': the file already exists");
    EXPECT_EQ(readFile(taken), "keep me");
    EXPECT_EQ(picture.painted, 0);

    // No memory for the pixels: nothing is left behind, neither the name nor a temporary file.
    const std::string name = folder.file("big.png");
    EXPECT_EQ(
        writePictureFile(name, {3, 2},
                         [](gdi::VectorSink*) -> const gdi::Surface* { throw std::bad_alloc(); }),
        "cannot write '" + name + "': not enough memory for the picture");
    EXPECT_EQ(writePictureFile(name, {3, 2},
                               [](gdi::VectorSink*) -> const gdi::Surface* { return nullptr; }),
              "cannot write '" + name + "': not enough memory for the picture");
    int left = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ++left;
    EXPECT_EQ(left, 1);  // taken.png
}

// An output claimed first and committed later, as an export of several files does.
TEST(PictureFile, IntoAnOutputClaimedBefore) {
    TempDir folder;
    RedPicture picture;
    OutputFile output;
    std::string reason;
    ASSERT_TRUE(output.create(folder.file("b.pdf"), reason)) << reason;
    ASSERT_EQ(writePictureOutput(output, {3, 2}, picture.painter()), "");
    EXPECT_FALSE(std::filesystem::exists(folder.file("b.pdf")));
    ASSERT_TRUE(output.commit(reason)) << reason;
    EXPECT_EQ(readFile(folder.file("b.pdf")).rfind("%PDF", 0), 0u);
    EXPECT_EQ(picture.recorded, 1);
}

}  // namespace
}  // namespace cli
