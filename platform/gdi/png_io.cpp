#include "platform/gdi/png_io.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

// libpng reports errors by longjmp. The routines that call setjmp below keep
// only trivially destructible locals, so the jump skips no destructor; all
// owned data lives in the state object of their caller.
namespace gdi {

namespace {

// libpng holds the address of this object as its error pointer, so it must outlive the png struct.
struct PngState {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[256] = {};  // libpng's last error text
};

// libpng requires that an error handler never returns. The text is copied into the state first,
// cut to 255 characters if longer, and then the jump lands in the setjmp armed last.
void onError(png_structp png, png_const_charp text) {
    auto* state = static_cast<PngState*>(png_get_error_ptr(png));
    // libpng's own text for a short read says little; name the cause instead.
    if (text != nullptr && std::strcmp(text, "Read Error") == 0) text = "the file is cut short";
    std::snprintf(state->message, sizeof state->message, "%s",
                  text != nullptr ? text : "unknown error");
    png_longjmp(png, 1);
}

// Without a handler of its own, libpng prints warnings to standard error.
void onWarning(png_structp, png_const_charp) {}

std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

// Rows of 8-bit RGB from the surface, written one at a time.
bool writeRows(PngState& s, const Surface& surface, std::vector<png_byte>& row) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_init_io(s.png, s.file);
    png_set_IHDR(s.png, s.info, static_cast<png_uint_32>(surface.width()),
                 static_cast<png_uint_32>(surface.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // One filter for every row instead of trying all five per row: our pictures are runs of
    // flat colour, for which the left-neighbour filter compresses about as well (within a few
    // per cent either way) at a third of the encoding time.
    png_set_filter(s.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(s.png, s.info);
    for (int y = 0; y < surface.height(); ++y) {
        const ColorWord* pixels = surface.scanline(y);
        for (int x = 0; x < surface.width(); ++x) {
            row[3 * static_cast<std::size_t>(x)] = static_cast<png_byte>(redOf(pixels[x]));
            row[3 * static_cast<std::size_t>(x) + 1] = static_cast<png_byte>(greenOf(pixels[x]));
            row[3 * static_cast<std::size_t>(x) + 2] = static_cast<png_byte>(blueOf(pixels[x]));
        }
        png_write_row(s.png, row.data());
    }
    png_write_end(s.png, nullptr);
    return true;
}

// Reads the header and sets up conversion of any PNG to 8-bit RGB.
bool readHeader(PngState& s, png_uint_32& width, png_uint_32& height, int& passes) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_init_io(s.png, s.file);
    // readPng has already consumed the 8 signature bytes. Unless told, libpng would look for the
    // signature after them and reject the file.
    png_set_sig_bytes(s.png, 8);
    png_read_info(s.png, s.info);
    const int colorType = png_get_color_type(s.png, s.info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(s.png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        // Scales grey of less than 8 bits to the full range: in a 1-bit image, 1 becomes 255.
        png_set_expand_gray_1_2_4_to_8(s.png);
        png_set_gray_to_rgb(s.png);
    }
    // Keeps the high byte of a 16-bit sample: 0x1234 becomes 0x12.
    png_set_strip_16(s.png);
    png_set_strip_alpha(s.png);
    // Gives 7 passes for an interlaced image and 1 otherwise. It has to be asked for before the
    // update below.
    passes = png_set_interlace_handling(s.png);
    // Applies the conversions to info, so the channel count and depth checked below are those of
    // the converted rows.
    png_read_update_info(s.png, s.info);
    width = png_get_image_width(s.png, s.info);
    height = png_get_image_height(s.png, s.info);
    if (png_get_channels(s.png, s.info) != 3 || png_get_bit_depth(s.png, s.info) != 8) {
        std::snprintf(s.message, sizeof s.message, "unsupported pixel format");
        return false;
    }
    return true;
}

bool readPixels(PngState& s, std::vector<png_byte>& bytes, png_uint_32 width, png_uint_32 height,
                int passes) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    const std::size_t stride = 3 * static_cast<std::size_t>(width);
    // Each pass runs over the same rows again, because libpng merges its new pixels into those of
    // earlier passes. The buffer must therefore keep its contents between passes.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(s.png, bytes.data() + y * stride, nullptr);
    // Reads on to the end of the PNG, so a file cut off after its last row fails too.
    png_read_end(s.png, nullptr);
    return true;
}

}  // namespace

// Rows go to out as they are made; the caller owns out, and decides what becomes of
// a file that was left incomplete.
PngResult writePng(const Surface& surface, std::FILE* out) {
    if (surface.isEmpty()) return {false, "the image is empty"};
    std::vector<png_byte> row;
    try {
        row.resize(3 * static_cast<std::size_t>(surface.width()));
    } catch (const std::bad_alloc&) {
        return {false, "out of memory"};
    }
    PngState s;
    s.file = out;
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &s, onError, onWarning);
    if (s.png != nullptr) s.info = png_create_info_struct(s.png);
    const bool ok = s.info != nullptr && writeRows(s, surface, row);
    if (s.png != nullptr) png_destroy_write_struct(&s.png, s.info != nullptr ? &s.info : nullptr);
    // An empty message means libpng never reported an error, so creating one of its structs
    // failed.
    if (!ok) return {false, s.message[0] ? s.message : "out of memory"};
    // The last bytes may still sit in the stdio buffer; a full disk can show up only at this
    // flush.
    if (std::fflush(out) != 0 || std::ferror(out)) return {false, std::strerror(errno)};
    return {true, {}};
}

PngResult readPng(const std::string& path, Surface& into) {
    PngState s;
    s.file = std::fopen(path.c_str(), "rb");
    if (s.file == nullptr)
        return {false, "cannot open " + quoted(path) + ": " + std::strerror(errno)};
    png_byte signature[8] = {};
    const bool whole = std::fread(signature, 1, sizeof signature, s.file) == sizeof signature;
    if (!whole && std::ferror(s.file)) {
        // Saved first, because fclose may change errno.
        const int error = errno;
        std::fclose(s.file);
        return {false, "cannot read " + quoted(path) + ": " + std::strerror(error)};
    }
    // A file shorter than 8 bytes counts as not being a PNG, just like one with a wrong signature.
    if (!whole || png_sig_cmp(signature, 0, sizeof signature) != 0) {
        std::fclose(s.file);
        return {false, quoted(path) + " is not a PNG file"};
    }
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, onError, onWarning);
    if (s.png != nullptr) s.info = png_create_info_struct(s.png);
    png_uint_32 width = 0, height = 0;
    int passes = 1;
    std::vector<png_byte> bytes;  // 8-bit RGB, row after row
    Surface image;
    std::string failure;
    if (s.info == nullptr) {
        failure = "out of memory";
    } else if (!readHeader(s, width, height, passes)) {
        failure = s.message[0] != '\0' ? s.message : "damaged header";
    } else if (width > 0x7FFFFFFF / 4 || height > 0x7FFFFFFF / 4) {
        // The limit of 536870911 a side keeps width and height, even times 4, within int for the
        // casts below.
        failure = "the image is too large";
    } else {
        try {
            bytes.resize(3 * static_cast<std::size_t>(width) * height);
            image = Surface(static_cast<int>(width), static_cast<int>(height));
        } catch (const std::bad_alloc&) {
            failure = "the image is too large";
        }
        if (failure.empty() && !readPixels(s, bytes, width, height, passes))
            failure = s.message[0] != '\0' ? s.message : "damaged image data";
    }
    // From the creation of the struct on, failures are collected in failure instead of returned,
    // so they pass through this one release.
    if (s.png != nullptr)
        png_destroy_read_struct(&s.png, s.info != nullptr ? &s.info : nullptr, nullptr);
    std::fclose(s.file);
    if (!failure.empty()) return {false, quoted(path) + " is not a readable PNG file: " + failure};

    const png_byte* p = bytes.data();
    for (int y = 0; y < image.height(); ++y) {
        ColorWord* row = image.scanline(y);
        for (int x = 0; x < image.width(); ++x, p += 3) row[x] = rgb(p[0], p[1], p[2]);
    }
    into = std::move(image);
    return {true, {}};
}

}  // namespace gdi
