#pragma once

#include <span>
#include <string>
#include <vector>

#include "isoline/view/isoline_panel.h"
#include "platform/base/readable_number.h"

// Glossary:
//   legend  the right panel: a column of n + 1 colour boxes, the highest colour at the top,
//           and each level's value ("%.2f") at the boundary between the two boxes it separates
//   step    the height of one box, a float: the usable height / (n + 1), or / (n + 2) when
//           the no-data swatch takes the lowest slot
//   swatch  the no-data colour's box below the others, labelled "no data", shown when the
//           document has holes

namespace isoline {

class CIsoline_Legend : public IIsoline_Panel {
public:
    // Takes the document's mesh, which must outlive it; only its presence matters. mesh may
    // be null.
    explicit CIsoline_Legend(const Mesh* mesh);

    // White, the boxes, and the labels when every one fits: no label wider than the panel
    // and step not below the text height. False without a mesh or a scale.
    bool Draw(gdi::Painter& painter, const gdi::Rect& rect) override;

    // Whether the no-data swatch is drawn (the document has holes).
    void SetNoDataSwatch(bool show) { noDataSwatch = show; }
    // The values' unit, written after every label ("26.10 °C"); empty for none.
    void SetValueUnits(const std::string& units) { valueUnits = units; }
    bool GetNoDataSwatch() const { return noDataSwatch; }

    static constexpr gdi::ColorWord kLabelColour = gdi::rgb(40, 0, 40);
    static constexpr const char* kNoDataLabel = "no data";

private:
    std::string withValueUnits(const std::string& text) const;

    bool noDataSwatch = false;
    std::string valueUnits;
};

// A level in the legend's own format, "%.2f".
inline constexpr int kLegendDecimals = 2;
std::string legendLabel(float level);

// The labels of ascending levels as the legend writes them: "%.2f" where those tell
// neighbours apart and fit, the fewest significant digits that do otherwise
// (base::levelLabels). A raster's round levels give their own decimals ("300", "2.5").
std::vector<std::string> labelTexts(std::span<const float> levels, const base::LabelFits& fits = {},
                                    int decimals = kLegendDecimals);

}  // namespace isoline
