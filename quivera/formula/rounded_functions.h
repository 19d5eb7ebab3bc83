#pragma once
// The formula functions over arrays, bit for bit the single-precision results of the C
// library's double functions (formula_operations.h), only faster.
//
// Each value is first computed with short double polynomials whose error stays below
// 2^-48 of the result, and rounded to single precision. When every number within 2^-44
// of the result (which holds both the exact value and the library's, at most one unit
// in the last double place off) rounds to the same single, that single is the answer;
// otherwise, about once in a million values, and for arguments outside the fast range
// (NaN, infinities, huge angles), the library computes it. The loops carry no calls,
// so they run several values a step.
//
// out may be the same array as an input.

namespace quivera {

// out[k] = toSingle(std::sin(double{in[k]})).
void sinValues(const float* in, float* out, int n);
// out[k] = toSingle(std::cos(double{in[k]})).
void cosValues(const float* in, float* out, int n);
// out[k] = toSingle(std::atan(double{in[k]})).
void arctgValues(const float* in, float* out, int n);
// out[k] = toSingle(std::atan2(double{y[k]}, double{x[k]})).
void atan2Values(const float* y, const float* x, float* out, int n);

}  // namespace quivera
