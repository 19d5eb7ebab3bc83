#pragma once
// Undo and redo of parameter changes. A step is what one session of the parameters
// dialog left in the field (its OK, or previews left in place when it was closed), kept
// as the field file text of the parameters before and after: small whatever the grid,
// and read back exactly. The samples are not kept: a step taken back samples again,
// and a thinning below probability 1 draws anew, as reading the file would.

#include <string>
#include <vector>

namespace quivera {

class ParameterHistory {
public:
    // A session changed the parameters from before to after: one step, and whatever
    // could be redone is gone.
    void record(std::string before, std::string after);
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // The parameters to go back (forward) to; the step moves to the other side once the
    // caller has taken them (done).
    const std::string& undoTarget() const { return undo_.back().before; }
    const std::string& redoTarget() const { return redo_.back().after; }
    void undone();
    void redone();
    void clear();

private:
    struct Step {
        std::string before;
        std::string after;
    };
    std::vector<Step> undo_;
    std::vector<Step> redo_;
};

}  // namespace quivera
