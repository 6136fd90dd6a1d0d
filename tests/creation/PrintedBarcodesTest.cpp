// Where the check looks across the barcodes of an art list: ten lines
// evenly from 10 % to 90 % of the length that all bars of a barcode cover,
// judged up to the decoded symbol's clear zone, for every barcode in one
// walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "BarcodeArtList.h"
#include "BarcodeFourCC.h"
#include "BarcodeProcessorRegistry.h"
#include "CreationScene.h"
#include "M7LUnits.h"
#include "PrintedBarcodes.h"
#include "SymbolArt.h"
#include "host/HostSuites.h"

namespace {

using creationtest::CreationScene;
using creationtest::Gray;
using Strivelo::FourCC;

constexpr host::Error kFailure = host::FourCharCode("FAIL");

struct Symbol {
    std::int32_t type;
    const char* code;
};
const Symbol kEan8{FourCC("ean8"), "9638-5074"};
// A module of a bar and a space together: its bit.
const Symbol kPlessey{FourCC("ples"), "1234"};

// A barcode's bars as drawn: along the reading direction from its first bar
// to its last, across it the length every bar covers, and its module
// (points).
struct Placed {
    bool lying;
    double first;
    double last;
    double low;
    double high;
    double module;
};

Placed Draw(CreationScene& s, const Symbol& symbol, host::RealPoint origin, bool lying) {
    const std::unique_ptr<Strivelo::BarcodeProcessor> processor =
        Strivelo::CreateByType(symbol.type);
    EXPECT_TRUE(processor->SetCode(symbol.code));
    const std::vector<host::Art> bars =
        creationtest::DrawBars(s, s.LayerGroup(), *processor, origin, lying);
    Placed placed{lying, 1e9, -1e9, -1e9, 1e9, processor->GetModuleWidth() * kPointsPerMillimetre};
    for (const host::Art bar : bars) {
        host::RealRect box{};
        EXPECT_EQ(s.store.Bounds(creationtest::kCall, bar, &box), host::kNoError);
        placed.first = std::min<double>(placed.first, lying ? box.bottom : box.left);
        placed.last = std::max<double>(placed.last, lying ? box.top : box.right);
        placed.low = std::max<double>(placed.low, lying ? box.left : box.bottom);
        placed.high = std::min<double>(placed.high, lying ? box.right : box.top);
    }
    return placed;
}

// A filled rectangle from along to along + width and across from low to high.
void Shape(CreationScene& s, const Placed& p, double along, double width, double low, double high,
           host::Color color) {
    const auto a = static_cast<float>(along);
    const auto b = static_cast<float>(along + width);
    const auto c = static_cast<float>(low);
    const auto d = static_cast<float>(high);
    if (p.lying) {
        s.Bar(s.LayerGroup(), c, a, d, b, color);
    } else {
        s.Bar(s.LayerGroup(), a, c, b, d, color);
    }
}

// A white strip 0.2 points wide over all bars at that share of their
// common length.
auto Strip(double share) {
    return [share](CreationScene& s, const Placed& p) {
        const double at = p.low + share * (p.high - p.low);
        Shape(s, p, p.first - 1, p.last - p.first + 2, at - 0.1, at + 0.1, Gray(0));
    };
}

// A black mark half a point wide that many modules after the last bar,
// across the first line but short of the bars' middle, where it would join
// them.
auto Mark(double modules) {
    return [modules](CreationScene& s, const Placed& p) {
        Shape(s, p, p.last + modules * p.module, 0.5, p.low, p.low + 0.15 * (p.high - p.low),
              Gray(1));
    };
}

TEST(PrintedBarcodes, ReadsTenLinesAcrossEachBarcode) {
    struct Case {
        const char* what;
        Symbol symbol;
        bool lying;
        std::function<void(CreationScene&, const Placed&)> add;
        bool prints;
    };
    const auto nothing = [](CreationScene&, const Placed&) {};
    const Case cases[] = {
        {"as drawn", kEan8, false, nothing, true},
        {"a white strip on the first line", kEan8, false, Strip(0.10), false},
        {"a white strip below the first line", kEan8, false, Strip(0.09), true},
        {"a white strip on the last line", kEan8, false, Strip(0.90), false},
        {"a white strip above the last line", kEan8, false, Strip(0.91), true},
        {"lying, a white strip on the first line", kEan8, true, Strip(0.10), false},
        {"lying, a white strip below the first line", kEan8, true, Strip(0.09), true},
        {"a black mark within the clear zone", kEan8, false, Mark(4.5), false},
        {"a black mark beyond the clear zone", kEan8, false, Mark(5.5), true},
        {"Plessey, a black mark within the clear zone", kPlessey, false, Mark(4.5), false},
        {"Plessey, a black mark beyond the clear zone", kPlessey, false, Mark(5.5), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CreationScene scene;
        c.add(scene, Draw(scene, c.symbol, {100, 300}, c.lying));
        BarcodeArtList list;
        list.Collect();
        ASSERT_EQ(list.GetCount(), 1u);
        PrintedBarcodes printed;
        ASSERT_EQ(printed.Read(list), host::kNoError);
        EXPECT_EQ(printed.PrintsAsMeasured(0), c.prints);
        scene.ExpectBalancedAndClean();
    }
}

// The lines of every barcode are read in one walk, each barcode judged on
// its own; a reading that fails passes none.
TEST(PrintedBarcodes, JudgesEachBarcodeOnItsOwnLines) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the reading fails" : "the reading succeeds");
        CreationScene scene;
        Draw(scene, kEan8, {100, 300}, false);
        Strip(0.10)(scene, Draw(scene, kEan8, {100, 500}, false));
        Draw(scene, kEan8, {300, 300}, true);
        for (int i = 0; i < 12; ++i) {
            const float left = 100.0f + 6 * static_cast<float>(i);
            scene.Bar(scene.LayerGroup(), left, 700, left + (i % 3 == 0 ? 4.0f : 2.0f), 760);
        }
        BarcodeArtList list;
        list.Collect();
        ASSERT_EQ(list.GetCount(), 4u);
        if (fails) {
            scene.host.Core().GetFaults().FailCall(host::kAiPathStyleSuite.name, "GetPathStyle",
                                                   kFailure);
        }
        PrintedBarcodes printed;
        EXPECT_EQ(printed.Read(list), fails ? kFailure : host::kNoError);
        scene.host.Core().GetFaults().Clear();
        std::vector<bool> prints;
        for (std::size_t i = 0; i < list.GetCount(); ++i) {
            prints.push_back(printed.PrintsAsMeasured(i));
        }
        EXPECT_EQ(prints, (fails ? std::vector<bool>{false, false, false, false}
                                 : std::vector<bool>{true, false, true, false}));
        scene.ExpectBalancedAndClean();
    }
}

}  // namespace
