/*
 * Judges and reads how bar art is painted: whether a colour carries enough ink to count as dark,
 * whether art prints at all, which art's style paints a path, and how two bars' paints compare.
 * ReadBarPaint reads through GetPaintingArt, so a bar inside a compound path gets the compound's
 * style and blend. Each host error is returned as soon as it happens, leaving the outputs partly
 * written.
 */
#include "BarPaint.h"

#include <algorithm>

#include "BarcodeArtList.h"
#include "M7LSuiteTable.h"
#include "host/HostPolicies.h"

namespace {

// RGB paint is light only when every channel lies above this.
constexpr float kLightChannel = 1.0f - kDarkInkShare;
// Full tint and full component mean no ink, so a custom colour at tint 1 and an RGB channel at 1
// add nothing to InkAmounts.
constexpr float kFullTint = 1.0f;
constexpr float kFullComponent = 1.0f;

// The ink is the strongest CMYK component, or one less the weakest RGB channel, scaled by one less
// the tint. For example, black 1.0 at tint 0.9 gives 0.1, which is dark, while at tint 0.96 it
// gives 0.04, which is not. A definition the host cannot read, or one of another kind, counts as
// light.
bool IsCustomColorDark(const host::CustomColorTint& custom) {
    host::CustomColorDefinition definition{};
    if (sAiCustomColor->GetCustomColor(custom.color, &definition) != host::kNoError) {
        return false;
    }
    float ink = 0.0f;
    switch (definition.kind) {
        case host::CustomColorKind::kCmyk: {
            const host::CmykValues& c = definition.cmyk;
            ink = std::max({c.cyan, c.magenta, c.yellow, c.black});
            break;
        }
        case host::CustomColorKind::kRgb: {
            const host::RgbValues& c = definition.rgb;
            ink = 1.0f - std::min({c.red, c.green, c.blue});
            break;
        }
        default:
            break;
    }
    return ink * (1.0f - custom.tint) >= kDarkInkShare;
}

}  // namespace

// Gray and CMYK are dark from 0.05 of any ink. RGB is dark unless all three channels exceed 0.95,
// so (1, 1, 0.94) is dark. Colour kinds not handled here count as dark.
bool IsDarkColor(const host::Color& color) {
    switch (color.kind) {
        case host::ColorKind::kGray:
            return color.gray >= kDarkInkShare;
        case host::ColorKind::kCmyk: {
            const host::CmykValues& c = color.cmyk;
            if (c.cyan >= kDarkInkShare || c.magenta >= kDarkInkShare ||
                c.yellow >= kDarkInkShare) {
                return true;
            }
            return c.black >= kDarkInkShare;
        }
        case host::ColorKind::kRgb: {
            const host::RgbValues& c = color.rgb;
            return !(c.red > kLightChannel && c.green > kLightChannel && c.blue > kLightChannel);
        }
        case host::ColorKind::kCustom:
            return IsCustomColorDark(color.custom);
        default:
            return true;
    }
}

// Opacity is asked only when neither the hidden nor the clip-mask attribute is set, since either
// one already settles the answer. On an error, *nothing is left unwritten.
host::Error PaintsNothing(host::Art art, bool* nothing) {
    std::int32_t attributes = 0;
    if (const host::Error error =
            sAiArt->GetArtUserAttr(art, host::kArtHidden | host::kArtIsClipMask, &attributes)) {
        return error;
    }
    double opacity = 1.0;
    if (attributes == 0) {
        if (const host::Error error = sAiBlendStyle->GetOpacity(art, &opacity)) {
            return error;
        }
    }
    *nothing = attributes != 0 || opacity <= 0.0;
    return host::kNoError;
}

