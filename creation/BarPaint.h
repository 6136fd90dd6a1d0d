#pragma once

#include <vector>

#include "host/AiArtSuites.h"
#include "host/HostErrors.h"
#include "host/HostHandles.h"

// How bar art is painted, as the readers and the check judge it.

// Paint counts as dark from this share of ink on.
inline constexpr float kDarkInkShare = 0.05f;

bool IsDarkColor(const host::Color& color);

// Hidden art, a clip's own shape and art at opacity 0 print nothing.
host::Error PaintsNothing(host::Art art, bool* nothing);

// The art whose path style and blend paint a bar's path: the compound path
// that holds it, or else the path itself. Measuring the bars and fixing them
// read and write the same paint through it.
host::Error GetPaintingArt(host::Art path, host::Art* painting);

// How one bar is painted: its fill, or else its stroke, with the definition
// of a custom colour, and its blend.
struct BarPaint {
    host::Color color;
    host::CustomColorDefinition definition;
    bool overprint;
    host::BlendMode mode;
    double opacity;
};

// The paint of a stored bar (groups descended by their first child).
host::Error ReadBarPaint(host::Art bar, BarPaint* paint);
bool SameColor(const BarPaint& a, const BarPaint& b);
// The same overprint, blend and opacity.
bool SamePaint(const BarPaint& a, const BarPaint& b);
// The ink amounts of the colour that are not zero (1.0 = 100 %).
std::vector<double> InkAmounts(const host::Color& color);
