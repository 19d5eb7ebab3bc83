#pragma once
// The outcome of an operation on the field: success, or the message that says why it
// was refused (the user interface shows it as it is), with the details of a malformed
// file below it.

#include <optional>
#include <string>
#include <utility>

namespace quivera {

enum class ParameterEdit;  // the dialog's edits (parameter_preview.h)

struct [[nodiscard]] FieldResult {
    bool ok = true;
    std::string message;
    // For a malformed file, where and what: "line 2: ..."; for a bad formula, why and
    // where, with the formula and a caret line below it; else empty.
    std::string detail;
    // For a refused parameter, the dialog's edit that holds it (the first of two that share
    // a message); else nothing.
    std::optional<ParameterEdit> edit;

    static FieldResult success() { return {}; }
    static FieldResult failure(std::string why, std::string where = {}) {
        return {false, std::move(why), std::move(where), std::nullopt};
    }
    // The refusal of the value in edit.
    static FieldResult refused(ParameterEdit edit, std::string why, std::string where = {}) {
        return {false, std::move(why), std::move(where), edit};
    }
    explicit operator bool() const { return ok; }
};

}  // namespace quivera
