/*
 * Test helpers that put barcode symbols into a creation scene and read them back. DrawSymbol sends
 * a processor through the real generator into a new group. DrawBars records what the processor
 * asks a generator for and redraws only its bars, as rectangles or stroked lines, upright or
 * turned. ReadAlong identifies a processor from the edges scanned along a line, CandidateOfType
 * steps on through further candidates, and ReadingFault compares a reading with the processor that
 * drew it.
 */
#include "SymbolArt.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "BarcodeArtScanner.h"
#include "BarcodeEdgeView.h"
#include "BarcodeFourCC.h"
#include "BarcodeGenerate.h"
#include "BarcodeProcessorIdentification.h"
#include "CaseName.h"
#include "M7LUnits.h"
#include "RecordingGenerator.h"

namespace creationtest {

using Strivelo::BarcodeProcessor;
using Strivelo::FourCC;

// Read parameters come back within this.
constexpr double kParameterTolerance = 1e-3;

// The third field is the type a reading is compared with; it differs from the first only for isbn
// (read as isbe), upca (read as eanD) and ms7b (read as ean8).
const std::vector<Sample> kSamples = {
    {FourCC("e128"), "(01)12345678901231(17)140704", FourCC("e128")},
    {FourCC("eCou"), "9-912345-678909 (8101)1 23456 7890", FourCC("eCou")},
    {FourCC("uCou"), "5-12345-67890-0 (8100)1 23456", FourCC("uCou")},
    {FourCC("isbe"), "978-3-16-148410-0", FourCC("isbe")},
    {FourCC("isbn"), "3-16-148410-X", FourCC("isbe")},
    {FourCC("issn"), "0317-8471", FourCC("issn")},
    {FourCC("itff"), "10012345000017", FourCC("itff")},
    {FourCC("jan8"), "4512-3450", FourCC("jan8")},
    {FourCC("janD"), "4-512345-678906", FourCC("janD")},
    {FourCC("ean8"), "9638-5074", FourCC("ean8")},
    {FourCC("eanD"), "4-006381-333931", FourCC("eanD")},
    {FourCC("upca"), "0-36000-29145-2", FourCC("eanD")},
    {FourCC("upce"), "0-123453-1", FourCC("upce")},
    {FourCC("2of5"), "1234", FourCC("2of5")},
    {FourCC("3of9"), "CODE39", FourCC("3of9")},
    {FourCC("c128"), "AB123456", FourCC("c128")},
    {FourCC("plec"), "108", FourCC("plec")},
    {FourCC("ples"), "1234", FourCC("ples")},
    {FourCC("BePh"), "1234-566", FourCC("BePh")},
    {FourCC("msiq"), "123448", FourCC("msiq")},
    {FourCC("msie"), "123430", FourCC("msie")},
    {FourCC("msit"), "12344", FourCC("msit")},
    {FourCC("coda"), "A1234B", FourCC("coda")},
    {FourCC("codt"), "A1234B", FourCC("codt")},
    {FourCC("ms7b"), "1234565", FourCC("ean8")},
};

// Googletest calls this overload when it prints a Sample, so a failing parameterised case shows
// its type's name and code rather than raw bytes.
void PrintTo(const Sample& sample, std::ostream* os) {
    *os << StriveloTest::TypeName(sample.type) << " " << sample.code;
}

std::vector<host::Art> DrawBars(CreationScene& scene, host::Art into, BarcodeProcessor& processor,
                                host::RealPoint origin, bool lying, BarArt art, host::Color color) {
    // The processor draws into a recorder first, so its calls can be replayed in order with
    // everything but bars and bearer bars skipped.
    StriveloTest::RecordingGenerator asked;
    EXPECT_TRUE(processor.GenerateInto(&asked));
    // Maps millimetres from the origin to points: x = 2 lands at origin.h + 2 *
    // kPointsPerMillimetre; when lying, the point is then turned about the origin.
    const auto point = [&](double x, double y) {
        const host::RealPoint upright{static_cast<float>(origin.h + x * kPointsPerMillimetre),
                                      static_cast<float>(origin.v + y * kPointsPerMillimetre)};
        return lying ? Rotated(upright, origin) : upright;
    };
    std::vector<host::Art> bars;
    for (const StriveloTest::RecordedCall& call : asked.GetCalls()) {
        using Kind = StriveloTest::RecordedCall::Kind;
        if (call.kind != Kind::kBar && call.kind != Kind::kBearerBar) {
            continue;
        }
        const double left = call.numbers[0];
        const double right = call.numbers[1];
        const double bottom = call.numbers[2];
        const double top = call.numbers[3];
        // Turning swaps which corner is leftmost: lying, (left, bottom) maps to h = origin.h -
        // bottom * kPointsPerMillimetre and (right, top) to origin.h - top * kPointsPerMillimetre,
        // so the second lies further left; min and max rebuild a proper rectangle either way.
        if (art == BarArt::kRectangle) {
            const host::RealPoint a = point(left, bottom);
            const host::RealPoint b = point(right, top);
            bars.push_back(scene.Bar(into, std::min(a.h, b.h), std::min(a.v, b.v),
                                     std::max(a.h, b.h), std::max(a.v, b.v), color));
        } else {
            // A bar from 1.0 to 1.5 mm becomes a line up its centre at 1.25 mm, stroked 0.5 *
            // kPointsPerMillimetre wide.
            const double middle = (left + right) / 2;
            const host::RealPoint a = point(middle, bottom);
            const host::RealPoint b = point(middle, top);
            bars.push_back(scene.Path(
                into, {Corner(a.h, a.v), Corner(b.h, b.v)},
                Stroked(color, static_cast<float>((right - left) * kPointsPerMillimetre)), false));
        }
    }
    return bars;
}

DrawnSymbol DrawSymbol(CreationScene& scene, host::Art into, BarcodeProcessor& processor,
                       const DrawOptions& options) {
    DrawnSymbol symbol{false, scene.Group(into), {}, {}};
    BarcodeGenerate generator(options.origin.h, options.origin.v, symbol.group, options.parameters);
    // Both switches are set before GenerateInto, so the drawing is made with them.
    generator.SetNoEraseBox(options.noEraseBox);
    generator.SetCreateOutlines(options.outlines);
    symbol.drawn = processor.GenerateInto(&generator);
    // Read only after generation, so the line belongs to the symbol just drawn.
    generator.GetMeasuringLine(&symbol.lineStart, &symbol.lineEnd);
    return symbol;
}

std::unique_ptr<BarcodeProcessor> ReadAlong(host::RealPoint from, host::RealPoint to) {
    BarcodeArtScanner scanner;
    if (scanner.Collect(from, to) != host::kNoError) {
        return nullptr;
    }
    // Sized for the most edges the scanner can report; heights get half as many slots.
    std::vector<double> edges(Strivelo::kMaxEdgeCount);
    std::vector<double> heights(Strivelo::kMaxEdgeCount / 2);
    const std::uint32_t count =
        scanner.GetEdges(edges.data(), heights.data(), Strivelo::kMaxEdgeCount);
    bool ambiguous = false;
    // No edges also gives null, and the ambiguity flag set by identification is not passed on.
    return count == 0 ? nullptr : Strivelo::IdentifyFromEdges(edges.data(), count, &ambiguous);
}

std::unique_ptr<BarcodeProcessor> CandidateOfType(std::unique_ptr<BarcodeProcessor> reading,
                                                  std::int32_t type) {
    bool ambiguous = false;
    // Each step replaces the reading with the next candidate, releasing the one before; the loop
    // ends on a match or on null.
    while (reading != nullptr && reading->GetType() != type) {
        reading = Strivelo::IdentifyNextCandidate(reading.get(), &ambiguous);
    }
    return reading;
}

std::string ReadingFault(const BarcodeProcessor* reading, const BarcodeProcessor& processor) {
    if (reading == nullptr) {
        return "no reading";
    }
    std::ostringstream fault;
    // Each mismatch appends its own part led by a space, so a non-empty result starts with a space
    // and lists every difference found.
    if (reading->GetType() != processor.GetType()) {
        fault << " type " << StriveloTest::TypeName(reading->GetType());
    }
    if (std::string(reading->GetCode()) != processor.GetCode()) {
        fault << " code \"" << reading->GetCode() << "\"";
    }
    // Only differences beyond kParameterTolerance count: 0.0200 read as 0.0205 differs by 0.0005
    // and is not a fault.
    if (std::fabs(reading->GetBarWidthReduction() - processor.GetBarWidthReduction()) >
        kParameterTolerance) {
        fault << " reduction " << reading->GetBarWidthReduction();
    }
    if (std::fabs(reading->GetMagnification() - processor.GetMagnification()) >
        kParameterTolerance) {
        fault << " magnification " << reading->GetMagnification();
    }
    return fault.str();
}

host::RealPoint Rotated(host::RealPoint point, host::RealPoint centre) {
    // With centre (100, 300), the point (110, 300) goes to (100, 310), and (100, 310) on to (90,
    // 300).
    return {centre.h - (point.v - centre.v), centre.v + (point.h - centre.h)};
}

void Rotate(CreationScene& scene, host::Art art, host::RealPoint centre) {
    const standin::ArtRecord record = scene.Record(art);
    // Text frames are disposed of and left at once, so nothing under one is visited.
    if (record.type == host::ArtType::kTextFrame) {
        EXPECT_EQ(scene.store.DisposeArt(kCall, art), host::kNoError);
        return;
    }
    if (record.type == host::ArtType::kPath) {
        // Anchor and both handles turn together, so curves keep their shape; the whole list is
        // written back from segment 0.
        std::vector<host::PathSegment> segments = record.segments;
        for (host::PathSegment& segment : segments) {
            segment.anchor = Rotated(segment.anchor, centre);
            segment.in = Rotated(segment.in, centre);
            segment.out = Rotated(segment.out, centre);
        }
        EXPECT_EQ(scene.store.SetSegments(kCall, art, 0, segments), host::kNoError);
    }
    // Every art record, a turned path included, has its children turned in the same way.
    for (const host::Art child : record.children) {
        Rotate(scene, child, centre);
    }
}

}  // namespace creationtest
