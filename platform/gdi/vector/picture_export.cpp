/*
 * Picks the picture format from the output name and runs the drawing into the matching writer. For
 * PNG, writePicture takes the painter's finished pixels; for the other formats it wraps the
 * painter so that it records into a document made by writeVectorPicture. Both paths report through
 * the same result type.
 */
#include "platform/gdi/vector/picture_export.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <new>

#include "platform/gdi/vector/pdf_document.h"
#include "platform/gdi/vector/svg_document.h"

namespace gdi {

namespace {

bool endsWithNoCase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    // The size check above keeps this start inside the string. The casts matter because tolower is
    // undefined for negative char values.
    return std::equal(suffix.begin(), suffix.end(), s.end() - static_cast<long>(suffix.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

}  // namespace

std::optional<PictureFormat> pictureFormatOf(std::string_view path) {
    if (path == "-" || endsWithNoCase(path, ".png")) return PictureFormat::Png;
    if (endsWithNoCase(path, ".svg")) return PictureFormat::Svg;
    if (endsWithNoCase(path, ".pdf")) return PictureFormat::Pdf;
    return std::nullopt;
}

std::string unknownPictureFormatText(std::string_view path) {
    std::string text = "'";
    text += path;
    text += "': the picture is written as PNG, SVG or PDF (.png, .svg, .pdf)";
    return text;
}

PngResult writeVectorPicture(PictureFormat format, Size size,
                             const std::function<void(VectorSink&)>& draw, std::FILE* out) {
    try {
        std::unique_ptr<vector::VectorDocument> document;
        // Any format other than Pdf becomes SVG here, so writePicture has to branch off Png
        // beforehand.
        if (format == PictureFormat::Pdf) {
            document = std::make_unique<vector::PdfDocument>(size.width, size.height, out);
        } else {
            document = std::make_unique<vector::SvgDocument>(size.width, size.height, out);
        }
        draw(*document);
        PngResult result;
        // Must follow the whole drawing. The document is destroyed on return, while out is still
        // open.
        result.ok = document->finish(result.reason);
        return result;
    } catch (const std::bad_alloc&) {
        // Covers creating, drawing and finishing alike; part of the file may already be written.
        return {false, "not enough memory for the picture"};
    }
}

PngResult writePicture(PictureFormat format, Size size, const PicturePainter& paint,
                       std::FILE* out) {
    if (format != PictureFormat::Png)
        return writeVectorPicture(
            format, size, [&](VectorSink& sink) { paint(&sink); }, out);
    // The surface is only read here and never freed.
    const Surface* pixels = paint(nullptr);
    if (pixels == nullptr) return {false, "not enough memory for the picture"};
    return writePng(*pixels, out);
}

}  // namespace gdi
