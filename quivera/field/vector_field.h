#pragma once
// Glossary:
//   grid      - (ySteps+1) rows x (xSteps+1) columns of sample points over the domain
//               [xMin, xMax] x [yMin, yMax]; row 0 is y = yMin, column 0 is x = xMin.
//   magnitude - the length sqrt(vx^2 + vy^2) of the vector at a grid point.
//   level     - one of levelCount values that cut [minMagnitude, maxMagnitude] into
//               levelCount+1 bands of equal width.
//   band      - the index 0..levelCount of the magnitude interval a value falls in;
//               colors[band] is its colour, band 0 holding the smallest magnitudes.
//   visible   - whether a grid point shows its arrow (random thinning by probability).
//   colour    - a colour word 0x00BBGGRR (platform/gdi/color.h).
//
// The one field of the program: the parameters, the two formulas with their programs,
// and what is sampled from them. All reals are single precision.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/color.h"
#include "quivera/field/field_defaults.h"
#include "quivera/field/grid_array.h"
#include "quivera/field/random_source.h"
#include "quivera/formula/formula_node.h"

namespace quivera {

struct VectorSample {
    float vx;
    float vy;
};

// The nodes of a field of measured data (data_field.h); empty for a field of formulas.
struct DataNodes {
    std::vector<double> xs;  // the columns' x coordinates, increasing
    std::vector<double> ys;  // the rows' y coordinates, increasing
    std::string units;       // the coordinates' units ("degree", "metre"); may be empty
    std::string valueUnits;  // the components' unit ("m s-1"); may be empty
    std::string uSource;     // what each component was read from
    std::string vSource;
    std::string note;  // which pair was taken of several and how to choose; may be empty
    // What was asked for, as a saved field of data names it again: a file holding both
    // components, or the two sources; the band and the GRIB level.
    std::string file;
    std::string u;
    std::string v;
    int band = 1;
    std::string level;
    bool zoomed = false;  // the domain keeps only some of the nodes
};

// Data arrows keep at least this many pixels apart on screen unless told otherwise.
inline constexpr int kDefaultSpacing = 12;

// How the levels cut the magnitude range: into bands of equal width (the generated
// levels), evenly in log magnitude over the positive range, or with an equal share of
// the arrows in each band.
enum class BandRule { Linear, Log, Quantile };

// The band colours: the generated table, or a colour map sampled as the scalar programs
// sample theirs (n + 1 colours from t = 0 to 1).
enum class BandColours { Generated, Viridis, Cividis, Gray };

struct VectorField {
    VectorField() = default;
    VectorField(const VectorField&) = delete;
    VectorField& operator=(const VectorField&) = delete;

    float xMin = kDefaultXMin;             // a; xMin < xMax
    float xMax = kDefaultXMax;             // b
    float yMin = kDefaultYMin;             // c; yMin < yMax
    float yMax = kDefaultYMax;             // d
    std::int16_t xSteps = kDefaultXSteps;  // grid intervals along x (the dialog's M), >= 1
    std::int16_t ySteps = kDefaultYSteps;  // grid intervals along y (the dialog's N), >= 1
    float c0 = kDefaultC0;  // arrow length as a multiple of one cell's diagonal on screen
    std::int16_t levelCount = kDefaultLevelCount;  // n, 0..99
    std::vector<gdi::ColorWord> colors;            // levelCount+1 band colours, lowest first
    std::vector<float> levels;                     // levelCount level values, ascending
    GridArray<VectorSample> vectors;               // sampled (vx, vy) per grid point
    float arrowDx = kDefaultArrowDx;  // head length along the shaft, fraction of the arrow, 0..1
    float arrowDy = kDefaultArrowDy;  // head half width across the shaft, fraction, 0..1
    GridArray<float> magnitudes;      // per grid point
    GridArray<float> angles;          // atan2(vy, vx) per grid point, radians, 0 for a zero vector
    float minMagnitude = 0.0f;        // least finite magnitude over the visible points
    float maxMagnitude = 0.0f;        // greatest finite magnitude over the visible points
    bool hasFiniteMagnitude = true;   // some point counts for the range; false: no arrows
    float legendFraction = kDefaultLegendFraction;  // legend width / client width, 0..1
    float probability = kDefaultProbability;        // chance that a point shows its arrow, 0..1;
                                                    // also the value the visibility was drawn with
    GridArray<std::uint8_t> visible;                // 1 where the arrow is drawn
    std::string xFormula = kDefaultXFormula;        // at most kMaxFormulaLength characters
    std::string yFormula = kDefaultYFormula;
    FormulaProgram xProgram{};
    FormulaProgram yProgram{};
    std::int16_t xProgramLength = 0;
    std::int16_t yProgramLength = 0;
    FormulaVariables samplePoint{};  // the last point evaluated

    // A field of measured data: the vectors are the data's at its nodes, the domain the
    // nodes' extent; the formulas stay as they were, unused.
    DataNodes data;
    int spacing = kDefaultSpacing;

    // The levels' rule and range: with fixedRange the levels cut [rangeLow, rangeHigh]
    // instead of [minMagnitude, maxMagnitude], and magnitudes outside take the end bands.
    BandRule bandRule = BandRule::Linear;
    bool fixedRange = false;
    float rangeLow = 0.0f;
    float rangeHigh = 0.0f;
    BandColours bandColours =
        BandColours::Generated;  // least pixels between data arrows on screen; 0: every node
    bool isData() const { return !data.xs.empty(); }

    // The generator the thinning draws from: the program's one shared generator unless
    // a test gives the field its own.
    RandomSource* random = &sharedRandomSource();
};

}  // namespace quivera
