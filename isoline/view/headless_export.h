#pragma once

#include <cstdio>
#include <string>

#include "isoline/contour/path_sink.h"
#include "isoline/view/command_line.h"
#include "isoline/view/isoline_isoview.h"
#include "isoline/view/isoline_view.h"

// The exports of the command line, made without a window: the picture of the client area as
// PNG, the isolines that the map panel draws as CSV rows `level_index,level,x0,y0,x1,y1` in
// drawing order and world coordinates ("%.9g"; the extra level has level_index n), and the
// status text of mouse moves.

namespace isoline {

// A PathSink that writes one row for each lineTo, from the current point to its point.
class CsvIsolineWriter : public PathSink {
public:
    explicit CsvIsolineWriter(std::FILE* out) : out(out) {}

    static void writeHeader(std::FILE* out);
    // The level that the following rows belong to.
    void setLevel(int index, float value) {
        levelIndex = index;
        level = value;
    }

    void moveTo(float x, float y) override;
    void lineTo(float x, float y) override;
    void beginExtraLevel() override {}

private:
    std::FILE* out;
    int levelIndex = 0;
    float level = 0.0f;
    float currentX = 0.0f;
    float currentY = 0.0f;
};

// The header, then the rows of what the panel's isolines layer draws: nothing more when there
// is no panel or its isolines are switched off.
void writeIsolines(const CIsoline_Isoview* panel, std::FILE* out);

// Carries out a parsed command line with outputs: claims every output, loads FILE, sets up
// the view, runs the actions and writes. Messages go to err as "isoline: reason"; returns the
// exit status (0, or 1 when FILE or an output cannot be used). Nothing is left behind on
// failure.
int runExport(const IsolineOptions& options, std::FILE* out, std::FILE* err);

// The same with step, a band of FILE already read, in the place of FILE's own load (a frame
// of --frames; the reduction's notice is then the caller's). Throws std::bad_alloc as it
// comes.
int exportWith(const IsolineOptions& options, const raster::RasterGrid* step, std::FILE* out,
               std::FILE* err);

// File > Export Picture: the picture of the client area as the window shows it, written to
// path, a new file, as PNG, SVG or PDF by the name's extension. Returns "" or why it failed
// (the name is in the text).
std::string writePictureFile(IsolineView& view, const std::string& path);

}  // namespace isoline
