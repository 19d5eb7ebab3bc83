#pragma once
// The outcome of an operation on the field: success, or the message that says why it
// was refused (the user interface shows it as it is).

#include <string>
#include <utility>

namespace quivera {

struct [[nodiscard]] FieldResult {
    bool ok = true;
    std::string message;

    static FieldResult success() { return {}; }
    static FieldResult failure(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace quivera
