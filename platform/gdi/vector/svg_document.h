#pragma once

#include <string>

#include "platform/gdi/vector/vector_document.h"

// The page as SVG 1.1 of our own making: one px per pixel, paths with exact
// colours, images as lossless PNG data marked pixelated and crisp-edged, and text
// as <text> elements in the DejaVu Sans family with each character placed where
// the pixels place it.
namespace gdi::vector {

class SvgDocument : public VectorDocument {
public:
    SvgDocument(int width, int height);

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

    std::string body_;
    int clipCount_ = 0;
    std::string error_;
};

}  // namespace gdi::vector
