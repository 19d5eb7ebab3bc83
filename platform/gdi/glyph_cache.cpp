/*
 * Turns a pixel size and a character into a cached coverage bitmap, and a pixel size into cached
 * line metrics. lineMetrics and glyph first bring the size into 1..512, then ask the single Face,
 * which goes to FreeType only when its map has no entry. Both lookups share the face's current
 * size, so useSize must succeed before size-dependent data is read. Without a usable font, metrics
 * are estimated and printable characters get an advance but no ink.
 */
#include "platform/gdi/glyph_cache.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/gdi/font.h"

namespace gdi::glyphs {

namespace {

constexpr int kLargestPixelSize = 512;  // keeps a hostile size from allocating huge bitmaps
constexpr const char* kFamily = "DejaVu Sans";
constexpr const char* kFallbackFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The file fontconfig picks for the default family (its best substitute when
// DejaVu Sans is missing), or the usual Debian location if fontconfig fails.
std::string findFontFile() {
    std::string path = kFallbackFile;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return path;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
    if (pattern != nullptr) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcChar8* file = nullptr;
        // The string belongs to match, so it is copied into path before match is destroyed below.
        if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            path = reinterpret_cast<const char*>(file);
        if (match != nullptr) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return path;
}

// Applied before every cache lookup, so 0, -5 and 11 share one entry, as do 512 and 9000.
int effectiveSize(int pixelSize) {
    if (pixelSize < 1) return Font::kDefaultPixelSize;
    return std::min(pixelSize, kLargestPixelSize);
}

// Without a font: about 1.17 em of line height and 0.6 em per character.
LineMetrics estimatedMetrics(int size) {
    // Rounds the height nearly up and takes a fifth of the size as descent: size 11 gives height
    // 13 and baseline 13 - 3 = 10.
    const int height = (size * 117 + 99) / 100;
    return {height, height - (size + 4) / 5};
}

// The one face of the process. FreeType faces are not thread-safe, so every
// use (and the caches) is under the mutex; cached glyphs never move.
class Face {
public:
    Face() {
        if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            return;
        }
        const std::string path = findFontFile();
        // The fixed path is tried only if the file found first doesn't open; when both fail, face_
        // stays null and the estimates take over.
        if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0 &&
            FT_New_Face(library_, kFallbackFile, 0, &face_) != 0)
            face_ = nullptr;
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() {
        if (face_ != nullptr) FT_Done_Face(face_);
        if (library_ != nullptr) FT_Done_FreeType(library_);
    }

    // Needs no lock, since face_ is set in the constructor and doesn't change afterwards.
    bool loaded() const { return face_ != nullptr; }

    LineMetrics metrics(int size) {
        std::lock_guard lock(mutex_);
        auto found = metrics_.find(size);
        if (found != metrics_.end()) return found->second;
        LineMetrics m = estimatedMetrics(size);
        if (face_ != nullptr && useSize(size)) {
            const FT_Size_Metrics& fm = face_->size->metrics;
            // FreeType gives these values in 1/64 pixel, with the descender negative below the
            // baseline. The descent is rounded up so that tails fit in the box: -150 becomes 213
            // >> 6 = 3. The height is rounded to the nearest pixel.
            const int descent = static_cast<int>((-fm.descender + 63) >> 6);
            m.height = std::max(1, static_cast<int>((fm.height + 32) >> 6));
            m.baseline = std::max(0, m.height - descent);
        }
        // An estimate is stored too, so a size that failed once is not tried again.
        return metrics_.emplace(size, m).first->second;
    }

    const Glyph& glyph(int size, char32_t c) {
        std::lock_guard lock(mutex_);
        // The character fills the low 32 bits, so no two pairs collide: size 11 with 'A' gives
        // 0xB00000041.
        const std::uint64_t key = (static_cast<std::uint64_t>(size) << 32) | c;
        auto found = glyphs_.find(key);
        if (found != glyphs_.end()) return found->second;
        // Entries are never erased and an unordered_map keeps its elements in place when it
        // rehashes, so the returned reference outlives the lock.
        return glyphs_.emplace(key, render(size, c)).first->second;
    }

private:
    // Call with mutex_ held and face_ not null. currentSize_ starts at 0, which no request uses,
    // so the first call always sets the size; a failure leaves it unchanged.
    bool useSize(int size) {
        if (size == currentSize_) return true;
        if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size)) != 0) return false;
        currentSize_ = size;
        return true;
    }

    Glyph render(int size, char32_t c) {
        Glyph g;
        if (c < 0x20 || c == 0x7F) return g;
        g.advance = (size * 6 + 9) / 10;
        if (face_ == nullptr || !useSize(size)) return g;
        if (FT_Load_Char(face_, c, FT_LOAD_TARGET_LIGHT | FT_LOAD_RENDER) != 0) return g;
        const FT_GlyphSlot slot = face_->glyph;
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        const FT_Bitmap& bitmap = slot->bitmap;
        // A space ends here, with its real advance but an empty bitmap.
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0)
            return g;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<int>(bitmap.width);
        g.rows = static_cast<int>(bitmap.rows);
        g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.rows));
        // Stretches the bitmap's own gray range to 0..255; with 256 grays the scale is 255 and
        // values pass unchanged.
        const int scale = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
        for (int y = 0; y < g.rows; ++y) {
            // Source rows lie pitch bytes apart, which may exceed the width, while coverage is
            // packed without padding.
            const unsigned char* row =
                bitmap.pitch >= 0
                    ? bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch
                    : bitmap.buffer + static_cast<std::ptrdiff_t>(g.rows - 1 - y) * -bitmap.pitch;
            for (int x = 0; x < g.width; ++x)
                g.coverage[static_cast<std::size_t>(y) * g.width + x] =
                    static_cast<std::uint8_t>(row[x] * 255 / scale);
        }
        return g;
    }

    std::mutex mutex_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    int currentSize_ = 0;
    std::unordered_map<int, LineMetrics> metrics_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;  // key: size << 32 | character
};

Face& face() {
    // Loaded on first use (C++ makes this initialisation thread-safe) and never
    // destroyed, so text drawn during static destruction still finds it.
    static Face* const instance = new Face;
    return *instance;
}

}  // namespace

bool available() {
    return face().loaded();
}

LineMetrics lineMetrics(int pixelSize) {
    return face().metrics(effectiveSize(pixelSize));
}

const Glyph& glyph(int pixelSize, char32_t c) {
    return face().glyph(effectiveSize(pixelSize), c);
}

}  // namespace gdi::glyphs
