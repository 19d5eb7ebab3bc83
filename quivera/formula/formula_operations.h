#pragma once
// The arithmetic of one node, shared by the point evaluator and the row evaluator so
// that both give the same bits. Every operation widens its single-precision operands
// to double, computes there and rounds the result once to single precision. The
// functions are the C library's double versions on purpose: the float versions
// (sinf, expf, ...) differ from them in the last bit at many arguments.

#include <cmath>
#include <cstdint>
#include <limits>

#include "quivera/formula/formula_vocabulary.h"

namespace quivera {

// v rounded once to single precision; every NaN becomes the same quiet NaN.
inline float toSingle(double v) {
    const float f = static_cast<float>(v);
    return f == f ? f : std::numeric_limits<float>::quiet_NaN();
}

inline float addValues(float l, float r) {
    return toSingle(double{l} + double{r});
}
inline float subtractValues(float l, float r) {
    return toSingle(double{l} - double{r});
}
inline float multiplyValues(float l, float r) {
    return toSingle(double{l} * double{r});
}
inline float divideValues(float l, float r) {
    return toSingle(double{l} / double{r});
}
inline float powerValues(float l, float r) {
    return toSingle(std::pow(double{l}, double{r}));
}

inline float expValue(float v) {
    return toSingle(std::exp(double{v}));
}
inline float sinValue(float v) {
    return toSingle(std::sin(double{v}));
}
inline float cosValue(float v) {
    return toSingle(std::cos(double{v}));
}
inline float tgValue(float v) {
    return toSingle(std::tan(double{v}));
}
inline float arctgValue(float v) {
    return toSingle(std::atan(double{v}));
}
inline float lnValue(float v) {
    return toSingle(std::log(double{v}));
}
inline float absValue(float v) {
    return toSingle(std::fabs(double{v}));
}

// Codes outside the tables never reach these: programs are checked first
// (programStackDepth).
inline float applyOperator(std::uint8_t code, float l, float r) {
    switch (code) {
        case OperatorPlus:
            return addValues(l, r);
        case OperatorMinus:
            return subtractValues(l, r);
        case OperatorTimes:
            return multiplyValues(l, r);
        case OperatorDivide:
            return divideValues(l, r);
        default:
            return powerValues(l, r);
    }
}

inline float applyFunction(std::uint8_t code, float v) {
    switch (code) {
        case FunctionExp:
            return expValue(v);
        case FunctionSin:
            return sinValue(v);
        case FunctionCos:
            return cosValue(v);
        case FunctionTg:
            return tgValue(v);
        case FunctionArctg:
            return arctgValue(v);
        case FunctionLn:
            return lnValue(v);
        default:
            return absValue(v);
    }
}

}  // namespace quivera
