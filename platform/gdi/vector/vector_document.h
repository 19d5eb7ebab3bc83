#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/vector_sink.h"

// A page of vector drawing made from a recording Painter's primitives, 1 pixel
// = 1 unit (a point in PDF, a px in SVG), on a white page of the picture's size.
//
// Pixel rules become geometry like this: pixel (x, y) is the unit square from
// (x, y) to (x + 1, y + 1). A line of the 1-pixel pen runs through the pixel
// centres, 1 unit wide (never a hairline); the 2-pixel pen, whose stamp is the
// 2 x 2 square right and below, runs 1 unit further right and down, 2 units
// wide. A polygon's fill is its outline moved by half a pixel, since a pixel is
// filled when its corner point (x, y) lies inside. Connected lines of one pen
// make one path (a moveTo starts a new subpath of it); rows or columns of solid
// fills laid edge to edge (a colour strip) become one image, so no seam can show
// between them. Per-pixel images are embedded at their own resolution and marked
// never to be smoothed. Text stays text, each character at the pen position the
// pixels use.
//
// The page is written as it is drawn: what a format's writer keeps pending is
// at most kMaxPendingPoints points of one pen's lines, as many one-colour
// triangles, or as many fills of one strip, so the document's own memory does
// not grow with the picture (cairo's PDF surface holds its page until the end;
// PdfDocument bounds that).
namespace gdi::vector {

// The most points of pending lines (or triangles, or strip fills) held before
// they are handed to the format as one element.
inline constexpr std::size_t kMaxPendingPoints = 1 << 16;

struct PathPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const PathPoint&, const PathPoint&) = default;
};

// A path's points in one array (a big mesh's lines are many short subpaths); each
// subpath is the points from its start to the next subpath's start.
struct Subpath {
    std::size_t start = 0;
    bool closed = false;
};

struct Path {
    std::vector<PathPoint> points;
    std::vector<Subpath> subpaths;
    bool evenOdd = false;  // fill rule; non-zero otherwise

    void begin(PathPoint p, bool closed = false) {
        subpaths.push_back({points.size(), closed});
        points.push_back(p);
    }
    void add(PathPoint p) { points.push_back(p); }
    // The points of subpath i: [first, last).
    std::size_t first(std::size_t i) const { return subpaths[i].start; }
    std::size_t last(std::size_t i) const {
        return i + 1 < subpaths.size() ? subpaths[i + 1].start : points.size();
    }
};

struct Stroke {
    ColorWord color = kBlack;
    double width = 1;
    std::vector<double> dashes;  // on, off, ...; empty for solid
};

// One line of text: the characters (UTF-8), each character's pen position
// along the baseline from the origin, the baseline's distance below the origin
// in the unturned box, and whether the run turns 90 degrees counter-clockwise
// about the origin.
struct TextRun {
    std::string text;
    std::vector<double> offsets;  // one per code point
    double originX = 0;
    double originY = 0;
    double baseline = 0;
    int pixelSize = 0;
    bool turned = false;
    double angle = 0;  // any other turn, in degrees counter-clockwise about the origin
    ColorWord color = kBlack;
};

inline constexpr const char* kFontFamily = "DejaVu Sans";

class VectorDocument : public VectorSink {
public:
    VectorDocument(int width, int height);
    ~VectorDocument() override = default;
    VectorDocument(const VectorDocument&) = delete;
    VectorDocument& operator=(const VectorDocument&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    void fill(const Rect& r, ColorWord c, const Rect& clip) override;
    void line(Point from, Point to, bool restart, const PaintState& state) override;
    void rectangle(const Rect& r, const PaintState& state) override;
    void ellipse(const Rect& r, const PaintState& state) override;
    void polygon(std::span<const Point> vertices, const PaintState& state) override;
    void image(const Rect& to, const Surface& source, Point from) override;
    void text(Point at, std::string_view text, const PaintState& state) override;

    // Ends the page and writes what is left of the document to the stream it
    // was made with, which stays open. False with reason (without a file name)
    // when the document cannot be made or written.
    bool finish(std::string& reason);

protected:
    // What the formats implement. Clips nest one deep: endClip always follows beginClip.
    virtual void beginClip(const Rect& r) = 0;
    virtual void endClip() = 0;
    virtual void drawRect(double x, double y, double w, double h, ColorWord fill) = 0;
    virtual void drawPath(const Path& path, std::optional<ColorWord> fill,
                          const std::optional<Stroke>& stroke) = 0;
    virtual void drawEllipse(double cx, double cy, double rx, double ry,
                             std::optional<ColorWord> fill,
                             const std::optional<Stroke>& stroke) = 0;
    // The w x h block of source at (sx, sy), at (x, y), one unit per pixel.
    virtual void drawImage(int x, int y, const Surface& source, int sx, int sy, int w, int h) = 0;
    virtual void drawText(const TextRun& run) = 0;
    virtual bool writeDocument(std::string& reason) = 0;

private:
    struct PendingLines {
        Pen pen;
        bool opaqueGaps = false;
        ColorWord gapColor = kWhite;
        Rect clip;
        Path path;
        Point end;
        std::vector<Rect> dots;  // single rows of pixels in the pen's colour, stroked alike
    };
    struct PendingFill {
        Rect rect;
        ColorWord color;
    };
    // Triangles filled and outlined in one colour by the 1-pixel pen (an arrow's
    // head): with the lines of that colour pending beside them they make one
    // colour's drawing, whose order does not matter, so they join one path.
    struct PendingTriangles {
        ColorWord color;
        Rect clip;
        Path path;
    };

    // The white page under everything, drawn before the first primitive.
    void ensurePage();
    // Switches the clip to r (the whole page needs none); false when r is empty.
    bool useClip(const Rect& r);
    void flush();
    void flushLines();
    void flushFills();
    void flushTriangles();
    // Whether a primitive drawn with state leaves the pending triangles pending:
    // it is a line of their colour and clip.
    bool joinsTriangles(const PaintState& state) const;

    int width_;
    int height_;
    Rect clip_;
    std::optional<PendingLines> lines_;
    std::vector<PendingFill> fills_;
    std::optional<PendingTriangles> triangles_;
    Rect fillsClip_;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace gdi::vector
