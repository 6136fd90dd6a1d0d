#include "PrintedBars.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "SvgReader.h"
#include "Violations.h"
#include "document/DocumentStore.h"
#include "document/InstalledFonts.h"

namespace printed {

namespace {

// Coordinates that differ by less are the same: a quarter turn through a
// single-precision matrix leaves bars skewed by about 1e-5 points.
constexpr double kSame = 0.01;
// Bars shorter than this share of the longest are glyph parts or bearers.
constexpr double kShortBarShare = 0.4;
// A gap this many narrowest elements wide ends a symbol (an add-on lies 7
// to 12 modules apart, Code 39 characters at most 5.3).
constexpr double kSymbolGapElements = 6.0;
// An add-on begins at most this many narrowest elements after its symbol.
constexpr double kAddOnGapElements = 13.0;
constexpr std::size_t kAddOnBars[] = {7, 16};
// Where the reading line starts and ends outside the page.
constexpr double kBeyondPagePoints = 10.0;

// A dark rectangle on the page, in document points.
struct Box {
    double left, bottom, right, top;
};

bool Dark(const host::Color& color) {
    switch (color.kind) {
        case host::ColorKind::kGray:
            return color.gray >= 0.5f;
        case host::ColorKind::kRgb:
            return color.rgb.red + color.rgb.green + color.rgb.blue < 1.5f;
        case host::ColorKind::kCmyk:
            return color.cmyk.black >= 0.5f;
        default:
            return false;
    }
}

// A filled rectangle, or a straight stroked line along x or y, that paints
// dark.
bool BarBox(const std::vector<host::PathSegment>& segments, bool closed,
            const host::PathStyle& style, Box* box) {
    if (segments.empty()) {
        return false;
    }
    Box bounds{segments[0].anchor.h, segments[0].anchor.v, segments[0].anchor.h,
               segments[0].anchor.v};
    for (const host::PathSegment& segment : segments) {
        bounds.left = std::min<double>(bounds.left, segment.anchor.h);
        bounds.right = std::max<double>(bounds.right, segment.anchor.h);
        bounds.bottom = std::min<double>(bounds.bottom, segment.anchor.v);
        bounds.top = std::max<double>(bounds.top, segment.anchor.v);
    }
    const auto onSide = [](double value, double low, double high) {
        return std::abs(value - low) < kSame || std::abs(value - high) < kSame;
    };
    if (closed && segments.size() >= 4 && segments.size() <= 5 && style.fillPaint &&
        style.fill.opacity > 0 && Dark(style.fill.color)) {
        const bool rectangle =
            std::all_of(segments.begin(), segments.end(), [&](const host::PathSegment& s) {
                return onSide(s.anchor.h, bounds.left, bounds.right) &&
                       onSide(s.anchor.v, bounds.bottom, bounds.top);
            });
        *box = bounds;
        return rectangle && bounds.right - bounds.left > kSame &&
               bounds.top - bounds.bottom > kSame;
    }
    if (!closed && segments.size() == 2 && style.strokePaint && style.stroke.opacity > 0 &&
        Dark(style.stroke.color) && style.stroke.width > 0) {
        const double half = style.stroke.width / 2.0;
        if (bounds.right - bounds.left < kSame) {
            *box = {bounds.left - half, bounds.bottom, bounds.left + half, bounds.top};
            return true;
        }
        if (bounds.top - bounds.bottom < kSame) {
            *box = {bounds.left, bounds.bottom - half, bounds.right, bounds.bottom + half};
            return true;
        }
    }
    return false;
}

// Every bar box of the art that paints; a compound path's children take
// its paint.
void Collect(const standin::DocumentStore& store, host::Art art, const host::PathStyle* paint,
             std::vector<Box>& boxes) {
    const standin::ArtRecord& record = *store.PeekArt(art);
    if (record.hidden || record.clipMask || record.opacity <= 0) {
        return;
    }
    if (record.type == host::ArtType::kPath) {
        Box box{};
        if (BarBox(record.segments, record.closed, paint != nullptr ? *paint : record.style,
                   &box)) {
            boxes.push_back(box);
        }
        return;
    }
    if (record.type != host::ArtType::kCompoundPath) {
        for (const host::Art child : record.children) {
            Collect(store, child, nullptr, boxes);
        }
        return;
    }
    // An even-odd frame, one child inside another, paints no bars.
    std::vector<Box> children;
    for (const host::Art child : record.children) {
        Collect(store, child, &record.style, children);
    }
    const auto inside = [](const Box& inner, const Box& outer) {
        return &inner != &outer && inner.left >= outer.left && inner.right <= outer.right &&
               inner.bottom >= outer.bottom && inner.top <= outer.top;
    };
    for (const Box& a : children) {
        for (const Box& b : children) {
            if (inside(a, b)) {
                return;
            }
        }
    }
    boxes.insert(boxes.end(), children.begin(), children.end());
}

// A bar along and across the reading line.
struct Placed {
    Bar along;
    double low, high;
};

}  // namespace

double Symbol::Narrowest() const {
    double narrowest = bars.empty() ? 0 : bars[0].end - bars[0].start;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        narrowest = std::min(narrowest, bars[i].end - bars[i].start);
        if (i + 1 < bars.size()) {
            narrowest = std::min(narrowest, bars[i + 1].start - bars[i].end);
        }
    }
    return narrowest;
}

