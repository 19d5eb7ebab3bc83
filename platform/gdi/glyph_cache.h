#pragma once

#include <cstdint>
#include <vector>

// Glyphs of the default user-interface font (DejaVu Sans found through
// fontconfig, rendered by FreeType), made once per (pixel size, character) and
// kept for the life of the process. Safe to call from several threads.
//
// Glossary: coverage = ink of one pixel, 0 (none) to 255 (full); baseline =
// row of the text box on which the glyphs stand, counted from the box's top;
// advance = how far the pen moves right after the glyph.
namespace gdi::glyphs {

struct Glyph {
    int left = 0;                        // first bitmap column, relative to the pen position
    int top = 0;                         // bitmap rows above the baseline
    int width = 0;                       // bitmap columns
    int rows = 0;                        // bitmap rows
    int advance = 0;                     // pixels
    std::vector<std::uint8_t> coverage;  // rows x width, top row first
};

struct LineMetrics {
    int height = 0;    // height of a text box
    int baseline = 0;  // baseline row within the box
};

// False when no font file could be loaded; text then draws nothing, while
// measuring still gives an estimated size so layouts stay sane.
bool available();

// Sizes below 1 mean the default size; very large sizes are capped.
LineMetrics lineMetrics(int pixelSize);

// The glyph of one character (control characters have no ink and no advance).
// The reference stays valid for the life of the process.
const Glyph& glyph(int pixelSize, char32_t c);

}  // namespace gdi::glyphs
