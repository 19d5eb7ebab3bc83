/*
 * Writes images to real files in a temporary directory and reads them back, checking pixels, raw
 * header bytes and the wording of failure reasons. A fixture gives the running test its own
 * directory and removes it afterwards. writePng takes an open stream that stays the caller's to
 * close, while readPng takes a path and leaves its target surface unchanged on failure. A stream
 * has to be closed before its file is read, or buffered bytes could be missing.
 */
#include "platform/gdi/png_io.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/gdi/pixel_picture.h"

// PNG writing and reading: round trip, channel order, and the reasons given
// when a file cannot be written or read.
namespace gdi {
namespace {

namespace fs = std::filesystem;

class PngIo : public ::testing::Test {
protected:
    // The process id and test name keep tests that run at the same time out of each other's
    // directory. Removing it first clears files left by an earlier run that had the same id and
    // never reached TearDown.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("gdi_png_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    PngResult write(const Surface& surface, const std::string& name) const {
        std::FILE* file = std::fopen(path(name).c_str(), "wb");
        if (file == nullptr) return {false, "cannot open the test file"};
        const PngResult r = writePng(surface, file);
        std::fclose(file);
        return r;
    }
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read. Binary mode keeps the bytes as given.
    void writeBytes(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

    fs::path dir_;
};

TEST_F(PngIo, RoundTripKeepsEveryPixelAndTheChannelOrder) {
    const Surface original = testing::patterned(37, 23);
    ASSERT_TRUE(write(original, "a.png").ok);
    Surface back;
    const PngResult read = readPng(path("a.png"), back);
    ASSERT_TRUE(read.ok) << read.reason;
    EXPECT_EQ(back, original);

    // Red is the low byte of the colour word and the first byte of a PNG pixel.
    Surface red(1, 1, rgb(255, 0, 0));
    ASSERT_TRUE(write(red, "red.png").ok);
    std::ifstream file(path("red.png"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1A\n");
    // Eight signature bytes, then four each for chunk length, chunk type, width and height, put
    // the bit depth at offset 24 and the colour type at 25.
    EXPECT_EQ(static_cast<unsigned char>(bytes[25]), 2);  // colour type RGB
    EXPECT_EQ(static_cast<unsigned char>(bytes[24]), 8);  // 8 bits per channel
    ASSERT_TRUE(readPng(path("red.png"), back).ok);
    EXPECT_EQ(back.pixel(0, 0), 0x000000FFu);
}

// Files of other programs come in every PNG format; reading turns them into 8-bit RGB.
TEST_F(PngIo, ReadsGreyAlphaSixteenBitInterlacedAsRgb) {
    const std::string name = path("grey.png");
    std::FILE* file = std::fopen(name.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, 3, 2, 16, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_INTERLACE_ADAM7,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Grey then alpha, 16 bits big-endian each.
    png_byte rows[2][12] = {
        {0xAB, 0x12, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x00, 0xFF, 0xFF, 0x00, 0x00},
        {0x10, 0x00, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x12, 0x34}};
    png_bytep pointers[2] = {rows[0], rows[1]};
    // png_write_image runs the interlace passes itself and goes over the rows repeatedly, so it
    // needs all row pointers at once.
    png_write_image(png, pointers);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);

    Surface s;
    const PngResult r = readPng(name, s);
    ASSERT_TRUE(r.ok) << r.reason;
    ASSERT_EQ(s.width(), 3);
    ASSERT_EQ(s.height(), 2);
    // The high byte of a grey sample is kept and alpha is dropped: 0xAB12 gives 0xAB, where
    // scaling by 255/65535 would round to 0xAA, and the fully transparent 0xFFFF stays white.
    const ColorWord expected[2][3] = {{rgb(0xAB, 0xAB, 0xAB), rgb(0, 0, 0), rgb(0xFF, 0xFF, 0xFF)},
                                      {rgb(0x10, 0x10, 0x10), rgb(0x7F, 0x7F, 0x7F), rgb(1, 1, 1)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(s.pixel(x, y), expected[y][x]) << x << "," << y;
}

TEST_F(PngIo, WritingExplainsFailures) {
    EXPECT_EQ(write(Surface(), "empty.png").reason, "the image is empty");

    // A device that takes no bytes: the failure is reported, not swallowed.
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    // The result is taken before fclose, so the error must surface inside writePng even though
    // stdio may hold data back until a flush.
    const PngResult r = writePng(testing::patterned(64, 64), full);
    std::fclose(full);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.reason.empty());
}

struct BadFile {
    const char* name;
    std::string bytes;
    const char* reason;
};

TEST_F(PngIo, ReadingABadFileGivesItsReasonAndLeavesTheSurfaceAlone) {
    // A good file cut short, for a damaged-data case.
    ASSERT_TRUE(write(testing::patterned(50, 40), "good.png").ok);
    std::ifstream good(path("good.png"), std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(good)),
                            std::istreambuf_iterator<char>());

    // Twenty bytes cover the signature, the header chunk's length and type, and the width, so that
    // file ends inside the header. The half file still has its whole header and breaks off later.
    const BadFile cases[] = {
        {"text.png", "P3\n1 1\n255\n0 0 0\n", "is not a PNG file"},
        {"short.png", "\x89PN", "is not a PNG file"},
        {"cut.png", whole.substr(0, whole.size() / 2),
         "is not a readable PNG file: the file is cut short"},
        {"header-only.png", whole.substr(0, 20), "is not a readable PNG file"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(c.name, c.bytes);
        // A known size and colour make a partly stored image or a changed size visible after the
        // failed read.
        Surface into(2, 2, rgb(1, 2, 3));
        const PngResult r = readPng(path(c.name), into);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
        EXPECT_NE(r.reason.find(c.name), std::string::npos) << r.reason;
        EXPECT_EQ(into, Surface(2, 2, rgb(1, 2, 3)));
    }
    Surface into;
    const PngResult missing = readPng(path("missing.png"), into);
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.reason.find("cannot open"), std::string::npos) << missing.reason;
    EXPECT_NE(missing.reason.find("No such file or directory"), std::string::npos)
        << missing.reason;
}

}  // namespace
}  // namespace gdi
