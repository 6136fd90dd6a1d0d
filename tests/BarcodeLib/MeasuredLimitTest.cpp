/*
 * Checks a table of symbology limits on magnification, bar width reduction and wide/narrow ratio:
 * each validator must accept the limit itself and a value 1e-10 of it beyond, and reject one 1e-8
 * beyond. ValidAt builds a fresh processor for each call, sets the single measure and asks its
 * validator, so no state carries from one check to the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BarcodeProcessor2of5.h"
#include "BarcodeProcessor3of9.h"
#include "BarcodeProcessorCodabar.h"
#include "BarcodeProcessorCode128.h"
#include "BarcodeProcessorEAN13.h"
#include "BarcodeProcessorMixIn_WideNarrowOption.h"
#include "BarcodeProcessorPlessey.h"
#include "Symbols.h"

// A measured value on a limit is within it: the validators take a value a
// billionth off its limit as the limit, and nothing further off.
namespace {

using Strivelo::BarcodeProcessor;

enum class Measure { kMagnification, kReduction, kRatio };

struct LimitCase {
    const char* what;
    std::int32_t type;
    Measure measure;
    double limit;  // at magnification 1 for a reduction
    // True for a lower bound, so ValidAt moves the value down from the limit instead of up.
    bool minimum;
};

// The value the share of the limit beyond it (below a minimum).
bool ValidAt(const LimitCase& c, double share) {
    std::unique_ptr<BarcodeProcessor> processor = StriveloTest::MakeProcessor(c.type);
    // Beyond means further from the limit's own sign: 0.8 minimum at share 1e-8 gives 0.799999992,
    // and the widening limit -0.0825 becomes -0.0825 * (1 + share), further from zero.
    const double value = c.limit * (1.0 + (c.minimum ? -share : share));
    switch (c.measure) {
        case Measure::kMagnification:
            processor->SetMagnification(value);
            return processor->IsMagnificationValid();
        case Measure::kReduction:
            processor->SetBarWidthReduction(value);
            return processor->IsBarWidthReductionValid();
        case Measure::kRatio:
            // The reference cast throws std::bad_cast if the processor lacks the mix-in, so kRatio
            // suits only types that have it.
            dynamic_cast<Strivelo::BarcodeProcessorMixIn_WideNarrowOption&>(*processor)
                .SetWideNarrowRatio(value);
            return processor->IsWideNarrowRatioValid();
    }
    return false;
}

TEST(MeasuredLimit, TakesAValueABillionthOffItsLimitAsTheLimit) {
    using namespace Strivelo;
    const LimitCase cases[] = {
        {"EAN-13 largest magnification", kBarcodeTypeEAN13, Measure::kMagnification, 2.0, false},
        {"EAN-13 smallest magnification", kBarcodeTypeEAN13, Measure::kMagnification, 0.8, true},
        {"EAN-13 narrowing", kBarcodeTypeEAN13, Measure::kReduction, 0.25 * 0.33, false},
        {"EAN-13 widening", kBarcodeTypeEAN13, Measure::kReduction, -0.25 * 0.33, false},
        {"Code 39 largest ratio", kBarcodeType3of9, Measure::kRatio, 3.0, false},
        {"Code 39 smallest ratio below a 0.5 mm module", kBarcodeType3of9, Measure::kRatio, 2.2,
         true},
        {"2 of 5 largest magnification", kBarcodeType2of5, Measure::kMagnification, 1.2, false},
        {"Codabar largest ratio", kBarcodeTypeCodabar, Measure::kRatio, 3.0, false},
        {"Codabar smallest magnification", kBarcodeTypeCodabar, Measure::kMagnification, 0.375,
         true},
        {"Code 128 largest module", kBarcodeTypeCode128, Measure::kMagnification, 2.0, false},
        {"Code 128 narrowing", kBarcodeTypeCode128, Measure::kReduction, 0.25, false},
        {"Plessey largest magnification", kBarcodeTypePlessey, Measure::kMagnification, 2.0, false},
    };
    for (const LimitCase& c : cases) {
        // Labels any failure in this iteration with the case's description.
        SCOPED_TRACE(c.what);
        // Share 0 is the limit exactly; 1e-10 must still pass and 1e-8 must fail.
        EXPECT_TRUE(ValidAt(c, 0.0));
        EXPECT_TRUE(ValidAt(c, 1e-10));
        EXPECT_FALSE(ValidAt(c, 1e-8));
    }
}

}  // namespace
