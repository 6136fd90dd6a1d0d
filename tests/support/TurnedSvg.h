#pragma once

#include <string>

// Another program's SVG file with its drawing turned on the page, as a
// document that was rotated before it was saved: the root's children go
// into one group whose transform turns them by quarter turns (clockwise on
// the page) and moves them back onto it; the root's viewBox and size turn
// with them, the root's own attributes stay. For tests only.
namespace foreign {

// How the turn is written: with exact 0 and 1, or as single-precision
// programs compute it, cos and sin of the float angle (a quarter turn's
// cosine is then -4.371139e-08).
enum class TurnPrecision { kExact, kSingle };

// Writes the file at `in`, turned, to `out`. Empty, or why not (the file
// does not parse, or its size is in a unit or form this does not take).
std::string TurnSvg(const std::string& in, const std::string& out, int quarterTurns,
                    TurnPrecision precision);

}  // namespace foreign
