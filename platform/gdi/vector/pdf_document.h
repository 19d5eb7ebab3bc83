#pragma once

#include <string>

#include "platform/gdi/vector/vector_document.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

// The page as PDF through cairo's PDF surface: one point per pixel, paths with
// exact colours, images losslessly compressed with /Interpolate false, and text
// in DejaVu Sans embedded as a subset, its characters placed where the pixels
// place them and readable by text extraction.
//
// cairo writes the file to the stream as it goes, but keeps every element of
// the page until the page ends (about 16 bytes a path point and a few hundred an
// element): a page of more than kMaxPdfPoints path points is refused instead of
// taking gigabytes.
namespace gdi::vector {

inline constexpr std::size_t kMaxPdfPoints = 20'000'000;

// The reason given for a page past limit points.
std::string tooManyPdfPointsText(std::size_t limit);

class PdfDocument : public VectorDocument {
public:
    // Writes to out, which stays open; a page past maxPoints is refused.
    PdfDocument(int width, int height, std::FILE* out, std::size_t maxPoints = kMaxPdfPoints);
    ~PdfDocument() override;

protected:
    void beginClip(const Rect& r) override;
    void endClip() override;
    void drawRect(double x, double y, double w, double h, ColorWord fill) override;
    void drawPath(const Path& path, std::optional<ColorWord> fill,
                  const std::optional<Stroke>& stroke) override;
    void drawEllipse(double cx, double cy, double rx, double ry, std::optional<ColorWord> fill,
                     const std::optional<Stroke>& stroke) override;
    void drawImage(int x, int y, const Surface& source, int sx, int sy, int w, int h) override;
    void drawText(const TextRun& run) override;
    bool writeDocument(std::string& reason) override;

private:
    void paint(std::optional<ColorWord> fill, const std::optional<Stroke>& stroke);
    // Counts n more points; false (and nothing more is drawn) past kMaxPdfPoints.
    bool takePoints(std::size_t n);

    // Where cairo's writes go; failed once a write has failed.
    struct Stream {
        std::FILE* out = nullptr;
        bool failed = false;
    };
    Stream stream_;
    std::size_t maxPoints_;
    std::size_t points_ = 0;
    bool tooMany_ = false;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

}  // namespace gdi::vector
