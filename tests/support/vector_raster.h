#pragma once

#include <string>

#include "platform/gdi/surface.h"

// Vector pictures read back as pixels, and how they compare with the PNG of the
// same picture. Uses the command-line tools pdftoppm (poppler-utils) and
// rsvg-convert (librsvg2-bin), which scripts/test installs.

// The SVG or PDF file (by its extension) rasterised at zoom pixels per px or
// point (pdftoppm -r 72 * zoom, rsvg-convert -z zoom); an empty surface and
// problem on failure. Anything the tool prints on standard error counts as a
// failure too.
gdi::Surface rasterised(const std::string& path, const std::string& workDir, std::string& problem,
                        int zoom = 1);

// The pixels where b differs from a by more than tolerance in some channel, split
// by where they lie in a: in a flat area (every pixel within `reach` pixels, in
// a square, of a's colour) or along an edge (anti-aliased edges, line ends, glyph
// outlines); and how many pixels of a lie along an edge at all.
struct EdgeDifference {
    int flat = 0;
    int edge = 0;
    int edgeZone = 0;
    std::string firstFlat;  // "(x, y): a 0xBBGGRR, b 0xBBGGRR" of the first flat one
};
EdgeDifference differenceAlongEdges(const gdi::Surface& a, const gdi::Surface& b, int tolerance,
                                    int reach);
