#pragma once

#include <string>

#include "platform/gdi/vector/vector_document.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

// The page as PDF through cairo's PDF surface: one point per pixel, paths with
// exact colours, images losslessly compressed with /Interpolate false, and text
// in DejaVu Sans embedded as a subset, its characters placed where the pixels
// place them and readable by text extraction.
namespace gdi::vector {

class PdfDocument : public VectorDocument {
public:
    PdfDocument(int width, int height);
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
    bool writeDocument(std::FILE* out, std::string& reason) override;

private:
    void paint(std::optional<ColorWord> fill, const std::optional<Stroke>& stroke);

    std::string bytes_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

}  // namespace gdi::vector
