#pragma once

// Millimetres and points (1/72 inch). Each conversion keeps the precision it
// has always had, since what it shows, stores or draws must not move.

// Percent of a factor (magnifications, text scaling), shown and entered.
inline constexpr double kPercentPerFactor = 100.0;
inline constexpr double kFactorPerPercent = 0.01;

// Exact: 72 points to the inch of 25.4 mm. Reading art, the check list's
// values and the driver's own arithmetic.
inline constexpr double kPointsPerMillimetre = 72.0 / 25.4;
inline constexpr double kMillimetresPerPoint = 25.4 / 72.0;

// The dialog fields and the fix drivers: millimetres shown as points, and
// points entered read back as millimetres.
inline constexpr double kFieldPointsPerMillimetre = 2.834645711863446;
inline constexpr double kFieldMillimetresPerPoint = 0.35277778;
inline constexpr double kFieldHalfPointsPerMillimetre = kFieldPointsPerMillimetre / 2;

// The art generator: a symbol's millimetres drawn as points, and the half it
// takes for the middle of the frame (rounded on its own, not the half of the
// factor).
inline constexpr double kArtPointsPerMillimetre = 2.8346457;
inline constexpr double kArtHalfPointsPerMillimetre = 1.4173229;
