/*
 * Places a new barcode where the mouse was pressed. On release it takes the barcode dialog's
 * processor, makes a group on top of the current layer's art, writes the processor's settings as a
 * parameter line for BarcodeGenerate and has the processor generate into that group. When the
 * dialog asks for a self-check, the new symbol is read back along the generator's measuring line.
 * A symbol that does not give its code, or does not print as read, brings up a modal dialog.
 * Choosing the tool shows the barcode palette, just as the measure tool does.
 */
#include "CreateTool.h"

#include <array>
#include <charconv>
#include <vector>

#include "BarcodeArtScanner.h"
#include "BarcodeDialog.h"
#include "BarcodeGenerate.h"
#include "BarcodeProcessorMixIn_BearerBarsOption.h"
#include "BarcodeProcessorMixIn_WideNarrowOption.h"
#include "BarcodeProcessorRegistry.h"
#include "M7LErrorAlert.h"
#include "M7LPluginMain.h"
#include "M7LSuiteTable.h"
#include "M7LUtilities.h"
#include "MeasureTool.h"
#include "PrintedLine.h"

namespace {

using Strivelo::BarcodeProcessor;

constexpr std::int32_t kToolList = 16010;
constexpr M7LToolResources kResources{kToolList, 3, 4, 16050, 3};
constexpr std::int32_t kNoOptions = 0;
constexpr std::int32_t kSelfCheckFailedStyle = 1;
// Places after the point in every real of the parameter line; Fixed rounds with ShownValue and
// writes with this many.
constexpr int kDecimals = 4;

// A real as "%.4f" in the C locale writes it.
std::string Fixed(double value) {
    std::array<char, 64> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), ShownValue(value, kDecimals),
                      std::chars_format::fixed, kDecimals);
    // to_chars writes no terminating null, so the text runs from the start of the buffer to
    // written.ptr.
    return std::string(text.data(), written.ptr);
}

// Reads the new symbol back along the generator's line with a processor of
// its type; true when it gives the code it was made from. A host error of
// the reading goes to error.
bool ReadsBack(const BarcodeGenerate& generator, const BarcodeProcessor& made, host::Error* error) {
    host::RealPoint start;
    host::RealPoint end;
    // Without a measuring line nothing is read, and error is left as the caller set it.
    if (!generator.GetMeasuringLine(&start, &end)) {
        return false;
    }
    BarcodeArtScanner scanner;
    *error = scanner.Collect(start, end);
    // A host error while collecting the art goes back through error and counts as not reading
    // back.
    if (*error != host::kNoError) {
        return false;
    }
    const std::vector<double> edges = scanner.ReadEdges().edges;
    const auto count = static_cast<std::uint32_t>(edges.size());
    // A fresh processor of the same type does the decoding, so the made one keeps its settings; a
    // type that gives null fails the check.
    std::unique_ptr<BarcodeProcessor> reader = Strivelo::CreateByType(made.GetType());
    // No edges, a failed decode or a code other than the one made all fail with error still
    // kNoError, so the caller shows the self-check dialog rather than returning an error.
    if (count == 0 || reader == nullptr || !reader->DecodeEdges(edges.data(), count) ||
        std::string(reader->GetCode()) != made.GetCode()) {
        return false;
    }
    // The clear zone checked is kClearModules of the reader's module widths; a host error there
    // also comes back through error.
    bool printed = false;
    *error = scanner.PrintsAsRead(edges.data(), count, kClearModules * reader->GetModuleWidth(),
                                  &printed);
    return *error == host::kNoError && printed;
}

// A new group on top of the current layer's art. A hidden or locked layer
// makes nothing and is not usable.
host::Error NewBarcodeGroup(host::Art* group, bool* usable) {
    host::Layer layer;
    host::Art layerGroup;
    bool visible = false;
    bool editable = false;
    // Each host call returns its own error at once, before usable is set, so usable keeps the
    // caller's value (true in MouseUp).
    if (const host::Error error = sAiLayer->GetCurrentLayer(&layer)) {
        return error;
    }
    // The layer's first art is its own group, which becomes the parent of the new group.
    if (const host::Error error = sAiArt->GetFirstArtOfLayer(layer, &layerGroup)) {
        return error;
    }
    if (const host::Error error = sAiLayer->GetLayerVisible(layer, &visible)) {
        return error;
    }
    if (const host::Error error = sAiLayer->GetLayerEditable(layer, &editable)) {
        return error;
    }
    *usable = visible && editable;
    // A hidden or locked layer returns kNoError with group untouched; the caller beeps instead of
    // generating.
    if (!*usable) {
        return host::kNoError;
    }
    // kInsideOnTop puts the new group inside the layer group, above the art already there.
    return sAiArt->NewArt(host::ArtType::kGroup, host::PaintOrder::kInsideOnTop, layerGroup, group);
}

}  // namespace

CreateTool::CreateTool(const host::MessageHeader& message)
    : M7LAIWrapperTool(message, kName, kResources, kNoOptions, {MeasureTool::kName, false}) {}

