#pragma once

#include "platform/gdi/geometry.h"

// Where a picture goes on a printed page: as large as the room inside the page
// setup's margins allows without changing its proportions, centred in it. No wx
// in here.
//
// Glossary: the paper is the whole sheet and the printable area the part of it
// the printer can reach, both in the printer's device pixels; the margins are
// the page setup's, in millimetres from each edge of the paper; the placement is
// in the same pixels as the paper.
namespace app {

// The page setup's margins, in whole millimetres as the page setup keeps them.
struct PageMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const PageMargins&, const PageMargins&) = default;
};

// The margins a page setup starts with: 15 mm on every side.
inline constexpr int kDefaultMarginMm = 15;
inline constexpr PageMargins kDefaultMargins{kDefaultMarginMm, kDefaultMarginMm, kDefaultMarginMm,
                                             kDefaultMarginMm};

// The pixels per millimetre of a resolution in dots per inch.
inline constexpr double pixelsPerMm(int dotsPerInch) {
    return dotsPerInch / 25.4;
}

// The paper less its margins, each margin its millimetres times the pixels per
// millimetre of its direction rounded to the nearest pixel. Empty when the
// margins leave no room.
gdi::Rect insideMargins(const gdi::Rect& paper, const PageMargins& margins, double pixelsPerMmX,
                        double pixelsPerMmY);

// The largest rectangle of picture's proportions inside printable, centred
// (the spare pixels of an odd difference go right and below). Each side is
// the exact product of the picture's side and the one scale, truncated; a
// side that would round to nothing is one pixel. Empty when the picture or
// the area is empty.
gdi::Rect fitToPage(gdi::Size picture, const gdi::Rect& printable);

// The picture on a page: fitted (as above) and centred in what lies both
// inside the margins and inside the printable area, so that a margin narrower
// than the printer's own unreachable edge gives way to that edge.
gdi::Rect fitToPage(gdi::Size picture, const gdi::Rect& paper, const gdi::Rect& printable,
                    const PageMargins& margins, double pixelsPerMmX, double pixelsPerMmY);

}  // namespace app
