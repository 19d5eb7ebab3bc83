#pragma once

#include <string>

#include "platform/gdi/vector/vector_document.h"

// The page as SVG 1.1 of our own making: one px per pixel, paths with exact
// colours, images as lossless PNG data marked pixelated and crisp-edged, and text
// as <text> elements in the DejaVu Sans family with each character placed where
// the pixels place it. Each element goes to the stream as soon as it is made
// (through a buffer of kSvgBufferBytes), so a page of any size takes no more
// memory than its largest element.
namespace gdi::vector {

inline constexpr std::size_t kSvgBufferBytes = 1 << 16;

class SvgDocument : public VectorDocument {
public:
    // Writes to out, which stays open.
    SvgDocument(int width, int height, std::FILE* out);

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
    // Writes the buffer out once it holds kSvgBufferBytes (always when all is
    // set); the head goes first.
    void emit(bool all = false);

    std::FILE* out_;
    bool headWritten_ = false;
    bool writeFailed_ = false;
    std::string body_;
    int clipCount_ = 0;
    std::string error_;
};

}  // namespace gdi::vector
