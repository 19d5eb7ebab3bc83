/*
 * Turns an SVG or PDF file into a surface by running an external converter that writes a PNG into
 * the work folder and reading that PNG back. The comparison walks two surfaces pixel by pixel and
 * sorts the differences by whether a has a single colour around the spot.
 */
#include "tests/support/vector_raster.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/gdi/png_io.h"
#include "tests/support/program_run.h"

gdi::Surface rasterised(const std::string& path, const std::string& workDir, std::string& problem,
                        int zoom) {
    const bool pdf = path.size() >= 4 && path.substr(path.size() - 4) == ".pdf";
    const std::string png = workDir + "/rasterised.png";
    // A PNG left by an earlier call must not be read as the result of this one.
    std::remove(png.c_str());
    // With -singlefile, pdftoppm adds .png to the name itself, so it gets the name without it. 72
    // dpi is one pixel per point, so zoom 2 asks for 144.
    const ProgramResult run =
        pdf ? runProgram("/usr/bin/pdftoppm", {"-r", std::to_string(72 * zoom), "-png",
                                               "-singlefile", path, workDir + "/rasterised"})
            : runProgram("/usr/bin/rsvg-convert", {"-z", std::to_string(zoom), path, "-o", png});
    if (run.status != 0 || !run.err.empty()) {
        problem = (pdf ? "pdftoppm" : "rsvg-convert") + std::string(" failed (") +
                  std::to_string(run.status) + "): " + run.err;
        return {};
    }
    gdi::Surface surface;
    const gdi::PngResult read = gdi::readPng(png, surface);
    if (!read.ok) problem = "cannot read the rasterised picture: " + read.reason;
    return surface;
}

EdgeDifference differenceAlongEdges(const gdi::Surface& a, const gdi::Surface& b, int tolerance,
                                    int reach) {
    EdgeDifference d;
    auto far = [tolerance](gdi::ColorWord p, gdi::ColorWord q) {
        return std::abs(gdi::redOf(p) - gdi::redOf(q)) > tolerance ||
               std::abs(gdi::greenOf(p) - gdi::greenOf(q)) > tolerance ||
               std::abs(gdi::blueOf(p) - gdi::blueOf(q)) > tolerance;
    };
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const gdi::ColorWord p = a.pixel(x, y);
            const gdi::ColorWord q = b.pixel(x, y);
            bool flat = true;
            // The window is clipped to a: with reach 1, the corner pixel (0, 0) looks at 2 x 2
            // pixels, not 3 x 3.
            for (int v = std::max(y - reach, 0); v <= std::min(y + reach, a.height() - 1); ++v)
                for (int u = std::max(x - reach, 0); u <= std::min(x + reach, a.width() - 1); ++u)
                    flat = flat && a.pixel(u, v) == p;
            // Counted before the tolerance test, so edgeZone also takes in edge pixels where a and
            // b agree.
            d.edgeZone += !flat;
            if (!far(p, q)) continue;
            if (!flat) {
                ++d.edge;
                continue;
            }
            if (d.flat++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, "(%d, %d): a 0x%06X, b 0x%06X", x, y, p, q);
                d.firstFlat = text;
            }
        }
    }
    return d;
}
