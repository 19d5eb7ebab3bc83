/*
 * Turns each drawn element into SVG text in a buffer that goes to the file whenever it has grown
 * large enough. The head is written in front of the first output, and clip groups stay open
 * between their begin and end calls. Drawing reports no errors itself: failed writes and images
 * that cannot be encoded are remembered, and writeDocument returns them after closing the root
 * element or instead of it.
 */
#include "platform/gdi/vector/svg_document.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/gdi/png_io.h"

namespace gdi::vector {

namespace {

// Shortest exact text of a coordinate, independent of the locale.
void appendNumber(std::string& out, double v) {
    // The shortest form of a double fits in 32 characters; 12.0 gives "12" and 0.1 gives "0.1". On
    // an error nothing is appended.
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    out.append(buffer.data(), ec == std::errc{} ? end : buffer.data());
}

std::string number(double v) {
    std::string s;
    appendNumber(s, v);
    return s;
}

std::string colour(ColorWord c) {
    // Exactly seven characters and the terminating zero. The colour word 0x000000FF gives
    // "#ff0000".
    std::array<char, 8> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "#%02x%02x%02x", redOf(c), greenOf(c), blueOf(c));
    return buffer.data();
}

// Works byte by byte. The bytes of a multi-byte UTF-8 character are 0x80 or more and pass
// unchanged; the unsigned cast keeps them from counting as control characters where char is
// signed.
void appendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                // Control characters are not allowed in XML 1.0; they have no ink anyway.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
                    out += ' ';
                } else {
                    out += c;
                }
        }
    }
}

