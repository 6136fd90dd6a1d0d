// How the cost of giving an element its style grows with the style sheet:
// matching the elements of a vector editor's export (a layer group of
// shapes, each with one of the sheet's classes) against sheets of 10, 300
// and 3,000 class rules and a few type, id and descendant rules; and
// reading a style attribute. Indexed matching keeps the time per element
// about the same for every sheet size.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "SvgStyleSheet.h"

namespace {

using standin::svg::Declaration;
using standin::svg::SelectorElement;

constexpr std::size_t kElements = 1000;

std::string ClassName(std::size_t index) {
    std::string name = "st";
    name += std::to_string(index);
    return name;
}

std::string Sheet(std::size_t classRules) {
    std::string sheet = "rect{stroke:none} #frame{fill:none} g.layer > rect{opacity:1} svg text{}";
    for (std::size_t i = 0; i < classRules; ++i) {
        sheet += '.';
        sheet += ClassName(i);
        sheet += "{fill:#";
        sheet += std::to_string(100000 + i % 900000);
        sheet += ";stroke-miterlimit:10}";
    }
    return sheet;
}

void MatchElements(benchmark::State& state) {
    const auto classRules = static_cast<std::size_t>(state.range(0));
    standin::svg::StyleSheet sheet;
    sheet.Add(Sheet(classRules));
    std::vector<std::string> classes;
    for (std::size_t i = 0; i < kElements; ++i) {
        classes.push_back(ClassName(i * 7 % classRules));
    }
    const SelectorElement root{"svg", "", "", nullptr};
    const SelectorElement layer{"g", "", "layer", &root};
    std::vector<Declaration> declarations;
    for (auto _ : state) {
        for (const std::string& name : classes) {
            declarations.clear();
            sheet.Match({"rect", "", name, &layer}, declarations);
            benchmark::DoNotOptimize(declarations.data());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kElements));
}
BENCHMARK(MatchElements)->ArgName("class rules")->Arg(10)->Arg(300)->Arg(3000);

void ParseStyleAttribute(benchmark::State& state) {
    const std::string style = "fill:#1A1A18;stroke:#000000;stroke-width:0.5;stroke-miterlimit:10";
    for (auto _ : state) {
        benchmark::DoNotOptimize(standin::svg::ParseDeclarations(style).declarations.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(ParseStyleAttribute);

}  // namespace

BENCHMARK_MAIN();
