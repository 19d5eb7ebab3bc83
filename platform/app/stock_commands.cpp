/*
 * Filters the stock key table by command id, so a command with two keys, like Undo, yields both.
 */
#include "platform/app/stock_commands.h"

#include <algorithm>

namespace app {

std::vector<Accelerator> stockAccelerators(std::initializer_list<int> ids) {
    std::vector<Accelerator> keys;
    for (const Accelerator& key : kStockAccelerators) {
        if (std::find(ids.begin(), ids.end(), key.id) != ids.end()) keys.push_back(key);
    }
    return keys;
}

}  // namespace app
