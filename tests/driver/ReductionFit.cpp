#include "ReductionFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "M7LUnits.h"

namespace printed {

namespace {

// The sets of the six left digits of EAN-13 by its first digit; UPC-A and
// EAN-8 draw every left digit in set A, every right digit in set C.
constexpr std::array<const char*, 10> kEan13LeftSets = {
    "AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
    "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA",
};

// The engine draws the bars of 1 and 2 a 13th of a module narrower (sets A
// and B) or wider (C) and those of 7 and 8 the other way, moving the bars'
// left edges in sets A and B and their right edges in C; the shift of that
// edge in modules, positive to the right.
double EanShift(char set, char digit) {
    const double sign = set == 'B' ? -1.0 : 1.0;
    if (digit == '1' || digit == '2') {
        return sign / 13.0;
    }
    if (digit == '7' || digit == '8') {
        return -sign / 13.0;
    }
    return 0.0;
}

// Least squares by the normal equations, eliminated with the largest
// pivot; none when the terms do not tell the unknowns apart.
std::optional<std::vector<double>> Solve(const std::vector<std::vector<double>>& rows,
                                         const std::vector<double>& values) {
    const std::size_t n = rows.empty() ? 0 : rows[0].size();
    std::vector<std::vector<double>> m(n, std::vector<double>(n + 1, 0.0));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t a = 0; a < n; ++a) {
            for (std::size_t b = 0; b < n; ++b) {
                m[a][b] += rows[r][a] * rows[r][b];
            }
            m[a][n] += rows[r][a] * values[r];
        }
    }
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < n; ++r) {
            pivot = std::abs(m[r][c]) > std::abs(m[pivot][c]) ? r : pivot;
        }
        std::swap(m[c], m[pivot]);
        if (std::abs(m[c][c]) < 1e-12) {
            return std::nullopt;
        }
        for (std::size_t r = 0; r < n; ++r) {
            if (r != c) {
                const double factor = m[r][c] / m[c][c];
                for (std::size_t k = c; k <= n; ++k) {
                    m[r][k] -= factor * m[c][k];
                }
            }
        }
    }
    std::vector<double> solution(n);
    for (std::size_t c = 0; c < n; ++c) {
        solution[c] = m[c][n] / m[c][c];
    }
    return solution;
}

// Edge 2k starts bar k, edge 2k + 1 ends it.
std::vector<double> EdgesOf(const std::vector<Bar>& bars) {
    std::vector<double> edges;
    for (const Bar& bar : bars) {
        edges.push_back(bar.start);
        edges.push_back(bar.end);
    }
    return edges;
}

// The nominal place of each edge in modules, from bar starts that lie
// whole modules apart (a reduction moves the starts and ends of bars alike,
// so it does not change the distance from start to start).
std::vector<double> ModulePlaces(const std::vector<Bar>& bars, double moduleWidth) {
    std::vector<double> places;
    for (const Bar& bar : bars) {
        const double start = std::round((bar.start - bars[0].start) / moduleWidth);
        places.push_back(start);
        places.push_back(start + std::max(1.0, std::round((bar.end - bar.start) / moduleWidth)));
    }
    return places;
}

// The EAN/UPC shifts added to the module places; false when the digits do
// not fit the bars.
bool AddEanShifts(const std::string& digits, std::size_t barCount, std::vector<double>* places) {
    std::string sets;
    std::string drawn;
    if (digits.size() == 13 && barCount == 30) {
        sets = std::string(kEan13LeftSets[static_cast<std::size_t>(digits[0] - '0')]) + "CCCCCC";
        drawn = digits.substr(1);
    } else if ((digits.size() == 12 && barCount == 30) || (digits.size() == 8 && barCount == 22)) {
        const std::size_t half = digits.size() / 2;
        sets = std::string(half, 'A') + std::string(half, 'C');
        drawn = digits;
    } else {
        return false;
    }
    const std::size_t half = drawn.size() / 2;
    for (std::size_t j = 0; j < drawn.size(); ++j) {
        // Two guard bars, then two bars a digit; the centre guard's two bars
        // come before the right half's.
        const std::size_t firstBar = 2 + 2 * j + (j < half ? 0 : 2);
        const bool right = sets[j] == 'C';
        for (const std::size_t bar : {firstBar, firstBar + 1}) {
            (*places)[2 * bar + (right ? 1 : 0)] += EanShift(sets[j], drawn[j]);
        }
    }
    return true;
}

// Each kind of element (bar, space) is wide when nearer to the widest of
// its kind than to the narrowest; all narrow when they hardly differ.
std::vector<bool> WideElements(const std::vector<double>& edges) {
    std::vector<bool> wide(edges.size() - 1, false);
    for (std::size_t kind = 0; kind < 2; ++kind) {
        double narrowest = edges[kind + 1] - edges[kind];
        double widest = narrowest;
        for (std::size_t e = kind; e + 1 < edges.size(); e += 2) {
            narrowest = std::min(narrowest, edges[e + 1] - edges[e]);
            widest = std::max(widest, edges[e + 1] - edges[e]);
        }
        if (widest < 1.5 * narrowest) {
            continue;
        }
        for (std::size_t e = kind; e + 1 < edges.size(); e += 2) {
            wide[e] = edges[e + 1] - edges[e] > (narrowest + widest) / 2;
        }
    }
    return wide;
}

}  // namespace

std::optional<double> ReductionMm(const std::vector<Bar>& bars, Layout layout,
                                  const std::string& digits) {
    if (bars.size() < 2) {
        return std::nullopt;
    }
    const std::vector<double> edges = EdgesOf(bars);
    std::vector<std::vector<double>> rows;
    if (layout == Layout::kWideNarrow) {
        const std::vector<bool> wide = WideElements(edges);
        double wideBefore = 0;
        for (std::size_t i = 0; i < edges.size(); ++i) {
            rows.push_back({1.0, static_cast<double>(i), wideBefore, -static_cast<double>(i % 2)});
            wideBefore += i < wide.size() && wide[i] ? 1.0 : 0.0;
        }
    } else {
        // EAN/UPC: from the centres of the outer guard bars, 94 or 66
        // modules apart; otherwise from the nearest bar starts, two modules
        // apart in every Code 128 character.
        double moduleWidth = 0;
        if (layout == Layout::kEanUpc) {
            const double span =
                (bars.back().start + bars.back().end - bars[0].start - bars[0].end) / 2;
            moduleWidth = span / (bars.size() == 22 ? 66.0 : 94.0);
        } else {
            moduleWidth = bars[1].start - bars[0].start;
            for (std::size_t k = 1; k + 1 < bars.size(); ++k) {
                moduleWidth = std::min(moduleWidth, bars[k + 1].start - bars[k].start);
            }
            moduleWidth /= 2;
        }
        std::vector<double> places = ModulePlaces(bars, moduleWidth);
        if (layout == Layout::kEanUpc && !AddEanShifts(digits, bars.size(), &places)) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < edges.size(); ++i) {
            rows.push_back({1.0, places[i], -static_cast<double>(i % 2)});
        }
    }
    const std::optional<std::vector<double>> fit = Solve(rows, edges);
    if (!fit) {
        return std::nullopt;
    }
    return fit->back() * kMillimetresPerPoint;
}

}  // namespace printed
