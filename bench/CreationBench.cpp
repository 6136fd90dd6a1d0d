// How long reading barcodes back from a document takes: the art list
// collecting and identifying every barcode of a document, one reading
// along a line through one barcode, and what prints along ten lines across
// one barcode and across every barcode in one walk, in stand-in documents of
// 250 to 1,000 barcodes drawn by the generator (about 60 paths each).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "BarcodeArtList.h"
#include "BarcodeArtScanner.h"
#include "BarcodeEdgeView.h"
#include "BarcodeFourCC.h"
#include "BarcodeGenerate.h"
#include "BarcodeProcessor.h"
#include "BarcodeProcessorIdentification.h"
#include "BarcodeProcessorRegistry.h"
#include "BarcodeProcessorStandardSymbologies.h"
#include "M7LAIPlugin.h"
#include "M7LPluginMain.h"
#include "M7LResourceFormat.h"
#include "M7LSuiteTable.h"
#include "PrintedLine.h"
#include "StandInHost.h"

// The program links the framework's entry for its plug-in reference only.
M7LAIPlugin* CreateBarcodePlugin() {
    return nullptr;
}

namespace {

using Strivelo::BarcodeProcessor;
using Strivelo::FourCC;

// One symbology type and the text it encodes.
struct Sample {
    std::int32_t type;
    const char* code;
};

// Symbols of some 30 to 90 paths (frame, bars, quiet-zone marks).
const Sample kSamples[] = {
    {FourCC("eanD"), "4-006381-333931"},
    {FourCC("c128"), "ABCDEFGHIJKLMNOPQRST"},
    {FourCC("3of9"), "CODE39-0123"},
    {FourCC("e128"), "(01)12345678901231(17)140704(10)ABC123"},
    {FourCC("2of5"), "12345678901234567890"},
    {FourCC("ples"), "123456789012"},
    {FourCC("coda"), "A1234567890123B"},
    {FourCC("upca"), "0-36000-29145-2"},
};

// Barcodes are placed in a grid of 20 columns of 400 by 200 point cells.
constexpr int kColumns = 20;
constexpr float kCellWidthPoints = 400;
constexpr float kCellHeightPoints = 200;
// Benchmarks run at a quarter, a half and all of this: 250, 500 and 1,000 barcodes.
constexpr std::int64_t kMostBarcodes = 1000;

const M7LResourceModule kNoResources = {nullptr, 0};

int Main(const char*, const char*, void*) {
    return host::kNoError;
}

// A stand-in host holding the plug-in's suites, with one open document of
// the given number of barcodes on one layer, each in a group of its own.
class Document {
public:
    explicit Document(std::int64_t barcodes) {
        // The host is loaded and gPluginRef is set before the suites are acquired from the host's
        // basic suite.
        host_.LoadInProcess(&Main, &kNoResources);
        gPluginRef = host_.Plugin();
        gSuiteNestingCounter = 0;
        AcquireSuites(host_.Core().GetBasicSuite());
        // One row more than the full rows, even when the count divides evenly: 250 barcodes give
        // 12 + 1 = 13 rows, a page 2,600 points high; 1,000 give 51.
        const float rows = static_cast<float>(barcodes / kColumns + 1);
        const standin::DocumentId document = host_.Documents().OpenNew(
            {"", kColumns * kCellWidthPoints, rows * kCellHeightPoints, {{"Barcodes"}}});
        const host::Layer layer = host_.Documents().Document(document).layers.at(0);
        const host::Art layerGroup = host_.Documents().PeekLayer(layer)->group;
        for (std::int64_t i = 0; i < barcodes; ++i) {
            // Cycles through the 8 samples, so 1,000 barcodes draw 125 of each.
            const Sample& sample = kSamples[i % std::size(kSamples)];
            std::unique_ptr<BarcodeProcessor> processor = Strivelo::CreateByType(sample.type);
            processor->SetCode(sample.code);
            host::Art group;
            host_.Documents().NewArt("bench", host::ArtType::kGroup, host::PaintOrder::kInsideOnTop,
                                     layerGroup, &group);
            // Barcode i goes to column i % 20 and row i / 20; i = 45 lands at x = 2,000 and y =
            // 400 points.
            BarcodeGenerate generator(static_cast<float>(i % kColumns) * kCellWidthPoints,
                                      static_cast<float>(i / kColumns) * kCellHeightPoints, group,
                                      "bench");
            if (!processor->GenerateInto(&generator)) {
                // A failed generation marks the document unusable, so every benchmark on it skips,
                // but drawing goes on.
                ok_ = false;
            }
            Line line{};
            generator.GetMeasuringLine(&line.start, &line.end);
            // Recorded even after a failure, so line i stays that of barcode i.
            measuringLines_.push_back(line);
        }
        // The path count, not the barcode count, is the N that complexity is fitted against.
        CountPaths(layerGroup);
    }
    ~Document() {
        // Runs before the members are destroyed, so the suites are released while host_ still
        // exists.
        ReleaseSuites(host_.Core().GetBasicSuite());
        gPluginRef = {};
    }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    bool IsOk() { return ok_ && host_.Core().GetViolations().All().empty(); }
    std::size_t Paths() const { return paths_; }
    // The middle barcode of the drawing order: index 125 of 250.
    host::RealPoint LineStart() const { return measuringLines_[measuringLines_.size() / 2].start; }
    host::RealPoint LineEnd() const { return measuringLines_[measuringLines_.size() / 2].end; }
    struct Line {
        host::RealPoint start;
        host::RealPoint end;
    };
    // Each barcode's measuring line, in the order drawn.
    const std::vector<Line>& MeasuringLines() const { return measuringLines_; }

private:
    void CountPaths(host::Art art) {
        const standin::ArtRecord& record = *host_.Documents().PeekArt(art);
        // Only path records are counted, but the walk descends into the children of every record,
        // groups included.
        paths_ += record.type == host::ArtType::kPath ? 1 : 0;
        for (const host::Art child : record.children) {
            CountPaths(child);
        }
    }

