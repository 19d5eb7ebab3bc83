#pragma once

#include <cstdio>
#include <span>
#include <string>

#include "isoline/contour/path_sink.h"
#include "isoline/model/mesh_document.h"
#include "isoline/ui/command_line.h"

// The scriptable export of the isolines: every line piece that the map would draw, as CSV
// rows `level_index,level,x0,y0,x1,y1` in drawing order and world coordinates ("%.9g"). The
// extra level has level_index n.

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

// Sets the mode on the document's mesh, applies the zooms in order, builds the colour scale's
// levels from the mesh as loaded (n = the document's level count) and writes the header and
// the rows. False with a reason when the document has no mesh or memory runs out.
bool writeIsolines(MeshDocument& document, const CommandLine& options, std::FILE* out,
                   std::string& reason);

// The whole export to a path ("-" is standard output). An existing file is never
// overwritten, and a file left incomplete by a write error is removed.
bool exportIsolines(MeshDocument& document, const CommandLine& options, std::string& reason);

}  // namespace isoline
