// Feeds the fourteen texts of Quivera's parameters dialog, taken from the input, through
// the door the dialog's OK, the command line and a field file's parameters section share:
// readParameterTexts, checkParameters and applyParameters, on a field set up as the
// program starts (with a generator of its own, so a run repeats).
//
// Input: the first byte says which formulas count as edited (bit 0: X, bit 1: Y); the
// rest is the texts in the dialog's order, one per line (X function, Y function, a, b, c,
// d, N, M, n, legend width, C0, dx, dy, probability). Texts the input does not reach keep
// what the dialog shows for the field.
//
// Then:
//   - a refusal must come with a message, from applyParameters too, the field unchanged;
//   - an accepted set must be applied, leaving a consistent field that holds the values;
//   - the applied field, saved as a field file and read back into a fresh field, must give
//     the same parameters, colours and samples.
// Grids larger than a small cap are checked but not applied, so no run allocates much.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "quivera/field/field_file.h"
#include "quivera/field/field_file_writer.h"
#include "quivera/field/field_setup.h"
#include "quivera/field/levels.h"
#include "quivera/field/parameters.h"
#include "quivera/field/random_source.h"

namespace {

constexpr int kMaxGridSteps = 40;

using Texts = quivera::ParameterTexts;
constexpr std::string Texts::*kEdits[] = {
    &Texts::xFunction, &Texts::yFunction, &Texts::xMin,    &Texts::xMax,        &Texts::yMin,
    &Texts::yMax,      &Texts::ySteps,    &Texts::xSteps,  &Texts::levelCount,  &Texts::legendWidth,
    &Texts::c0,        &Texts::arrowDx,   &Texts::arrowDy, &Texts::probability,
};
static_assert(std::size(kEdits) == 14);

[[noreturn]] void fail(const char* rule) {
    std::fprintf(stderr, "parameter rule broken: %s\n", rule);
    std::abort();
}

bool sameFloat(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool sameGrid(const quivera::GridArray<float>& a, const quivera::GridArray<float>& b) {
    if (a.rows() != b.rows() || a.columns() != b.columns()) return false;
    for (int i = 0; i < a.rows(); ++i) {
        for (int j = 0; j < a.columns(); ++j) {
            if (!sameFloat(a[i][j], b[i][j])) return false;
        }
    }
    return true;
}

// Everything OK may change, compared bit for bit (NaN equal to NaN).
bool sameField(const quivera::VectorField& a, const quivera::VectorField& b) {
    return a.xFormula == b.xFormula && a.yFormula == b.yFormula && a.xMin == b.xMin &&
           a.xMax == b.xMax && a.yMin == b.yMin && a.yMax == b.yMax && a.xSteps == b.xSteps &&
           a.ySteps == b.ySteps && a.c0 == b.c0 && a.levelCount == b.levelCount &&
           a.colors == b.colors && a.arrowDx == b.arrowDx && a.arrowDy == b.arrowDy &&
           a.legendFraction == b.legendFraction && a.probability == b.probability &&
           sameGrid(a.magnitudes, b.magnitudes) && sameGrid(a.angles, b.angles) &&
           sameFloat(a.minMagnitude, b.minMagnitude) && sameFloat(a.maxMagnitude, b.maxMagnitude) &&
           a.levels.size() == b.levels.size() &&
           std::equal(a.levels.begin(), a.levels.end(), b.levels.begin(), sameFloat) &&
           a.visible.rows() == b.visible.rows() && a.visible.columns() == b.visible.columns();
}

// What every sampled field holds: arrays of the grid's size, levelCount levels ascending
// within the magnitude range, levelCount + 1 colours, and a band for every magnitude.
void checkField(const quivera::VectorField& f) {
    const int rows = f.ySteps + 1;
    const int columns = f.xSteps + 1;
    if (f.xSteps < 1 || f.ySteps < 1) fail("grid counts");
    for (const auto& shape : {std::pair(f.vectors.rows(), f.vectors.columns()),
                              std::pair(f.magnitudes.rows(), f.magnitudes.columns()),
                              std::pair(f.angles.rows(), f.angles.columns()),
                              std::pair(f.visible.rows(), f.visible.columns())}) {
        if (shape != std::pair(rows, columns)) fail("array shape");
    }
    if (f.levelCount < 0 || f.levelCount > quivera::kMaxLevelCount ||
        static_cast<int>(f.levels.size()) != f.levelCount ||
        static_cast<int>(f.colors.size()) != f.levelCount + 1) {
        fail("level and colour counts");
    }
    if (std::isfinite(f.minMagnitude) && std::isfinite(f.maxMagnitude) &&
        f.minMagnitude <= f.maxMagnitude) {
        for (int k = 0; k < f.levelCount; ++k) {
            if (!(f.levels[k] >= f.minMagnitude && f.levels[k] <= f.maxMagnitude)) {
                fail("a level outside the magnitude range");
            }
            if (k > 0 && !(f.levels[k - 1] <= f.levels[k])) fail("levels not ascending");
        }
    }
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const int band = quivera::bandOf(f, f.magnitudes[i][j]);
            if (band < 0 || band > f.levelCount) fail("a magnitude without a band");
        }
    }
}

