// The vector pages of platform/gdi on tiny pictures: each primitive drawn by a
// recording Painter, written as SVG and as PDF, and read back both as a file
// (elements, colours, text, images) and as pixels, where the page must show what
// the Painter's own pixels show away from edges.
#include "platform/gdi/vector/vector_document.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/painter.h"
#include "platform/gdi/vector/pdf_document.h"
#include "platform/gdi/vector/picture_export.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/vector_raster.h"

namespace {

using gdi::PictureFormat;

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa". It looks at the whole text, so a count of "M" includes any capital M outside the
// path data as well.
int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A picture of size drawn once by draw with a recording painter: its pixels, and
// the page written as format into dir.
struct Recorded {
    // The same drawing calls produce the pixels and the page, so a test can hold one against the
    // other. The text is a copy taken when the page was written and outlives the file, while the
    // path is good only as long as the TempDir.
    gdi::Surface pixels;
    std::string path;
    std::string text;  // the file's bytes
};

// The file name depends on the format alone. Recording SVG and PDF into one directory keeps both,
// but a second picture of the same format overwrites the first one's file.
Recorded record(const TempDir& dir, PictureFormat format, gdi::Size size,
                const std::function<void(gdi::Painter&)>& draw) {
    Recorded r;
    r.path = dir.file(format == PictureFormat::Pdf ? "page.pdf" : "page.svg");
    std::FILE* out = std::fopen(r.path.c_str(), "wb");
    EXPECT_NE(out, nullptr);
    const gdi::PngResult written = gdi::writeVectorPicture(
        format, size,
        [&](gdi::VectorSink& sink) {
            // The surface must have its final size before the painter is made on it. The painter
            // then sends each call to the pixels and to the sink, which is what makes the two
            // comparable.
            r.pixels = gdi::Surface(size.width, size.height);
            gdi::Painter painter(r.pixels, &sink);
            draw(painter);
        },
        out);
    // Closing flushes what stdio still buffers. Reading the file back before this could miss the
    // end of the page.
    std::fclose(out);
    EXPECT_TRUE(written.ok) << written.reason;
    r.text = readFile(r.path);
    return r;
}

// Every primitive on a tiny page, as the programs use them.
struct Primitive {
    // The SVG fragment is searched for as an exact substring, so attribute order and number format
    // matter. Fragments that stop before the closing "/>" leave the remaining attributes
    // unchecked.
    const char* name;
    std::function<void(gdi::Painter&)> draw;
    const char* svgElement;  // what the SVG must hold for it
    // How far from an edge of the painter's pixels the page may differ: a slanted
    // edge outlined by the pen strays by up to a pixel.
    int reach = 1;
};

// The parameterised test picks entries by their index in this list, and its range is taken from
// the list's size, so a new entry is tested without further registration.
const std::vector<Primitive>& primitives() {
    static const std::vector<Primitive> all = {
        {"solid fill",
         [](gdi::Painter& p) {
             // The right and bottom edges are exclusive: 30 - 4 gives width 26 and 20 - 5 gives
             // height 15. A fill has no half-pixel shift, unlike the pen's lines.
             p.fillSolidRect({4, 5, 30, 20}, gdi::rgb(200, 30, 40));
         },
         "<rect x=\"4\" y=\"5\" width=\"26\" height=\"15\" fill=\"#c81e28\"/>"},
        {"polyline of the 1-pixel pen",
         [](gdi::Painter& p) {
             // A 1-pixel line runs through pixel centres, so every coordinate gains 0.5: (2, 3)
             // becomes 2.5 3.5. Unshifted, the stroke would straddle two pixel rows.
             p.selectPen(gdi::Pen::solid(gdi::rgb(0, 0, 255)));
             p.moveTo(2, 3);
             p.lineTo(30, 3);
             p.lineTo(30, 20);
             p.lineTo(5, 28);
         },
         "<path d=\"M2.5 3.5L30.5 3.5L30.5 20.5L5.5 28.5\" fill=\"none\" stroke=\"#0000ff\" "
         "stroke-width=\"1\""},
        {"lines of the 2-pixel pen",
         [](gdi::Painter& p) {
             // A 2-pixel pen covers the named pixel and the next one, so the middle of the stroke
             // lies a whole pixel further: (3, 4) becomes 4 5. The second moveTo adds a subpath to
             // the same path.
             p.selectPen(gdi::Pen::solid(gdi::rgb(0, 128, 0), 2));
             p.moveTo(3, 4);
             p.lineTo(33, 4);
             p.moveTo(3, 20);
             p.lineTo(33, 12);
         },
         "<path d=\"M4 5L34 5M4 21L34 13\" fill=\"none\" stroke=\"#008000\" stroke-width=\"2\""},
        {"dashed pen with opaque gaps",
         [](gdi::Painter& p) {
             p.selectPen({gdi::PenStyle::Dash, 1, gdi::kBlack});
             p.setBackgroundColor(gdi::rgb(255, 255, 0));
             p.moveTo(0, 10);
             p.lineTo(40, 10);
         },
         "stroke=\"#000000\" stroke-width=\"1\" stroke-linejoin=\"round\" "
         "stroke-dasharray=\"18 6\""},
        {"rectangle, pen and brush",
         [](gdi::Painter& p) {
             // The rectangle excludes its right and bottom edges, so the outline passes through
             // the last pixel inside: 30 - 1 + 0.5 = 29.5 across and 25 - 1 + 0.5 = 24.5 down.
             p.selectPen(gdi::Pen::solid(gdi::rgb(128, 0, 128)));
             p.selectBrush(gdi::Brush::solid(gdi::rgb(10, 200, 10)));
             p.rectangle({3, 4, 30, 25});
         },
         "<path d=\"M3.5 4.5L29.5 4.5L29.5 24.5L3.5 24.5Z\" fill=\"#0ac80a\" stroke=\"#800080\""},
        {"ellipse, pen and brush",
         [](gdi::Painter& p) {
             // The outline runs through the centres of the border pixels, so each radius is half
             // of the size less one: (30 - 1) / 2 = 14.5 and (20 - 1) / 2 = 9.5. No pen is
             // selected, so the black stroke is the painter's default.
             p.selectBrush(gdi::Brush::solid(gdi::rgb(255, 0, 0)));
             p.ellipse({5, 5, 35, 25});
         },
         "<ellipse cx=\"20\" cy=\"15\" rx=\"14.5\" ry=\"9.5\" fill=\"#ff0000\" stroke=\"#000000\""},
        {"polygon, null pen",
         [](gdi::Painter& p) {
             // Without a pen the element has no stroke attribute, but the corners still move to
             // pixel centres, as they do for an outlined shape.
             p.selectPen(gdi::Pen::null());
             p.selectBrush(gdi::Brush::solid(gdi::rgb(0, 0, 200)));
             const std::array<gdi::Point, 3> triangle{{{5, 25}, {35, 25}, {20, 3}}};
             p.polygon(triangle);
         },
         "<path d=\"M5.5 25.5L35.5 25.5L20.5 3.5Z\" fill-rule=\"evenodd\" fill=\"#0000c8\"/>"},
        {"one-colour triangles of both turns, overlapping, between lines of their colour",
         [](gdi::Painter& p) {
             // Pen and brush share one colour, which lets both triangles join a single path even
             // though a line is drawn between them.
             p.selectPen(gdi::Pen::solid(gdi::rgb(200, 0, 0)));
             p.selectBrush(gdi::Brush::solid(gdi::rgb(200, 0, 0)));
             p.moveTo(1, 28);
             p.lineTo(5, 5);
             const std::array<gdi::Point, 3> first{{{5, 5}, {25, 5}, {5, 25}}};
             p.polygon(first);
             p.moveTo(38, 28);
             p.lineTo(15, 28);
             // This triangle turns the other way from the first, and the expected path lists its
             // last two corners swapped. With SVG's default nonzero rule, opposite turns would
             // cancel to 0 where the triangles overlap and leave a hole there.
             const std::array<gdi::Point, 3> second{{{3, 12}, {15, 28}, {28, 12}}};
             p.polygon(second);
         },
         "<path d=\"M5.5 5.5L25.5 5.5L5.5 25.5ZM3.5 12.5L28.5 12.5L15.5 28.5Z\" "
         "fill=\"#c80000\" stroke=\"#c80000\"",
         2},
        {"clipped line",
         [](gdi::Painter& p) {
             // The clip is given by its edges and written as a size: from 10 to 20 is a width of
             // 10. Of the line from 0 to 40, only the columns 10 to 19 may show.
             p.setClip({10, 0, 20, 30});
             p.moveTo(0, 15);
             p.lineTo(40, 15);
         },
         "<clipPath id=\"c1\"><rect x=\"10\" y=\"0\" width=\"10\" height=\"30\"/></clipPath>"},
    };
    return all;
}

// The parameter is an index into primitives(), not the primitive itself.
class EachPrimitive : public ::testing::TestWithParam<std::size_t> {};

TEST_P(EachPrimitive, SvgHoldsItsPathAndBothFormatsShowThePainterPixels) {
    const Primitive& primitive = primitives()[GetParam()];
    SCOPED_TRACE(primitive.name);
    TempDir dir;
    // The 40 x 30 page must hold every primitive in the list, and the sizes asserted below have to
    // change along with it.
    const Recorded svg = record(dir, PictureFormat::Svg, {40, 30}, primitive.draw);
    EXPECT_NE(svg.text.find(primitive.svgElement), std::string::npos) << svg.text;
    const Recorded pdf = record(dir, PictureFormat::Pdf, {40, 30}, primitive.draw);
    for (const Recorded* page : {&svg, &pdf}) {
        std::string problem;
        const gdi::Surface back = rasterised(page->path, dir.path().string(), problem);
        // The comparison needs a page that was really read back, so a reported problem ends the
        // test here.
        ASSERT_EQ(problem, "") << page->path;
        ASSERT_EQ(back.width(), 40);
        ASSERT_EQ(back.height(), 30);
        // Away from edges the colours are exact.
        const EdgeDifference d = differenceAlongEdges(page->pixels, back, 0, primitive.reach);
        EXPECT_EQ(d.flat, 0) << page->path << " first: " << d.firstFlat;
    }
}

// The end of the range is exclusive, so the indices run from 0 to the size less one.
INSTANTIATE_TEST_SUITE_P(Primitives, EachPrimitive,
                         ::testing::Range<std::size_t>(0, primitives().size()));

TEST(VectorPage, OnePenMakesOnePathAndANewPenOrAnotherPrimitiveANewOne) {
    TempDir dir;
    const Recorded svg = record(dir, PictureFormat::Svg, {40, 30}, [](gdi::Painter& p) {
        // 20 separate segments of one pen, as an isoline mesh draws them: one path.
        for (int i = 0; i < 20; ++i) {
            // Each moveTo starts a new subpath, so these 20 segments give 20 of the M commands
            // counted below.
            p.moveTo(i, 0);
            p.lineTo(i + 1, 20);
        }
        p.selectPen(gdi::Pen::solid(gdi::rgb(255, 0, 0)));
        p.moveTo(0, 25);
        p.lineTo(30, 25);
        p.fillSolidRect({0, 0, 2, 2}, gdi::kBlack);
        // There is no moveTo: the pen is still at (30, 25) after the fill. The fill ended the red
        // path, so this line has to open a path of its own with its own M.
        p.lineTo(30, 29);
        // The inverting raster operation (a rubber band) is not part of any page.
        p.setRasterOp(gdi::RasterOp::Invert);
        // Had this line been recorded, the page would hold its end point, pixel (0, 29), as "L0.5
        // 29.5".
        p.lineTo(0, 29);
    });
    // The three paths are the 20 black segments, the red line before the fill and the red line
    // after it. Their M commands add up to 20 + 1 + 1 = 22.
    EXPECT_EQ(count(svg.text, "<path"), 3) << svg.text;
    EXPECT_EQ(count(svg.text, "M"), 22) << svg.text;
    EXPECT_EQ(count(svg.text, "L0.5 29.5"), 0) << svg.text;
}

TEST(VectorPage, TextIsTextAtThePixelsPenPositionsInBothFormats) {
    TempDir dir;
    auto draw = [](gdi::Painter& p) {
        p.setTextColor(gdi::rgb(0, 0, 128));
        p.textOut(4, 2, "Level <2.5> & 3");
        p.selectFont(gdi::Font::rotated90(gdi::Font::defaultFont()));
        // From here on no background is painted, so the first string is the only one with a
        // rectangle under it.
        p.setBackgroundMode(gdi::BackgroundMode::Transparent);
        p.textOut(120, 60, "upwards");
        // The font's angle is in tenths of a degree, anticlockwise. SVG turns clockwise for
        // positive angles, so 450 becomes rotate(-45), about the text's own pen position.
        p.selectFont(gdi::Font{gdi::Font::kDefaultPixelSize, 450});
        p.textOut(20, 60, "slanted");
    };
    const Recorded svg = record(dir, PictureFormat::Svg, {140, 64}, draw);
    // One x per character, the first at the box's left, the baseline inside the box.
    EXPECT_NE(svg.text.find("<text x=\"4 "), std::string::npos) << svg.text;
    EXPECT_NE(svg.text.find("font-family=\"DejaVu Sans\" font-size=\"11\" fill=\"#000080\""),
              std::string::npos);
    // The three characters that are special in XML must be escaped, or the file would not parse.
    EXPECT_NE(svg.text.find(">Level &lt;2.5&gt; &amp; 3</text>"), std::string::npos);
    EXPECT_NE(svg.text.find("transform=\"rotate(-90 120 60)\""), std::string::npos);
    EXPECT_NE(svg.text.find("transform=\"rotate(-45 20 60)\""), std::string::npos);
    // The opaque background of the first line is a rectangle under it.
    EXPECT_NE(svg.text.find("fill=\"#ffffff\"/>\n<text"), std::string::npos);

    const Recorded pdf = record(dir, PictureFormat::Pdf, {140, 64}, draw);
    // The "-" makes pdftotext write to standard output. Finding the strings there shows that the
    // page holds characters and not just glyph shapes.
    const ProgramResult text = runProgram("/usr/bin/pdftotext", {pdf.path, "-"});
    EXPECT_NE(text.out.find("Level <2.5> & 3"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("upwards"), std::string::npos) << text.out;
    const ProgramResult fonts = runProgram("/usr/bin/pdffonts", {pdf.path});
    EXPECT_NE(fonts.out.find("DejaVuSans"), std::string::npos) << fonts.out;
    // The three columns say that the font is embedded, is a subset and has a map to Unicode.
    // Without that map, text extraction could not be relied on.
    EXPECT_NE(fonts.out.find("yes yes yes"), std::string::npos) << fonts.out;  // emb sub uni
}

TEST(VectorPage, BlockCopiesAreEmbeddedOnceAtTheirOwnResolutionNeverSmoothed) {
    TempDir dir;
    // Three of the six pixels are left as the surface starts out. The test compares with the block
    // itself, so their colour need not be known.
    gdi::Surface block(3, 2);
    block.setPixel(0, 0, gdi::rgb(255, 0, 0));
    block.setPixel(1, 0, gdi::rgb(0, 255, 0));
    block.setPixel(2, 1, gdi::rgb(0, 0, 255));
    auto draw = [&](gdi::Painter& p) { p.blit(10, 12, 3, 2, block, 0, 0); };
    const Recorded svg = record(dir, PictureFormat::Svg, {30, 20}, draw);
    EXPECT_EQ(count(svg.text, "<image"), 1);
    EXPECT_NE(svg.text.find("<image x=\"10\" y=\"12\" width=\"3\" height=\"2\""),
              std::string::npos);
    // Viewers differ in which of the two values they honour, so the page must carry both.
    EXPECT_NE(svg.text.find("image-rendering=\"pixelated\""), std::string::npos);
    EXPECT_NE(svg.text.find("image-rendering:crisp-edges"), std::string::npos);
    EXPECT_NE(svg.text.find("data:image/png;base64,"), std::string::npos);

    const Recorded pdf = record(dir, PictureFormat::Pdf, {30, 20}, draw);
    // This entry tells a PDF reader not to smooth the image when it is enlarged.
    EXPECT_EQ(count(pdf.text, "/Interpolate false"), 1);
    EXPECT_EQ(count(pdf.text, "/Interpolate true"), 0);
    const ProgramResult images = runProgram("/usr/bin/pdfimages", {"-list", pdf.path});
    EXPECT_NE(images.out.find("image       3     2  rgb     3   8  image  no"), std::string::npos)
        << images.out;
    // Read back zoomed 4 times, each pixel of the block is a 4 x 4 square of its
    // exact colour: stepped, not smoothed. (rsvg-convert 2.54 smooths images when
    // it zooms whatever image-rendering says, so the SVG is read back unzoomed.)
    for (const Recorded* page : {&svg, &pdf}) {
        const int kZoom = page == &pdf ? 4 : 1;
        std::string problem;
        const gdi::Surface back = rasterised(page->path, dir.path().string(), problem, kZoom);
        ASSERT_EQ(problem, "");
        ASSERT_EQ(back.width(), 30 * kZoom);
        // Integer division maps each zoomed pixel back to its source. At zoom 4, x = 5 is page
        // column 45 and must show block column 1.
        for (int y = 0; y < 2 * kZoom; ++y)
            for (int x = 0; x < 3 * kZoom; ++x)
                EXPECT_EQ(back.pixel((10 * kZoom) + x, (12 * kZoom) + y),
                          block.pixel(x / kZoom, y / kZoom))
                    << page->path << " " << x << "," << y;
    }
}

TEST(VectorPage, AColourStripOfRowFillsIsOneImageWithoutSeams) {
    TempDir dir;
    auto draw = [](gdi::Painter& p) {
        // These are 16 fills, each one row high and 7 wide, in reds from 20 to 170. As separate
        // rectangles they could show hairlines between them when the page is scaled.
        for (int y = 2; y < 18; ++y) p.fillSolidRect({5, y, 12, y + 1}, gdi::rgb(y * 10, 0, 0));
        for (int y = 2; y < 18; ++y) p.fillSolidRect({20, y, 25, y + 1}, gdi::rgb(0, 90, 0));
    };
    const Recorded svg = record(dir, PictureFormat::Svg, {30, 20}, draw);
    EXPECT_EQ(count(svg.text, "<image x=\"5\" y=\"2\" width=\"7\" height=\"16\""), 1) << svg.text;
    // Rows of one colour merge into one rectangle.
    EXPECT_EQ(count(svg.text, "<rect x=\"20\" y=\"2\" width=\"5\" height=\"16\" fill=\"#005a00\""),
              1)
        << svg.text;
    // The second rectangle is the merged green strip, so no row of the red strip may be left as a
    // rectangle.
    EXPECT_EQ(count(svg.text, "<rect"), 2);  // and the white page
}

TEST(VectorPage, OneColourArrowsMakeOnePathOfShaftsAndOneOfHeadsUntilTheColourChanges) {
    TempDir dir;
    const Recorded svg = record(dir, PictureFormat::Svg, {60, 40}, [](gdi::Painter& p) {
        // Shafts and heads are drawn in turn, so the sink has to gather both kinds at once. Within
        // one colour the changed order cannot be seen; a new colour must end both paths.
        for (gdi::ColorWord c : {gdi::rgb(200, 0, 0), gdi::rgb(0, 0, 200)}) {
            p.selectPen(gdi::Pen::solid(c));
            p.selectBrush(gdi::Brush::solid(c));
            for (int i = 0; i < 10; ++i) {
                p.moveTo(2 + 5 * i, 30);
                p.lineTo(2 + 5 * i, 10);
                const std::array<gdi::Point, 3> head{
                    {{2 + 5 * i, 5}, {5 * i, 10}, {4 + 5 * i, 10}}};
                p.polygon(head);
            }
        }
        // A triangle outlined in another colour is drawn on its own, in order.
        p.selectBrush(gdi::Brush::solid(gdi::rgb(0, 200, 0)));
        const std::array<gdi::Point, 3> other{{{0, 0}, {9, 0}, {0, 9}}};
        p.polygon(other);
    });
    // Two colours with a path of shafts and a path of heads each make 4, and the green triangle is
    // the fifth. Each triangle closes with one Z: 2 x 10 heads + 1 = 21.
    EXPECT_EQ(count(svg.text, "<path"), 5) << svg.text;
    EXPECT_EQ(count(svg.text, "Z"), 21) << svg.text;
    EXPECT_NE(svg.text.find("fill-rule=\"evenodd\" fill=\"#00c800\" stroke=\"#0000c8\""),
              std::string::npos)
        << svg.text;
}

TEST(VectorPage, AnSvgPageIsWrittenAsItIsDrawnInPathsOfBoundedSize) {
    TempDir dir;
    const std::string path = dir.file("big.svg");
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    constexpr int kSegments = 200'000;
    long writtenWhileDrawing = 0;
    const gdi::PngResult written = gdi::writeVectorPicture(
        PictureFormat::Svg, {100, 100},
        [&](gdi::VectorSink& sink) {
            gdi::Surface pixels(100, 100);
            gdi::Painter p(pixels, &sink);
            // The remainders keep the segments on the 100 x 100 page: the furthest end point is
            // (97, 90).
            for (int i = 0; i < kSegments; ++i) {
                p.moveTo(i % 97, i % 89);
                p.lineTo(i % 97 + 1, i % 89 + 2);
            }
            // The position is taken inside the callback, before the page is ended, so it counts
            // only what was written during the drawing.
            writtenWhileDrawing = std::ftell(out);
        },
        out);
    std::fclose(out);
    ASSERT_TRUE(written.ok) << written.reason;
    const std::string text = readFile(path);
    // All but the last buffer and the last path is in the file before the page ends.
    EXPECT_GT(writtenWhileDrawing, static_cast<long>(text.size()) - (1 << 20));
    // Each segment has two points, and the division rounds up so that a last, partly filled path
    // is counted. The M count below shows that splitting neither adds nor loses a segment.
    EXPECT_EQ(count(text, "<path"), (2 * kSegments + gdi::vector::kMaxPendingPoints - 1) /
                                        gdi::vector::kMaxPendingPoints);
    EXPECT_EQ(count(text, "M"), kSegments);
    EXPECT_EQ(text.substr(text.size() - 7), "</svg>\n");
}

TEST(VectorPage, APdfPagePastItsPointsIsRefusedWithAReason) {
    TempDir dir;
    // With two points a segment, 400 segments make 800 points, under the limit of 1000, and 600
    // make 1200, over it.
    for (const int segments : {400, 600}) {
        const std::string path = dir.file("page" + std::to_string(segments) + ".pdf");
        std::FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::string reason;
        bool ok = false;
        {
            // The page writes to the open file, so this block ends its life before the file is
            // closed.
            gdi::vector::PdfDocument page(40, 30, out, 1000);
            gdi::Surface pixels(40, 30);
            gdi::Painter p(pixels, &page);
            for (int i = 0; i < segments; ++i) {
                p.moveTo(i % 37, 1);
                p.lineTo(i % 37, 20);
            }
            // The refusal comes from finish, not from the drawing calls, so a caller has to look
            // at its result.
            ok = page.finish(reason);
        }
        std::fclose(out);
        if (segments == 400) {
            EXPECT_TRUE(ok) << reason;
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(reason,
                      "the picture has more than 1000 points of lines and shapes for one PDF "
                      "page: write it as SVG or PNG");
        }
    }
    // Whole millions are put into words, while the smaller limit above appears as plain digits.
    EXPECT_EQ(gdi::vector::tooManyPdfPointsText(gdi::vector::kMaxPdfPoints),
              "the picture has more than 20 million points of lines and shapes for one PDF "
              "page: write it as SVG or PNG");
}

TEST(PictureFormat, ChosenByTheExtensionInAnyCase) {
    EXPECT_EQ(gdi::pictureFormatOf("a.png"), PictureFormat::Png);
    // A lone "-" has no extension and still counts as PNG.
    EXPECT_EQ(gdi::pictureFormatOf("-"), PictureFormat::Png);
    EXPECT_EQ(gdi::pictureFormatOf("dir.svg/A.SVG"), PictureFormat::Svg);
    EXPECT_EQ(gdi::pictureFormatOf("b.Pdf"), PictureFormat::Pdf);
    // An extension needs its dot, only the last one counts, and it must match as a whole: ".svgz"
    // is not ".svg". For these names the result is empty, which is distinct from the PNG format.
    for (const char* other : {"a.jpg", "pdf", "a.pdf.gz", "", ".svgz"})
        EXPECT_FALSE(gdi::pictureFormatOf(other)) << other;
    EXPECT_EQ(gdi::unknownPictureFormatText("x.jpg"),
              "'x.jpg': the picture is written as PNG, SVG or PDF (.png, .svg, .pdf)");
}

}  // namespace
