/*
 * Steps sit on two stacks, newest at the back. undone and redone move one step across, so canUndo
 * or canRedo must hold first.
 */
#include "quivera/field/parameter_history.h"

#include <utility>

namespace quivera {

void ParameterHistory::record(std::string before, std::string after) {
    undo_.push_back({std::move(before), std::move(after)});
    redo_.clear();
}

void ParameterHistory::undone() {
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
}

void ParameterHistory::redone() {
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
}

void ParameterHistory::clear() {
    undo_.clear();
    redo_.clear();
}

}  // namespace quivera