void checkHolds(const quivera::VectorField& f, const quivera::ParameterValues& v) {
    if (f.xMin != v.xMin || f.xMax != v.xMax || f.yMin != v.yMin || f.yMax != v.yMax ||
        f.xSteps != v.xSteps || f.ySteps != v.ySteps || f.c0 != v.c0 || f.arrowDx != v.arrowDx ||
        f.arrowDy != v.arrowDy || f.levelCount != v.levelCount ||
        f.legendFraction != quivera::legendFractionOf(v.legendWidth)) {
        fail("the field does not hold the values applied");
    }
    if ((v.xEdited && f.xFormula != v.xFunction) || (v.yEdited && f.yFormula != v.yFunction)) {
        fail("the field does not hold the formulas applied");
    }
}

// Save, then open into a field as the program starts: the same field must come back.
void checkSavedFile(const quivera::VectorField& field) {
    std::string text = quivera::fieldFileText(field);
    quivera::RandomSource random;
    quivera::VectorField opened;
    opened.random = &random;
    if (!quivera::initializeField(opened).ok) std::abort();
    std::FILE* file = fmemopen(text.data(), text.size(), "r");
    if (file == nullptr) std::abort();
    const quivera::FieldResult read = quivera::readFieldFile(opened, file);
    std::fclose(file);
    if (!read.ok) {
        std::fprintf(stderr, "%s\n%s: %s\n", text.c_str(), read.message.c_str(),
                     read.detail.c_str());
        fail("a saved field file does not read back");
    }
    checkField(opened);
    const bool same =
        opened.xFormula == field.xFormula && opened.yFormula == field.yFormula &&
        opened.xMin == field.xMin && opened.xMax == field.xMax && opened.yMin == field.yMin &&
        opened.yMax == field.yMax && opened.xSteps == field.xSteps &&
        opened.ySteps == field.ySteps && opened.c0 == field.c0 &&
        opened.levelCount == field.levelCount && opened.colors == field.colors &&
        opened.arrowDx == field.arrowDx && opened.arrowDy == field.arrowDy &&
        opened.legendFraction == field.legendFraction && opened.probability == field.probability &&
        sameGrid(opened.magnitudes, field.magnitudes) && sameGrid(opened.angles, field.angles);
    if (!same) {
        std::fprintf(stderr, "%s\n", text.c_str());
        fail("a saved field file reads back as another field");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    quivera::RandomSource random;
    quivera::VectorField field;
    field.random = &random;
    if (!quivera::initializeField(field).ok) std::abort();

    const bool xEdited = (data[0] & 1) != 0;
    const bool yEdited = (data[0] & 2) != 0;
    Texts texts = quivera::parameterTextsOf(field);
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (std::string Texts::*edit : kEdits) {
        if (rest.empty()) break;
        const std::size_t end = rest.find('\n');
        texts.*edit = std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }

    const quivera::ParameterValues values = quivera::readParameterTexts(texts, xEdited, yEdited);
    quivera::CheckedFormulas formulas;
    const quivera::FieldResult checked = quivera::checkParameters(values, formulas);
    if (!checked.ok) {
        if (checked.message.empty()) fail("a refusal without a message");
        quivera::RandomSource otherRandom;
        quivera::VectorField before;
        before.random = &otherRandom;
        if (!quivera::initializeField(before).ok) std::abort();
        const quivera::FieldResult applied = quivera::applyParameters(field, values);
        if (applied.ok || applied.message != checked.message) {
            fail("applyParameters and checkParameters disagree");
        }
        if (!sameField(field, before)) fail("a refusal changed the field");
        return 0;
    }
    if (values.xSteps > kMaxGridSteps || values.ySteps > kMaxGridSteps) return 0;
    const quivera::FieldResult applied = quivera::applyParameters(field, values);
    if (!applied.ok) {
        std::fprintf(stderr, "%s\n", applied.message.c_str());
        fail("checked values not applied");
    }
    checkField(field);
    checkHolds(field, values);
    checkSavedFile(field);
    return 0;
}
