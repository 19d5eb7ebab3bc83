#pragma once
// Numbers written so that they can be read on real data. A program's documented format
// ("%.2f" for a legend label, "%.3f" for a value in the status bar) stands wherever it
// does its job; where it plainly fails, the shortest general form that does the job
// takes its place:
//   - levels whose labels would read alike ("0.00" for every level around 1e-5), or
//     would not fit where they are drawn (a 39-digit label for 3e38), are written with
//     the fewest significant digits ("%.Ng") that tell every two neighbours apart and fit;
//   - one value that is not zero but would read as zero ("0.000", "-0.000") keeps three
//     significant digits ("1.23e-05");
//   - two labels that read as the same number ("0.0000" and "-0.0000") do not tell their
//     levels apart.
// Every text is written in the "C" locale, whatever the process locale.

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace base {

// Whether a label fits where it is drawn; every label fits when none is given.
using LabelFits = std::function<bool(const std::string&)>;

// The labels of ascending levels: "%.{decimals}f" when those are pairwise distinct for
// neighbours and all fit; else the first "%.Ng" (N from 1 to 17) that is; else (no form
// fits) "%.{decimals}f", left to the caller's rules for labels that do not fit.
std::vector<std::string> levelLabels(std::span<const double> levels, int decimals,
                                     const LabelFits& fits = {});

// One value: "%.{decimals}f", unless value is not zero and that reads as zero, when it
// is "%.3g" instead. NaN and infinities as printf writes them.
std::string valueLabel(double value, int decimals);
// The same where the text must fit: a value whose text does not fit is written with the
// most significant digits ("%.Ng", N from 6 down to 1) that fit; when none does, as above.
std::string valueLabel(double value, int decimals, const LabelFits& fits);

// A value in a status bar: as valueLabel, where a text of more than kStatusValueWidth
// characters does not fit (a fixed 3e38 has 39 digits before the point).
inline constexpr std::size_t kStatusValueWidth = 20;
std::string statusValueLabel(double value, int decimals);

// The decimals of "%.Nf" that tell apart any two positions step apart (a pixel's width
// in world units): at least decimals, more while step is not above 10^-N; at most 17.
// A step that is zero, negative or not finite keeps decimals.
int decimalsToTellApart(double step, int decimals);
// The significant digits of "%.Ng" that tell apart any two positions step apart within
// [-reach, reach]: at least digits, at most 17.
int digitsToTellApart(double step, double reach, int digits);

// A position step world units from its neighbouring pixel's: "%.Nf" with
// decimalsToTellApart(step, decimals), unless no N up to 17 tells such positions apart
// (coordinates around 1e-27), a position not zero reads as zero, or the text is longer than
// kStatusValueWidth (coordinates around 1e30); then "%.Ng" with the digits that tell them
// apart (at least 4).
std::string positionLabel(double value, double step, int decimals);

}  // namespace base
