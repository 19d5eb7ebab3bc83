#pragma once
// The pseudo-random generator that thins the arrows. Its constants are those of the
// classic linear congruential rand of one C run-time, reproduced exactly whatever the
// local rand does, so the thinning pattern is the same in every run for the same
// sequence of operations. The program uses one generator, started at state 1 and
// never reseeded (sharedRandomSource).

#include <cstdint>

namespace quivera {

class RandomSource {
public:
    RandomSource() = default;
    // A generator that goes on from state, as one that has reached it would.
    explicit RandomSource(std::uint32_t state) : state_(state) {}

    // A number from 0 to 32767.
    int next() {
        state_ = state_ * 214013u + 2531011u;  // modulo 2^32
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }

    std::uint32_t state() const { return state_; }

private:
    std::uint32_t state_ = 1;
};

// The one generator of the running program, shared by every field and every call.
RandomSource& sharedRandomSource();

}  // namespace quivera