    standin::StandInHost host_;
    bool ok_ = true;
    std::size_t paths_ = 0;
    std::vector<Line> measuringLines_;
};

// One document of each size, made once: the suite table is the process's,
// so only one is held at a time.
Document& DocumentOf(std::int64_t barcodes) {
    static std::map<std::int64_t, std::unique_ptr<Document>> documents;
    if (!documents.contains(barcodes)) {
        // Clearing first destroys the old document and releases its suites before the new one
        // acquires them. Since each benchmark runs 250, 500 and then 1,000, a new document is
        // drawn at each change of size.
        documents.clear();
        documents[barcodes] = std::make_unique<Document>(barcodes);
    }
    return *documents[barcodes];
}

// The document of the benchmark's size; null, with the benchmark skipped,
// when it could not be drawn.
Document* DrawnDocument(benchmark::State& state) {
    Document& document = DocumentOf(state.range(0));
    if (!document.IsOk()) {
        state.SkipWithError("document not drawn");
        return nullptr;
    }
    state.SetComplexityN(static_cast<std::int64_t>(document.Paths()));
    state.counters["paths"] = static_cast<double>(document.Paths());
    return &document;
}

void CollectAndIdentify(benchmark::State& state) {
    if (DrawnDocument(state) == nullptr) {
        return;
    }
    // One edge entry per bar edge; heights and bar indices have one entry per bar, half as many.
    std::vector<double> edges(Strivelo::kMaxEdgeCount);
    std::vector<double> heights(Strivelo::kMaxEdgeCount / 2);
    std::vector<std::int32_t> bars(Strivelo::kMaxEdgeCount / 2);
    std::size_t found = 0;
    std::size_t identified = 0;
    for (auto _ : state) {
        // The timed work includes building and collecting the list anew in every iteration.
        BarcodeArtList list;
        list.Collect();
        found = list.GetCount();
        identified = 0;
        for (std::size_t i = 0; i < found; ++i) {
            const std::uint32_t count = list.GetEdges(i, edges.data(), heights.data(), bars.data(),
                                                      Strivelo::kMaxEdgeCount);
            bool ambiguous = false;
            // Ambiguity is ignored; any identification that is not null counts.
            identified +=
                Strivelo::IdentifyFromEdges(edges.data(), count, &ambiguous) != nullptr ? 1 : 0;
        }
    }
    // Checked once after timing, against the last iteration: each of the range(0) barcodes must
    // have been identified.
    if (identified != static_cast<std::size_t>(state.range(0))) {
        state.SkipWithError("not every barcode identified");
    }
    state.counters["barcodes"] = static_cast<double>(found);
}

void ReadAlongLine(benchmark::State& state) {
    const Document* document = DrawnDocument(state);
    if (document == nullptr) {
        return;
    }
    std::vector<double> edges(Strivelo::kMaxEdgeCount);
    std::vector<double> heights(Strivelo::kMaxEdgeCount / 2);
    bool read = false;
    for (auto _ : state) {
        BarcodeArtScanner scanner;
        // Only the art along the middle barcode's measuring line is collected, so the work should
        // not grow much with the document.
        scanner.Collect(document->LineStart(), document->LineEnd());
        const std::uint32_t count =
            scanner.GetEdges(edges.data(), heights.data(), Strivelo::kMaxEdgeCount);
        bool ambiguous = false;
        read = Strivelo::IdentifyFromEdges(edges.data(), count, &ambiguous) != nullptr;
    }
    // Only the last iteration's reading decides the skip.
    if (!read) {
        state.SkipWithError("the line reads nothing");
    }
}

constexpr int kLinesPerBarcode = 10;
constexpr float kLinePitchPoints = 1;

// Ten horizontal lines across the barcode, a pitch apart around its
// measuring line, as long as that.
void AddLinesAcross(const Document::Line& measuring, PrintedLine& printed) {
    for (int i = 0; i < kLinesPerBarcode; ++i) {
        // Offsets run from (0 - 4.5) * 1 = -4.5 to (9 - 4.5) = +4.5 points, centring the ten lines
        // on the measuring line.
        const float off =
            (static_cast<float>(i) - (kLinesPerBarcode - 1) / 2.0f) * kLinePitchPoints;
        // Min and max order the span, so a measuring line drawn right to left still gives a valid
        // interval.
        printed.AddLine(kReadAlongX, measuring.start.v + off,
                        std::min(measuring.start.h, measuring.end.h),
                        std::max(measuring.start.h, measuring.end.h));
    }
}

// Whether every line crosses dark art.
bool EveryLineDark(PrintedLine& printed, std::size_t lines) {
    for (std::size_t i = 0; i < lines; ++i) {
        // Lines are looked up by the order they were added, from 0.
        const std::vector<PrintedLine::Interval>& intervals = printed.GetIntervals(i);
        if (std::none_of(intervals.begin(), intervals.end(), [](const auto& interval) {
                return interval.print == PrintedLine::Print::kDark;
            })) {
            return false;
        }
    }
    return true;
}

void PrintAcrossBarcodes(benchmark::State& state, bool every) {
    const Document* document = DrawnDocument(state);
    if (document == nullptr) {
        return;
    }
    const std::vector<Document::Line>& barcodes = document->MeasuringLines();
    bool dark = false;
    for (auto _ : state) {
        PrintedLine printed;
        if (every) {
            for (const Document::Line& barcode : barcodes) {
                AddLinesAcross(barcode, printed);
            }
        } else {
            // Only the middle barcode, as in ReadAlongLine.
            AddLinesAcross(barcodes[barcodes.size() / 2], printed);
        }
        dark =
            printed.Read() == host::kNoError &&
            EveryLineDark(printed, every ? barcodes.size() * kLinesPerBarcode : kLinesPerBarcode);
    }
    if (!dark) {
        state.SkipWithError("a line prints nothing dark");
    }
}

void PrintAcrossOneBarcode(benchmark::State& state) {
    PrintAcrossBarcodes(state, false);
}

void PrintAcrossEveryBarcode(benchmark::State& state) {
    PrintAcrossBarcodes(state, true);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The symbologies must be registered before any document is drawn, since the documents create
    // processors by type.
    if (!Strivelo::RegisterStandardSymbologies(false) || !Strivelo::RegisterMS7B()) {
        return 1;
    }
    for (const auto& [name, function] : {std::pair{"CollectAndIdentify", &CollectAndIdentify},
                                         {"ReadAlongLine", &ReadAlongLine},
                                         {"PrintAcrossOneBarcode", &PrintAcrossOneBarcode},
                                         {"PrintAcrossEveryBarcode", &PrintAcrossEveryBarcode}}) {
        // Each benchmark runs at the three sizes, reports in milliseconds and fits a linear
        // complexity against the path count.
        benchmark::RegisterBenchmark(name, function)
            ->Arg(kMostBarcodes / 4)
            ->Arg(kMostBarcodes / 2)
            ->Arg(kMostBarcodes)
            ->Unit(benchmark::kMillisecond)
            ->Complexity(benchmark::oN);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Strivelo::FreeRegistry();
    return 0;
}
