/*
 * Reads a drawn barcode along a line the user drags. A press starts the line. Each drag takes back
 * the line drawn before through undo and draws it again to the new point, snapped to the axis the
 * drag went further along. A release takes it back once more and reads along the last drawn
 * segment. ReadAlong does the reading for this tool and, being static, for other callers that may
 * pass a PageIndex; it fills the barcode palette and selects the bars read. Each step claims the
 * document changes it made as the plug-in's own, but only when it succeeds.
 */
#include "MeasureTool.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "BarcodeArtScanner.h"
#include "BarcodeDialog.h"
#include "BarcodeProcessorIdentification.h"
#include "M7LBridges.h"
#include "M7LErrorAlert.h"
#include "M7LPluginMain.h"
#include "M7LSuiteTable.h"
#include "PrintedLine.h"

namespace {

constexpr std::int32_t kToolList = 16010;
// Images 1 and 2 of the tools' icon.
constexpr M7LToolResources kResources{kToolList, 1, 2, 16050, 1};
constexpr std::int32_t kNoOptions = 0;

// The feedback line is one point wide and stroked in gray at kBlack, whatever the current style's
// stroke.
constexpr float kLineWidthPoints = 1.0f;
constexpr float kBlack = 1.0f;

// A segment whose handles lie on its anchor, so a path between two corners is straight.
host::PathSegment Corner(host::RealPoint point) {
    return {point, point, point, true};
}

// What a press, drag or release of the tool changed, once it did what it
// set out to, is the plug-in's own: its line, the layer it showed and
// unlocked, the bars it selected. A failure leaves the changes unclaimed.
host::Error Claimed(host::Error result) {
    // A failure or a missing plug-in object passes the result through with nothing claimed.
    if (result == host::kNoError && gPlugin != nullptr) {
        gPlugin->ClaimDocumentChanges();
    }
    return result;
}

}  // namespace

MeasureTool::MeasureTool(const host::MessageHeader& message)
    : M7LAIWrapperTool(message, kName, kResources, kNoOptions, {}) {}

host::Error MeasureTool::EditOptions(host::ToolMessage*) {
    return host::kNoError;
}

host::Error MeasureTool::TrackCursor(host::ToolMessage* message) {
    SetToolCursor(message->header.plugin, kCursorId);
    return host::kNoError;
}

host::Error MeasureTool::MouseDown(host::ToolMessage* message) {
    // Both ends start at the press, so the first feedback line has no length. Its drawing error is
    // dropped, and the press always succeeds.
    start_ = end_ = message->cursor;
    Claimed(DrawFeedbackLine());
    return host::kNoError;
}

host::Error MeasureTool::MouseDrag(host::ToolMessage* message) {
    // Undo takes back the line of the last press or drag, along with the layer being shown and
    // unlocked, so each drag leaves one feedback line.
    if (const host::Error error = sAiUndo->UndoChanges()) {
        return error;
    }
    // DrawFeedbackLine snaps end_ in place, so end_ always holds the snapped point.
    end_ = message->cursor;
    return Claimed(DrawFeedbackLine());
}

host::Error MeasureTool::MouseUp(host::ToolMessage* message) {
    // The feedback line is taken back before reading, so it is not read as one of the bars.
    if (const host::Error error = sAiUndo->UndoChanges()) {
        return error;
    }
    // The release point itself is not used: the segment read is the one last drawn. With no drag
    // between press and release, both ends are the press point and nothing is read.
    if (start_ == end_) {
        return Claimed(host::kNoError);
    }
    // Reads without showing the palette; the event lets shift keep the current selection.
    return Claimed(ReadAlong(start_, end_, message, false));
}