// Builds the parameter line BarcodeGenerate reads, with keys in a fixed order after the "(4.0)"
// prefix: type, code, bwr, mag and shm always, then hgt, wnr, bbar and bbarend only when they
// apply. Reals have four decimals, and shm is 0 or 1.
std::string CreateTool::FormatParameters(const BarcodeProcessor& processor) {
    std::string text = "(4.0) type = ";
    text += processor.GetNameOrDashes();
    text += ", code = ";
    text += processor.GetCode();
    text += ", bwr = " + Fixed(processor.GetBarWidthReduction());
    text += ", mag = " + Fixed(processor.GetMagnification());
    text += ", shm = " + std::to_string(processor.GetScaleHeightWithWidth() ? 1 : 0);
    // A bar height of zero writes no hgt key.
    if (processor.GetBarHeight() != 0.0) {
        text += ", hgt = " + Fixed(processor.GetBarHeight());
    }
    using Strivelo::BarcodeProcessorMixIn_BearerBarsOption;
    using Strivelo::BarcodeProcessorMixIn_WideNarrowOption;
    // Only processors built with the wide-narrow mix-in have a ratio, and even those write it only
    // while the option is on.
    const auto* ratio = dynamic_cast<const BarcodeProcessorMixIn_WideNarrowOption*>(&processor);
    if (ratio != nullptr && processor.HasOption(Strivelo::kBarcodeOptionWideNarrowRatio)) {
        text += ", wnr = " + Fixed(ratio->GetWideNarrowRatio());
    }
    const auto* bearer = dynamic_cast<const BarcodeProcessorMixIn_BearerBarsOption*>(&processor);
    if (bearer != nullptr && processor.HasOption(Strivelo::kBarcodeOptionBearerBars)) {
        text += ", bbar = " + std::to_string(bearer->GetBearerBars() ? 1 : 0);
    }
    if (bearer != nullptr && processor.HasOption(Strivelo::kBarcodeOptionBearerBarEndBars)) {
        // bbar is written as an integer flag, while bbarend goes through Fixed as a real.
        text += ", bbarend = " + Fixed(bearer->GetBearerBarEndBars() ? 1.0 : 0.0);
    }
    return text;
}

host::Error CreateTool::EditOptions(host::ToolMessage*) {
    return host::kNoError;
}

host::Error CreateTool::TrackCursor(host::ToolMessage* message) {
    SetToolCursor(message->header.plugin, kCursorId);
    return host::kNoError;
}

// Only remembers the press; the barcode is placed there on release, wherever the mouse went in
// between.
host::Error CreateTool::MouseDown(host::ToolMessage* message) {
    down_ = message->cursor;
    return host::kNoError;
}

host::Error CreateTool::MouseDrag(host::ToolMessage*) {
    return host::kNoError;
}

host::Error CreateTool::MouseUp(host::ToolMessage* message) {
    // No palette, or a palette with no processor for creating, beeps on release and changes
    // nothing.
    BarcodeProcessor* processor =
        gBarcodeDialog != nullptr ? gBarcodeDialog->GetProcessorForCreate() : nullptr;
    host::Art group;
    bool layerUsable = true;
    host::Error result = host::kNoError;
    // The group is made only when there is something to generate into it.
    if (processor != nullptr) {
        result = NewBarcodeGroup(&group, &layerUsable);
    }
    // A hidden or locked current layer also just beeps, and the release still returns no error.
    if (processor == nullptr || !layerUsable) {
        Beep();
        return host::kNoError;
    }
    // A host error while making the group skips generating, but the code is still shown and the
    // error is returned.
    if (result == host::kNoError) {
        const std::string parameters = FormatParameters(*processor);
        // The barcode goes at the press point, into the new group, from the parameter line just
        // written.
        BarcodeGenerate generator(down_.h, down_.v, group, parameters.c_str());
        // The dialog's option adds an erase box, so the generator is told the opposite: not to
        // leave one out.
        generator.SetNoEraseBox(!gBarcodeDialog->GetAddEraseBox());
        generator.SetCreateOutlines(gBarcodeDialog->GetCreateTextOutlines());
        processor->GenerateInto(&generator);
        // The check runs after generating, so the new art is on the page to be read. A host error
        // from it becomes the result, even though the dialog is still shown.
        if (gBarcodeDialog->GetDoSelfCheckOnCreate() &&
            !ReadsBack(generator, *processor, &result)) {
            sAdmDialog->Modal(message->header.plugin, kSelfCheckFailedDialogName,
                              kSelfCheckFailedDialogId, kSelfCheckFailedStyle, nullptr, nullptr,
                              kNoOptions);
        }
    }
    // Reached after generating or after a host error making the group; gBarcodeDialog is non-null
    // here because the processor came from it.
    gBarcodeDialog->ShowCode();
    return result;
}

// Choosing this tool shows the palette, just as choosing the measure tool does.
host::Error CreateTool::Select(host::ToolMessage*) {
    return MeasureTool::ShowBarcodePalette();
}

host::Error CreateTool::Deselect(host::ToolMessage*) {
    return host::kNoError;
}