host::RealPoint Symbol::At(double along) const {
    return alongX ? host::RealPoint{static_cast<float>(along), static_cast<float>(across)}
                  : host::RealPoint{static_cast<float>(across), static_cast<float>(along)};
}

double Symbol::PageStart() const {
    return -kBeyondPagePoints;
}

double Symbol::PageEnd() const {
    return (alongX ? pageWidth : pageHeight) + kBeyondPagePoints;
}

Symbol SymbolOf(const std::string& svgPath) {
    Symbol symbol;
    standin::Violations violations;
    standin::InstalledFonts fonts{violations, standin::DefaultFontCatalogue()};
    standin::DocumentStore store{violations, fonts};
    const standin::SvgOpened opened = standin::OpenSvgDocument(store, fonts, svgPath);
    if (!opened.error.empty()) {
        symbol.error = opened.error;
        return symbol;
    }
    const standin::DocumentRecord& document = store.Document(opened.document);
    symbol.pageWidth = document.width;
    symbol.pageHeight = document.height;
    std::vector<Box> boxes;
    for (const host::Layer layer : document.layers) {
        if (store.PeekLayer(layer)->visible) {
            Collect(store, store.PeekLayer(layer)->group, nullptr, boxes);
        }
    }
    const auto upright = std::count_if(boxes.begin(), boxes.end(), [](const Box& box) {
        return box.top - box.bottom > box.right - box.left;
    });
    symbol.alongX = 2 * static_cast<std::size_t>(upright) >= boxes.size();
    std::vector<Placed> placed;
    double longest = 0;
    for (const Box& box : boxes) {
        const Placed bar = symbol.alongX ? Placed{{box.left, box.right}, box.bottom, box.top}
                                         : Placed{{box.bottom, box.top}, box.left, box.right};
        longest = std::max(longest, bar.high - bar.low);
        placed.push_back(bar);
    }
    std::erase_if(placed, [longest](const Placed& bar) {
        return bar.high - bar.low < kShortBarShare * longest;
    });
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.along.start < b.along.start; });
    // Bars drawn overlapping or touching print as one.
    std::vector<Placed> merged;
    for (const Placed& bar : placed) {
        if (!merged.empty() && bar.along.start <= merged.back().along.end + kSame) {
            Placed& last = merged.back();
            last.along.end = std::max(last.along.end, bar.along.end);
            last.low = std::max(last.low, bar.low);
            last.high = std::min(last.high, bar.high);
        } else {
            merged.push_back(bar);
        }
    }
    if (merged.size() < 2) {
        symbol.error = svgPath + " has no bars";
        return symbol;
    }
    double narrowestGap = merged[1].along.start - merged[0].along.end;
    for (std::size_t i = 1; i + 1 < merged.size(); ++i) {
        narrowestGap = std::min(narrowestGap, merged[i + 1].along.start - merged[i].along.end);
    }
    // Runs of bars [first, end) split at gaps too wide for a symbol.
    std::vector<std::pair<std::size_t, std::size_t>> runs{{0, 1}};
    for (std::size_t i = 1; i < merged.size(); ++i) {
        if (merged[i].along.start - merged[i - 1].along.end > kSymbolGapElements * narrowestGap) {
            runs.push_back({i, i + 1});
        } else {
            runs.back().second = i + 1;
        }
    }
    const auto size = [](const std::pair<std::size_t, std::size_t>& run) {
        return run.second - run.first;
    };
    const auto main = std::max_element(
        runs.begin(), runs.end(), [&](const auto& a, const auto& b) { return size(a) < size(b); });
    std::vector<Placed> crossed(merged.begin() + main->first, merged.begin() + main->second);
    for (std::size_t i = main->first; i < main->second; ++i) {
        symbol.bars.push_back(merged[i].along);
    }
    const auto next = main + 1;
    if (next != runs.end() &&
        merged[next->first].along.start - merged[main->second - 1].along.end <=
            kAddOnGapElements * narrowestGap &&
        std::find(std::begin(kAddOnBars), std::end(kAddOnBars), size(*next)) !=
            std::end(kAddOnBars)) {
        for (std::size_t i = next->first; i < next->second; ++i) {
            symbol.addOn.push_back(merged[i].along);
            crossed.push_back(merged[i]);
        }
    }
    // The middle of the length all bars share, or of the main symbol's.
    const auto middle = [](const std::vector<Placed>& bars, double* at) {
        double low = bars[0].low;
        double high = bars[0].high;
        for (const Placed& bar : bars) {
            low = std::max(low, bar.low);
            high = std::min(high, bar.high);
        }
        *at = (low + high) / 2;
        return low < high;
    };
    if (!middle(crossed, &symbol.across) &&
        !middle({crossed.begin(), crossed.begin() + static_cast<long>(symbol.bars.size())},
                &symbol.across)) {
        symbol.error = svgPath + ": the bars share no length";
    }
    return symbol;
}

}  // namespace printed