std::string base64(const std::string& bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four digits for every three bytes, rounded up: 4 bytes reserve (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Three bytes form 24 bits, read as four 6-bit digits from the top: "abc" gives "YWJj".
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    // One or two bytes are left, padded to four characters: "a" gives "YQ==" and "ab" gives
    // "YWI=".
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// The block as PNG bytes; empty when it cannot be encoded.
std::string pngOf(const Surface& source, int sx, int sy, int w, int h) {
    // writePng takes a whole surface, so the block is copied out first. It must lie inside source,
    // as the rows are not clipped.
    Surface block(w, h);
    for (int y = 0; y < h; ++y) {
        const ColorWord* from = source.scanline(sy + y) + sx;
        std::copy(from, from + w, block.scanline(y));
    }
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* memory = open_memstream(&data, &size);
    if (memory == nullptr) return {};
    const bool ok = writePng(block, memory).ok;
    // The memory stream settles data and size when it is closed, so they are read only afterwards.
    // The buffer then belongs to the caller and is freed once copied.
    std::fclose(memory);
    std::string bytes = ok ? std::string(data, size) : std::string();
    std::free(data);
    return bytes;
}

}  // namespace

SvgDocument::SvgDocument(int width, int height, std::FILE* out)
    : VectorDocument(width, height), out_(out) {}

// Runs after each complete piece of markup and does nothing until the buffer reaches
// kSvgBufferBytes, unless all is set.
void SvgDocument::emit(bool all) {
    if (!all && body_.size() < kSvgBufferBytes) return;
    // The final call sets all, so even a page without elements gets its head.
    if (!headWritten_) {
        headWritten_ = true;
        const std::string w = number(width());
        const std::string h = number(height());
        const std::string head =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" "
            "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
            "version=\"1.1\" width=\"" +
            w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + ' ' + h + "\">\n";
        body_.insert(0, head);
    }
    // After a failure nothing more is written, but the buffer is still cleared so that it does not
    // keep growing.
    if (!writeFailed_ && std::fwrite(body_.data(), 1, body_.size(), out_) != body_.size())
        writeFailed_ = true;
    body_.clear();
}

// Appends attributes to a tag the caller has left open and closes afterwards. "none" has to be
// spelled out because SVG fills with black by default, whereas a missing stroke attribute already
// means no stroke.
void SvgDocument::paint(std::optional<ColorWord> fill, const std::optional<Stroke>& stroke) {
    body_ += " fill=\"";
    body_ += fill ? colour(*fill) : "none";
    body_ += '"';
    if (!stroke) return;
    body_ += " stroke=\"" + colour(stroke->color) + "\" stroke-width=\"" + number(stroke->width) +
             "\" stroke-linejoin=\"round\"";
    if (!stroke->dashes.empty()) {
        body_ += " stroke-dasharray=\"";
        for (std::size_t i = 0; i < stroke->dashes.size(); ++i) {
            if (i > 0) body_ += ' ';
            appendNumber(body_, stroke->dashes[i]);
        }
        body_ += '"';
    }
}

void SvgDocument::beginClip(const Rect& r) {
    // The counter makes each id unique in the file (c1, c2, ...), since the group finds its clip
    // by id. The group stays open until endClip, so unpaired calls would leave the XML malformed.
    std::string id = "c";
    id += std::to_string(++clipCount_);
    body_ += "<clipPath id=\"" + id + "\"><rect x=\"" + number(r.left) + "\" y=\"" + number(r.top) +
             "\" width=\"" + number(r.width()) + "\" height=\"" + number(r.height()) +
             "\"/></clipPath>\n<g clip-path=\"url(#" + id + ")\">\n";
    emit();
}

void SvgDocument::endClip() {
    body_ += "</g>\n";
    emit();
}

void SvgDocument::drawRect(double x, double y, double w, double h, ColorWord fill) {
    body_ += "<rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(w) +
             "\" height=\"" + number(h) + "\" fill=\"" + colour(fill) + "\"/>\n";
    emit();
}

void SvgDocument::drawPath(const Path& path, std::optional<ColorWord> fill,
                           const std::optional<Stroke>& stroke) {
    body_ += "<path d=\"";
    for (std::size_t s = 0; s < path.subpaths.size(); ++s) {
        // The command letters also separate the points: a closed triangle gives "M0 0L10 0L10 5Z".
        for (std::size_t i = path.first(s); i < path.last(s); ++i) {
            body_ += i == path.first(s) ? 'M' : 'L';
            appendNumber(body_, path.points[i].x);
            body_ += ' ';
            appendNumber(body_, path.points[i].y);
        }
        if (path.subpaths[s].closed) body_ += 'Z';
    }
    body_ += '"';
    // Nonzero is SVG's default rule, so only even-odd is written, and only where there is a fill
    // to use it.
    if (fill && path.evenOdd) body_ += " fill-rule=\"evenodd\"";
    paint(fill, stroke);
    body_ += "/>\n";
    emit();
}

void SvgDocument::drawEllipse(double cx, double cy, double rx, double ry,
                              std::optional<ColorWord> fill, const std::optional<Stroke>& stroke) {
    body_ += "<ellipse cx=\"" + number(cx) + "\" cy=\"" + number(cy) + "\" rx=\"" + number(rx) +
             "\" ry=\"" + number(ry) + '"';
    paint(fill, stroke);
    body_ += "/>\n";
    emit();
}

void SvgDocument::drawImage(int x, int y, const Surface& source, int sx, int sy, int w, int h) {
    const std::string png = pngOf(source, sx, sy, w, h);
    // The element is left out and drawing goes on, but the stored error makes writeDocument fail.
    // A later failure replaces the text.
    if (png.empty()) {
        error_ = "cannot encode an image of " + std::to_string(w) + " x " + std::to_string(h) +
                 " pixels";
        return;
    }
    // The style names image-rendering twice because a viewer keeps the last value it understands.
    body_ += "<image x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(w) +
             "\" height=\"" + number(h) +
             "\" preserveAspectRatio=\"none\" image-rendering=\"pixelated\" "
             "style=\"image-rendering:crisp-edges;image-rendering:pixelated\" "
             "xlink:href=\"data:image/png;base64,";
    body_ += base64(png);
    body_ += "\"/>\n";
    emit();
}

void SvgDocument::drawText(const TextRun& run) {
    body_ += "<text";
    // SVG's positive angles run clockwise, hence the minus signs. Rotation is about the run's
    // origin, so x and y below stay in unrotated coordinates.
    if (run.turned) {
        body_ +=
            " transform=\"rotate(-90 " + number(run.originX) + ' ' + number(run.originY) + ")\"";
    } else if (run.angle != 0) {
        body_ += " transform=\"rotate(" + number(-run.angle) + ' ' + number(run.originX) + ' ' +
                 number(run.originY) + ")\"";
    }
    body_ += " x=\"";
    // SVG hands out this list one position per character: origin 100 with offsets 0, 7 and 14
    // gives "100 107 114".
    for (std::size_t i = 0; i < run.offsets.size(); ++i) {
        if (i > 0) body_ += ' ';
        appendNumber(body_, run.originX + run.offsets[i]);
    }
    // Preserving spaces keeps runs of them from collapsing, which would shift later characters
    // against the x list. y is the baseline, not the top.
    body_ += "\" y=\"" + number(run.originY + run.baseline) + "\" font-family=\"" +
             std::string(kFontFamily) + "\" font-size=\"" + number(run.pixelSize) + "\" fill=\"" +
             colour(run.color) + "\" xml:space=\"preserve\">";
    appendEscaped(body_, run.text);
    body_ += "</text>\n";
    emit();
}

bool SvgDocument::writeDocument(std::string& reason) {
    // Tested before the closing tag; text sent out earlier stays in the file.
    if (!error_.empty()) {
        reason = error_;
        return false;
    }
    body_ += "</svg>\n";
    emit(true);
    // Flushing brings out errors still held in the stdio buffer, as out is not closed here.
    if (writeFailed_ || std::fflush(out_) != 0) {
        reason = "the file could not be written";
        return false;
    }
    return true;
}

}  // namespace gdi::vector
