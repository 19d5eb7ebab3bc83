/*
 * Sends each drawn element straight to a cairo PDF surface, whose stream callback passes the bytes
 * to the caller's file. Every drawing call first charges its cost against a point budget; once
 * that is exceeded, later elements are skipped and writeDocument refuses the page. The drawing
 * methods share one cairo context, so each leaves its path empty and undoes its transformations
 * before it returns. writeDocument finishes the surface before it looks for errors.
 */
#include "platform/gdi/vector/pdf_document.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdint>
#include <numbers>

#include "platform/gdi/utf8.h"

namespace gdi::vector {

namespace {

// What an element costs cairo until the page ends besides its points, in points.
constexpr std::size_t kElementPoints = 32;

// The stream callback: the file as cairo makes it.
template <typename Stream>
cairo_status_t writeBytes(void* closure, const unsigned char* data, unsigned int length) {
    // Once a write has failed, later calls fail without touching the file, so nothing lands after
    // a gap. The flag also lets writeDocument tell a file error from one of cairo's own.
    auto* stream = static_cast<Stream*>(closure);
    if (stream->failed || std::fwrite(data, 1, length, stream->out) != length) {
        stream->failed = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

void setColour(cairo_t* cr, ColorWord c) {
    cairo_set_source_rgb(cr, redOf(c) / 255.0, greenOf(c) / 255.0, blueOf(c) / 255.0);
}

}  // namespace

std::string tooManyPdfPointsText(std::size_t limit) {
    // 20'000'000 reads "20 million" and 1'500'000 reads "1500000"; zero is a multiple too, so the
    // second test keeps it as "0".
    const std::string figure = limit % 1'000'000 == 0 && limit > 0
                                   ? std::to_string(limit / 1'000'000) + " million"
                                   : std::to_string(limit);
    return "the picture has more than " + figure +
           " points of lines and shapes for one PDF page: write it as SVG or PNG";
}

PdfDocument::PdfDocument(int width, int height, std::FILE* out, std::size_t maxPoints)
    : VectorDocument(width, height), maxPoints_(maxPoints) {
    stream_.out = out;
    // cairo keeps the address of stream_ and may call back until the surface is destroyed, so out
    // is set first and this object must stay where it is. A side below 1 becomes 1 point.
    surface_ = cairo_pdf_surface_create_for_stream(writeBytes<Stream>, &stream_, std::max(width, 1),
                                                   std::max(height, 1));
    cr_ = cairo_create(surface_);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
}

PdfDocument::~PdfDocument() {
    // If writeDocument did not finish the surface, destroying it does, which can still write
    // through stream_. The caller's file must therefore be open until here.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Works on the context's current path. The fill comes first so that the stroke lies over it, the
// preserve calls keep the path for the next step, and the path is dropped at the end so that it
// cannot join the next element.
void PdfDocument::paint(std::optional<ColorWord> fill, const std::optional<Stroke>& stroke) {
    if (fill) {
        setColour(cr_, *fill);
        cairo_fill_preserve(cr_);
    }
    if (stroke) {
        setColour(cr_, stroke->color);
        cairo_set_line_width(cr_, stroke->width);
        // An empty dash list passes a count of 0, which turns off the dashes of an earlier stroke.
        cairo_set_dash(cr_, stroke->dashes.data(), static_cast<int>(stroke->dashes.size()), 0);
        cairo_stroke_preserve(cr_);
    }
    cairo_new_path(cr_);
}

// A cairo clip can only shrink, so the saved state is what lets endClip widen it again. Calls must
// pair up; nested clips intersect.
void PdfDocument::beginClip(const Rect& r) {
    cairo_save(cr_);
    cairo_rectangle(cr_, r.left, r.top, r.width(), r.height());
    cairo_clip(cr_);
}

void PdfDocument::endClip() {
    cairo_restore(cr_);
}

void PdfDocument::drawRect(double x, double y, double w, double h, ColorWord fill) {
    if (!takePoints(kElementPoints)) return;
    cairo_rectangle(cr_, x, y, w, h);
    setColour(cr_, fill);
    // Uses whichever fill rule the last path left, which makes no difference for a single
    // rectangle, and clears the path.
    cairo_fill(cr_);
}

bool PdfDocument::takePoints(std::size_t n) {
    // With a limit of 100, rectangles at 32 points each bring the total to 32, 64 and 96; the
    // fourth makes 128 and is refused. A total equal to the limit still passes, and the flag is
    // never reset.
    points_ += n;
    if (points_ > maxPoints_) tooMany_ = true;
    return !tooMany_;
}

void PdfDocument::drawPath(const Path& path, std::optional<ColorWord> fill,
                           const std::optional<Stroke>& stroke) {
    // Charged before any path is built, so a refused element leaves nothing behind in the context.
    if (!takePoints(kElementPoints + path.points.size())) return;
    for (std::size_t s = 0; s < path.subpaths.size(); ++s) {
        // Subpaths are half-open ranges of the shared point list. The first point is read
        // unconditionally, so a subpath needs at least one.
        const std::size_t first = path.first(s);
        cairo_move_to(cr_, path.points[first].x, path.points[first].y);
        for (std::size_t i = first + 1; i < path.last(s); ++i)
            cairo_line_to(cr_, path.points[i].x, path.points[i].y);
        if (path.subpaths[s].closed) cairo_close_path(cr_);
    }
    // The rule persists in the context, so it is set for every path. A square inside another of
    // the same direction is a hole under even-odd but filled under winding.
    cairo_set_fill_rule(cr_, path.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    paint(fill, stroke);
}

void PdfDocument::drawEllipse(double cx, double cy, double rx, double ry,
                              std::optional<ColorWord> fill, const std::optional<Stroke>& stroke) {
    if (!takePoints(kElementPoints)) return;
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    // Without a current point the arc starts cleanly instead of with a line from an earlier
    // position.
    cairo_new_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr_);
    // Restoring resets the matrix but keeps the path. Stroked while still scaled by rx 20 and ry
    // 10, a pen of width 2 would be 40 wide across and 20 high.
    cairo_restore(cr_);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    paint(fill, stroke);
}

// Four pixels count as one point: a 200 x 100 block costs 5000 + 32. The block must lie inside
// source, because its rows are read without clipping.
void PdfDocument::drawImage(int x, int y, const Surface& source, int sx, int sy, int w, int h) {
    // cairo keeps the image's 4 bytes a pixel until the page ends.
    if (!takePoints(kElementPoints + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) / 4))
        return;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return;
    }
    // Direct access to the pixels has to stand between this flush and the mark_dirty call below,
    // or cairo may work from stale contents.
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int row = 0; row < h; ++row) {
        // The stride is in bytes, so the row is found on the byte pointer before the cast.
        auto* out =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        const ColorWord* in = source.scanline(sy + row) + sx;
        for (int col = 0; col < w; ++col) {
            const ColorWord c = in[col];
            // Red moves from the low byte to bits 16 to 23: 0x000000FF becomes 0x00FF0000.
            out[col] = (static_cast<std::uint32_t>(redOf(c)) << 16) |
                       (static_cast<std::uint32_t>(greenOf(c)) << 8) |
                       static_cast<std::uint32_t>(blueOf(c));
        }
    }
    cairo_surface_mark_dirty(image);
    // Painted whole at its own place, the image becomes one image object drawn in
    // its unit square; nearest-neighbour sampling is what the PDF surface writes
    // as /Interpolate false.
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_set_source_surface(cr_, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
    cairo_paint(cr_);
    cairo_restore(cr_);
    // Gives up this function's reference only; cairo holds on to what the page needs.
    cairo_surface_destroy(image);
}

void PdfDocument::drawText(const TextRun& run) {
    if (!takePoints(kElementPoints + run.offsets.size())) return;
    cairo_save(cr_);
    cairo_select_font_face(cr_, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, run.pixelSize);
    // Moving before turning makes the origin the centre of rotation. With y pointing down, cairo's
    // positive angles run clockwise, so the minus signs turn the text counterclockwise.
    cairo_translate(cr_, run.originX, run.originY);
    if (run.turned) cairo_rotate(cr_, -std::numbers::pi / 2);
    if (run.angle != 0) cairo_rotate(cr_, -run.angle * std::numbers::pi / 180);
    // Null pointers ask cairo to allocate both arrays; its free functions below accept null, so
    // the failure path needs no case of its own.
    cairo_glyph_t* glyphs = nullptr;
    int glyphCount = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int clusterCount = 0;
    cairo_text_cluster_flags_t flags{};
    // The clusters tie glyphs back to their UTF-8 bytes, which is what keeps the text extractable.
    const cairo_status_t status = cairo_scaled_font_text_to_glyphs(
        cairo_get_scaled_font(cr_), 0, run.baseline, run.text.data(),
        static_cast<int>(run.text.size()), &glyphs, &glyphCount, &clusters, &clusterCount, &flags);
    if (status == CAIRO_STATUS_SUCCESS) {
        // One glyph per character: each goes where the pixels put it.
        if (static_cast<std::size_t>(glyphCount) == run.offsets.size()) {
            // Only x changes, y stays on the baseline. If the counts differ, cairo's own spacing
            // remains.
            for (int i = 0; i < glyphCount; ++i)
                glyphs[i].x = run.offsets[static_cast<std::size_t>(i)];
        }
        setColour(cr_, run.color);
        cairo_show_text_glyphs(cr_, run.text.data(), static_cast<int>(run.text.size()), glyphs,
                               glyphCount, clusters, clusterCount, flags);
    }
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
    cairo_restore(cr_);
}

bool PdfDocument::writeDocument(std::string& reason) {
    if (tooMany_) {
        reason = tooManyPdfPointsText(maxPoints_);
        return false;
    }
    // Finishing makes cairo write the rest of the file, so both the status and the failed flag are
    // final only after it.
    cairo_surface_finish(surface_);
    const cairo_status_t status = cairo_surface_status(surface_);
    // A failed write also shows up in cairo's status, so it is tested first to give the plainer
    // reason. The flush brings out errors still waiting in the stdio buffer.
    if (stream_.failed || std::fflush(stream_.out) != 0) {
        reason = "the file could not be written";
        return false;
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        reason = std::string("cannot make the PDF: ") + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace gdi::vector
