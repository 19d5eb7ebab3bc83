#include "tests/support/gui/menu_labels.h"

std::vector<wxString> menuLabels(const wxMenu& menu) {
    std::vector<wxString> labels;
    for (const wxMenuItem* item : menu.GetMenuItems())
        labels.push_back(item->IsSeparator() ? wxString("-") : item->GetItemLabel());
    return labels;
}

std::vector<int> toolOrder(const wxToolBar& tools) {
    std::vector<int> order;
    for (size_t i = 0; i < tools.GetToolsCount(); ++i) {
        const wxToolBarToolBase* t = tools.GetToolByPos(static_cast<int>(i));
        order.push_back(t->IsSeparator() ? 0 : t->GetId());
    }
    return order;
}