host::Error GetPaintingArt(host::Art path, host::Art* painting) {
    host::Art parent;
    if (const host::Error error = sAiArt->GetArtParent(path, &parent)) {
        return error;
    }
    // Art without a parent keeps the path type, so the path paints itself.
    host::ArtType type = host::ArtType::kPath;
    if (parent) {
        if (const host::Error error = sAiArt->GetArtType(parent, &type)) {
            return error;
        }
    }
    *painting = type == host::ArtType::kCompoundPath ? parent : path;
    return host::kNoError;
}

host::Error ReadBarPaint(host::Art bar, BarPaint* paint) {
    host::Art painting;
    host::PathStyle style{};
    if (const host::Error error = GetPaintingArt(GetBarPathArt(bar), &painting)) {
        return error;
    }
    if (const host::Error error = sAiPathStyle->GetPathStyle(painting, &style)) {
        return error;
    }
    // The stroke is taken whenever the fill is not painted, even if the stroke is not painted
    // either.
    paint->color = style.fillPaint ? style.fill.color : style.stroke.color;
    paint->overprint = style.fillPaint ? style.fill.overprint : style.stroke.overprint;
    // Cleared so the field never carries a definition left from an earlier read.
    paint->definition = {};
    if (paint->color.kind == host::ColorKind::kCustom) {
        if (const host::Error error =
                sAiCustomColor->GetCustomColor(paint->color.custom.color, &paint->definition)) {
            return error;
        }
    }
    if (const host::Error error = sAiBlendStyle->GetBlendingMode(painting, &paint->mode)) {
        return error;
    }
    return sAiBlendStyle->GetOpacity(painting, &paint->opacity);
}

// Colours compare by exact values within one kind. A custom colour compares by its tint and its
// definition's values rather than by swatch, so two swatches with equal definitions match.
// Definitions of other kinds, and colour kinds not handled, compare equal once the kinds agree.
bool SameColor(const BarPaint& a, const BarPaint& b) {
    if (a.color.kind != b.color.kind) {
        return false;
    }
    switch (a.color.kind) {
        case host::ColorKind::kGray:
            return a.color.gray == b.color.gray;
        case host::ColorKind::kCmyk:
            return a.color.cmyk == b.color.cmyk;
        case host::ColorKind::kRgb:
            return a.color.rgb == b.color.rgb;
        case host::ColorKind::kCustom:
            if (a.color.custom.tint != b.color.custom.tint ||
                a.definition.kind != b.definition.kind) {
                return false;
            }
            switch (a.definition.kind) {
                case host::CustomColorKind::kCmyk:
                    return a.definition.cmyk == b.definition.cmyk;
                case host::CustomColorKind::kRgb:
                    return a.definition.rgb == b.definition.rgb;
                default:
                    return true;
            }
        default:
            return true;
    }
}

bool SamePaint(const BarPaint& a, const BarPaint& b) {
    return a.overprint == b.overprint && a.mode == b.mode && a.opacity == b.opacity;
}

// Zero inks are dropped. A custom colour gives one less its tint, and RGB gives one less each
// channel below full. So RGB (1, 0.2, 1) gives {0.8}, and a custom colour at tint 0.25 gives
// {0.75}.
std::vector<double> InkAmounts(const host::Color& color) {
    std::vector<double> inks;
    const auto add = [&inks](double ink) {
        if (ink != 0.0) {
            inks.push_back(ink);
        }
    };
    switch (color.kind) {
        case host::ColorKind::kGray:
            add(color.gray);
            break;
        case host::ColorKind::kCmyk:
            add(color.cmyk.cyan);
            add(color.cmyk.magenta);
            add(color.cmyk.yellow);
            add(color.cmyk.black);
            break;
        case host::ColorKind::kCustom:
            if (color.custom.tint != kFullTint) {
                inks.push_back(kFullTint - color.custom.tint);
            }
            break;
        case host::ColorKind::kRgb:
            for (const float component : {color.rgb.red, color.rgb.green, color.rgb.blue}) {
                if (component != kFullComponent) {
                    inks.push_back(kFullComponent - component);
                }
            }
            break;
        default:
            break;
    }
    return inks;
}
