#pragma once

namespace gdi {

// A font description. The face is always the default user-interface font
// (DejaVu Sans found through fontconfig); what varies is the pixel size and
// the escapement in tenths of a degree, counter-clockwise (900: text running
// upwards; any other angle turns the text as far, as isoline labels are).
struct Font {
    int pixelSize = kDefaultPixelSize;
    int escapement = 0;

    static constexpr int kDefaultPixelSize = 11;  // about 13 pixels of line height
    static Font defaultFont() { return {}; }
    static Font rotated90(Font f) {
        f.escapement = 900;
        return f;
    }
    friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace gdi
