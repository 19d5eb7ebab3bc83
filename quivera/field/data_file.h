#pragma once
// The file that File > Save writes for a field of data: the sources it was read from and
// every parameter of its picture, so that Open reads the same field back from the same
// data. Plain text, one item a line, the marker first:
//
//   quivera-data 1
//   file PATH               a file holding both components, or
//   u SOURCE                the x component's source and
//   v SOURCE                the y component's (each the rest of its line, as it is)
//   band K                  the band of both, from 1
//   level L                 a GRIB file's level (only when one was chosen)
//   spacing PX              least pixels between arrows, 0 to 1000
//   domain A B C D          the window zoomed into (only when zoomed)
//   c0 C0                   arrow length in cell diagonals, greater than 0, at most 3
//   arrow-head DX DY        each 0 to 1
//   legend-width W          percent of the client width, 0 to 100
//   levels N                0 to 99, then N + 1 lines "colour R G B", lowest band first
//   bands RULE              linear, log or quantile (only when not linear)
//   range A B               the fixed range the bands cut, 0 <= A < B (only when fixed)
//   colour-map NAME         viridis, cividis or gray (only when the colours are a map's)
//   end
//
// Sources are written as absolute paths (a NETCDF:"PATH":NAME keeps its form, with an
// absolute PATH), so the file may be moved away from the data.

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/color.h"
#include "quivera/field/data_field.h"
#include "quivera/field/field_result.h"
#include "quivera/field/vector_field.h"

namespace quivera {

inline constexpr const char* kDataFileMarker = "quivera-data";
inline constexpr int kDataFileVersion = 1;

struct DataFileContents {
    DataRequest request;
    int spacing = kDefaultSpacing;
    std::optional<std::array<float, 4>> domain;
    float c0 = 0.0f;
    float arrowDx = 0.0f;
    float arrowDy = 0.0f;
    double legendWidth = 0.0;
    int levelCount = 0;
    std::vector<gdi::ColorWord> colors;
    BandRule bandRule = BandRule::Linear;
    std::optional<std::pair<float, float>> range;
    BandColours bandColours = BandColours::Generated;
};

// The file of a field of data (field.isData()), ending with a line break.
std::string dataFileText(const VectorField& field);

// Whether text (a file's beginning) is such a file: its first line is the marker.
bool isDataFileText(const std::string& text);

// Reads such a file's text; "bad file format" with the detail "line 3: ..." for the first
// line that is missing, unknown or out of range.
FieldResult parseDataFile(const std::string& text, DataFileContents& contents);

// A source as a saved file names it: an existing local path made absolute, the path inside
// NETCDF:"PATH":NAME (and the other drivers' DRIVER:"PATH":NAME) too; anything else as it is.
std::string absoluteSource(const std::string& source);

}  // namespace quivera
