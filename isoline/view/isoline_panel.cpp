#include "isoline/view/isoline_panel.h"

namespace isoline {

void IIsoline_Panel::SetScale(int n, std::span<const gdi::ColorWord> colours_,
                              std::span<const float> levels_) {
    const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
    levelCount = n;
    // Arrays shorter than n promises count as missing: nothing reads past them.
    scaleSet = levels_.size() >= count && colours_.size() >= count + 1;
    levels.assign(levels_.begin(), levels_.begin() + (scaleSet ? count : 0));
    colours.assign(colours_.begin(), colours_.begin() + (scaleSet ? count + 1 : 0));
}

}  // namespace isoline
