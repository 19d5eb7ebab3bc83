// The vector exports of the three programs, run as a user runs them: the same
// command line written as PNG, SVG and PDF, the vector files checked as files
// (valid XML, a PDF that pdftoppm reads without a word, text findable) and
// rasterised back at the same size, where they may differ from the PNG only
// along edges. And the usage error for any other kind of output name.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/png_io.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/vector_raster.h"

namespace {

// The round trip's tolerance: every channel within 16 levels of the PNG except
// within 2 pixels of an edge of the PNG (anti-aliased outlines, line ends, glyph
// outlines), and there at most a share of the pixels.
constexpr int kChannelTolerance = 16;
constexpr int kEdgeReach = 2;
constexpr double kEdgeShare = 0.5;

std::string example(const std::string& name) {
    return std::string(FIELDVIEW_SOURCE_DIR) + "/examples/" + name;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Picture {
    const char* program;
    std::vector<std::string> args;   // without --export
    std::vector<std::string> texts;  // labels that the PDF's text must hold
};

const std::vector<Picture>& pictures() {
    static const std::vector<Picture> all = {
        {"terrava", {example("terrava-sample.dat")}, {"2.5000", "7.5000"}},
        {"terrava",
         {example("terrava-hill-valley.dat"), "--hachures", "--control-points", "--linear",
          "--show-value", "--pointer", "300,200", "--user-level", "0.25"},
         {}},
        {"terrava", {"--blended", "--no-grid"}, {}},
        {"terrava", {example("terrava-hill-valley.dat"), "--labels"}, {}},
        {"isoline", {example("isoline-example.txt")}, {}},
        {"isoline", {example("isoline-saddle.txt"), "--black-white", "--size", "640,480"}, {}},
        {"isoline", {}, {"No document loaded"}},
        {"isoline", {example("isoline-saddle.txt"), "--labels", "--extra-level", "0.3"}, {}},
        {"quivera", {example("quivera-two-levels.txt")}, {}},
        {"quivera",
         {example("quivera-twenty-levels.txt"), "--solid-heads", "--watch", "300,250"},
         {}},
        {"quivera", {example("quivera-no-levels.txt"), "--gray", "--size", "500,400"}, {}},
    };
    return all;
}

class RoundTrip : public ::testing::TestWithParam<std::size_t> {};

TEST_P(RoundTrip, VectorPicturesMatchThePngAndAreValidFiles) {
    const Picture& p = pictures()[GetParam()];
    TempDir dir;
    const std::string folder = dir.path().string();
    auto exportAs = [&](const std::string& name) {
        std::vector<std::string> args = p.args;
        args.push_back("--export");
        args.push_back(folder + "/" + name);
        const ProgramResult run = runProgram(programPath(p.program), args);
        EXPECT_EQ(run.status, 0) << p.program << " --export " << name << ": " << run.err;
        return folder + "/" + name;
    };
    gdi::Surface png;
    ASSERT_TRUE(gdi::readPng(exportAs("picture.png"), png).ok);
    for (const char* name : {"picture.svg", "picture.PDF"}) {
        SCOPED_TRACE(name);
        const std::string path = exportAs(name);
        const bool pdf = std::string(name).ends_with("PDF");
        if (!pdf) {
            const ProgramResult lint = runProgram("/usr/bin/xmllint", {"--noout", path});
            EXPECT_EQ(lint.status, 0) << lint.err;
            EXPECT_EQ(lint.err, "");
        } else {
            const std::string renamed = folder + "/picture.pdf";
            std::filesystem::rename(path, renamed);
            const ProgramResult text = runProgram("/usr/bin/pdftotext", {renamed, "-"});
            EXPECT_EQ(text.err, "");
            for (const std::string& label : p.texts)
                EXPECT_NE(text.out.find(label), std::string::npos) << label << " in " << text.out;
        }
        std::string problem;
        const gdi::Surface back = rasterised(pdf ? folder + "/picture.pdf" : path, folder, problem);
        ASSERT_EQ(problem, "");
        ASSERT_EQ(back.width(), png.width());
        ASSERT_EQ(back.height(), png.height());
        const EdgeDifference d = differenceAlongEdges(png, back, kChannelTolerance, kEdgeReach);
        EXPECT_EQ(d.flat, 0) << "first: " << d.firstFlat;
        EXPECT_LE(d.edge, kEdgeShare * d.edgeZone);
        std::printf("%s %s: %d edge pixels differ (%.2f%% of %d)\n", p.program, name, d.edge,
                    100.0 * d.edge / d.edgeZone, d.edgeZone);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, RoundTrip,
                         ::testing::Range<std::size_t>(0, pictures().size()));

TEST(VectorExport, AnyOtherExtensionIsAUsageErrorNamingTheThreeFormats) {
    TempDir dir;
    for (const char* program : {"terrava", "isoline", "quivera"}) {
        for (const char* name : {"out.jpg", "out", "out.svg.txt", "svg"}) {
            const std::string path = dir.path().string() + "/" + name;
            const ProgramResult run = runProgram(programPath(program), {"--export", path});
            EXPECT_EQ(run.status, 2) << program << " " << name;
            EXPECT_NE(run.err.find("PNG, SVG or PDF"), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
            EXPECT_FALSE(std::filesystem::exists(path));
        }
    }
}

TEST(VectorExport, AnExistingFileIsNeverReplacedInAnyFormat) {
    TempDir dir;
    for (const char* program : {"terrava", "isoline", "quivera"}) {
        for (const char* name : {"taken.svg", "taken.pdf"}) {
            const std::string path = dir.path().string() + "/" + program + name;
            std::ofstream(path) << "keep";
            const ProgramResult run = runProgram(programPath(program), {"--export", path});
            EXPECT_EQ(run.status, 1) << program << " " << name;
            EXPECT_NE(run.err.find("already exists"), std::string::npos) << run.err;
            EXPECT_EQ(readAll(path), "keep");
        }
    }
}

}  // namespace