host::Error MeasureTool::ReadAlong(host::RealPoint from, host::RealPoint to,
                                   const host::ToolMessage* event, bool showPalette,
                                   const PageIndex* page) {
    BarcodeArtScanner scanner;
    // With a page index, only art the index finds near the segment is collected. An error refusing
    // the segment is returned unchanged.
    if (const host::Error error = scanner.Collect(from, to, page)) {
        return error;
    }
    const auto [edges, heights] = scanner.ReadEdges();
    const auto count = static_cast<std::uint32_t>(edges.size());
    bool ambiguous = false;
    std::unique_ptr<Strivelo::BarcodeProcessor> processor =
        count > 0 ? Strivelo::IdentifyFromEdges(edges.data(), count, &ambiguous) : nullptr;
    bool printed = false;
    if (processor != nullptr) {
        // The symbol must print as read over a clear zone of kClearModules of its own module
        // widths; a host error here is returned as is.
        if (const host::Error error = scanner.PrintsAsRead(
                edges.data(), count, kClearModules * processor->GetModuleWidth(), &printed)) {
            return error;
        }
    }
    // Reached with no edges, no identified symbology, or a symbol that does not print as read.
    // Each case empties the code field and beeps, leaving the selection and the document as they
    // were.
    if (!printed) {
        if (gBarcodeDialog != nullptr) {
            gBarcodeDialog->ClearCode();
        }
        Beep();
        return host::kNoError;
    }
    if (event != nullptr) {
        // With an event, shift keeps what was selected; called without one, the selection is
        // always cleared.
        DeselectAllArtUnlessShift(event);
    } else {
        DeselectAllArt();
    }
    // Each bar has two edges, so edge k belongs to bar k / 2: an edge index of 5 takes heights[2],
    // the third bar's height. A negative index sets no height.
    if (const std::int32_t heightBar = processor->GetHeightBarEdge(); heightBar >= 0) {
        processor->SetBarHeight(heights[static_cast<std::size_t>(heightBar) / 2]);
    }
    // Without the palette the reading only selects the bars.
    if (gBarcodeDialog != nullptr) {
        // The processor goes to the palette after its height is set, and is not used again here.
        gBarcodeDialog->SetProcessor(std::move(processor), ambiguous, true);
        if (showPalette) {
            gBarcodeDialog->Show(true);
        }
    }
    // The bars are selected whether or not a palette exists.
    scanner.SelectBars();
    return host::kNoError;
}

host::Error MeasureTool::Select(host::ToolMessage*) {
    return ShowBarcodePalette();
}

host::Error MeasureTool::Deselect(host::ToolMessage*) {
    return host::kNoError;
}

// Static, so the create tool can share it; with no palette it does nothing and still succeeds.
host::Error MeasureTool::ShowBarcodePalette() {
    if (gBarcodeDialog != nullptr) {
        gBarcodeDialog->Show(true);
    }
    return host::kNoError;
}

host::Error MeasureTool::DrawFeedbackLine() {
    host::Layer layer;
    host::Art layerGroup;
    host::Art path;
    // The current layer is shown and unlocked so the new path can go on it; undo takes these back
    // along with the path.
    if (const host::Error error = sAiLayer->GetCurrentLayer(&layer)) {
        return error;
    }
    if (const host::Error error = sAiLayer->SetLayerVisible(layer, true)) {
        return error;
    }
    if (const host::Error error = sAiLayer->SetLayerEditable(layer, true)) {
        return error;
    }
    // New art goes inside the layer's own group, on top of its art.
    if (const host::Error error = sAiArt->GetFirstArtOfLayer(layer, &layerGroup)) {
        return error;
    }
    if (const host::Error error = sAiArt->NewArt(
            host::ArtType::kPath, host::PaintOrder::kInsideOnTop, layerGroup, &path)) {
        return error;
    }
    // Along the axis the drag went further; upright on a tie.
    if (std::fabs(end_.h - start_.h) > std::fabs(end_.v - start_.v)) {
        end_.v = start_.v;
    } else {
        end_.h = start_.h;
    }
    const host::PathSegment segments[] = {Corner(start_), Corner(end_)};
    // Two corners, closed: the outline goes out and back along the same segment.
    if (const host::Error error = sAiPath->SetPathSegmentCount(path, 2)) {
        return error;
    }
    if (const host::Error error = sAiPath->SetPathSegments(path, 0, 2, segments)) {
        return error;
    }
    if (const host::Error error = sAiPath->SetPathClosed(path, true)) {
        return error;
    }
    host::PathStyle style;
    // Starting from the current style keeps its other settings; the fill is switched off and only
    // the thin gray stroke paints.
    if (const host::Error error = sAiPathStyle->GetCurrentPathStyle(&style)) {
        return error;
    }
    style.fillPaint = false;
    style.strokePaint = true;
    style.fill.color = {host::ColorKind::kGray, kBlack, {}, {}, {}};
    style.stroke.color = style.fill.color;
    style.stroke.width = kLineWidthPoints;
    return sAiPathStyle->SetPathStyle(path, &style);
}
