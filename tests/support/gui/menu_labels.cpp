#include "tests/support/gui/menu_labels.h"

std::vector<wxString> menuLabels(const wxMenu& menu) {
    std::vector<wxString> labels;
    for (const wxMenuItem* item : menu.GetMenuItems())
        labels.push_back(item->IsSeparator() ? wxString("-") : item->GetItemLabel());
    return labels;
}
