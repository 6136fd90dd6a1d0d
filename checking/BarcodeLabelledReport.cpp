/*
 * Builds the lines of a barcode check report from label texts and values, and passes each block to
 * Append in a single call. Label, Insert and the Line helpers run every label and value through
 * the style's escaping, so report data cannot break the markup when escapeMarkup is set. Each
 * Write method that prints data labels loads the label texts before using them.
 * WriteBarcodeMessages, WriteOverallMessages and WriteSeparator do not load them themselves.
 */
#include "BarcodeLabelledReport.h"

#include "BarcodeCheckTexts.h"
#include "BarcodeProcessor.h"
#include "BarcodeProfile.h"
#include "BarcodeReportInfo.h"
#include "BarcodeReportValues.h"

namespace BarcodeVettrin {

namespace {

constexpr const char* kAssign = " = ";
constexpr const char* kBoxPartEnd = ",";

}  // namespace

std::string BarcodeLabelledReport::Insert(std::string_view text) const {
    return GetStyle().escapeMarkup ? EscapeXmlText(text) : std::string(text);
}

std::string BarcodeLabelledReport::Label(BarcodeReportLabel label) const {
    return Insert(GetLabels().Get(label));
}

// One labelled value, "<label> = <value>", followed by the style's line end.
std::string BarcodeLabelledReport::Line(BarcodeReportLabel label, std::string_view value) const {
    return Label(label) + kAssign + Insert(value) + GetStyle().lineEnd;
}

std::string BarcodeLabelledReport::BoldLine(BarcodeReportLabel label,
                                            std::string_view value) const {
    // Unlike Line, no lineEnd is added here, so whatever ends the line must come from boldEnd.
    return GetStyle().boldStart + Label(label) + kAssign + Insert(value) + GetStyle().boldEnd;
}

// The sides are stored top, left, bottom, right and shown left, top, right,
// bottom, each part closed by a comma.
std::string BarcodeLabelledReport::BoxLine(BarcodeReportLabel label, bool known,
                                           const BarcodeCheckRecord::Box& box) const {
    std::string line = Label(label) + kAssign;
    // An unknown box shows the unknown label in place of its four sides.
    if (!known) {
        return line + Label(BarcodeReportLabel::kUnknown) + GetStyle().lineEnd;
    }
    const struct {
        BarcodeReportLabel side;
        double mm;
    } parts[] = {
        {BarcodeReportLabel::kLeft, box.left},
        {BarcodeReportLabel::kTop, box.top},
        {BarcodeReportLabel::kRight, box.right},
        {BarcodeReportLabel::kBottom, box.bottom},
    };
    // Each side adds "<side> = <length>," so the finished line is "<box> = <left> = a,<top> =
    // b,<right> = c,<bottom> = d," and then the line end, keeping the last comma.
    for (const auto& part : parts) {
        line += Label(part.side) + kAssign + Insert(FormatLength(part.mm)) + kBoxPartEnd;
    }
    return line + GetStyle().lineEnd;
}

bool BarcodeLabelledReport::WriteReportInfo(const BarcodeReportInfo& info) {
    // The labels must be loaded before the first Label call below.
    GetLabels().Load();
    Append(BoldLine(BarcodeReportLabel::kDocumentName, info.GetDocumentName()) +
           Line(BarcodeReportLabel::kReportGenerated, info.GetGeneratedTime()));
    return true;
}

bool BarcodeLabelledReport::WriteProfileInfo(const BarcodeProfile& profile) {
    GetLabels().Load();
    Append(
        BoldLine(BarcodeReportLabel::kProfileName, profile.GetProfileName()) +
        Line(BarcodeReportLabel::kProfileSaveTime, profile.GetProfileSaveTime()) +
        Line(BarcodeReportLabel::kProfileCheckSum, FormatCheckSum(profile.GetProfileCheckSum())));
    return true;
}

// Bars that decode as nothing have no type, code, measured values or
// orientation: only where they are is written.
bool BarcodeLabelledReport::WriteBarcodeData(const BarcodeCheckRecord& record) {
    GetLabels().Load();
    std::string text;
    // Type and code are bold lines, so they end with the style's bold end rather than its line
    // end.
    if (const Strivelo::BarcodeProcessor* processor = record.GetProcessor()) {
        text += BoldLine(BarcodeReportLabel::kType, GetBarcodeTypeName(processor->GetType())) +
                BoldLine(BarcodeReportLabel::kCode, processor->GetCode());
        // MeasureForReport decides which measured values this processor shows and under which
        // label; each value gets its own line.
        for (const BarcodeMeasuredValue& value : MeasureForReport(*this, *processor)) {
            text += Line(value.label, value.text);
        }
        // The orientation text is fetched raw and then escaped once, as Line's value.
        text += Line(BarcodeReportLabel::kOrientation,
                     GetLabels().Get(NameOrientation(processor->GetOrientation()).label));
    }
    // The page line is left out when the record has no page number.
    if (record.HasPageNumber()) {
        text += Line(BarcodeReportLabel::kPageNumber, std::to_string(record.GetPageNumber()));
    }
    text += BoxLine(BarcodeReportLabel::kBarsBox, record.HasBarsBoundingBox(),
                    record.GetBarsBoundingBox());
    text += BoxLine(BarcodeReportLabel::kEraseBox, record.HasEraseBox(), record.GetEraseBox());
    Append(text);
    return true;
}

// Every message is shown as an error, whatever its severity.
std::string BarcodeLabelledReport::MessageLines(const CheckMessageList& messages) const {
    std::string text;
    // Messages keep their list order, and an empty list adds nothing.
    for (const CheckMessage& message : messages) {
        text += GetStyle().messageStart + Label(BarcodeReportLabel::kStatusError) + " " +
                Insert(GetMessageText(message.messageId)) + GetStyle().messageEnd;
    }
    return text;
}

bool BarcodeLabelledReport::WriteBarcodeMessages(const CheckMessageList& messages) {
    Append(MessageLines(messages));
    return true;
}

// Statuses other than passed, warning and failed (fixed, driver missing)
// show no word.
bool BarcodeLabelledReport::WriteOverallMessages(const CheckMessageList& messages,
                                                 std::int32_t overallStatus) {
    std::string text = MessageLines(messages);
    // A status of 0 writes no status line, only the messages.
    if (overallStatus != 0) {
        const BarcodeLabelledStyle& style = GetStyle();
        text += Label(BarcodeReportLabel::kOverallStatus) + " ";
        // Only warning and failed are wrapped in the emphasis markers and passed stays plain; any
        // other status still gets the overall-status label, a space and the line end, but no word.
        switch (overallStatus) {
            case kCheckStatusPassed:
                text += Label(BarcodeReportLabel::kStatusOK);
                break;
            case kCheckStatusWarning:
                text += style.emphasisStart + Label(BarcodeReportLabel::kStatusWarning) +
                        style.emphasisEnd;
                break;
            case kCheckStatusFailed:
                text += style.emphasisStart + Label(BarcodeReportLabel::kStatusError) +
                        style.emphasisEnd;
                break;
            default:
                break;
        }
        text += style.lineEnd;
    }
    Append(text);
    return true;
}

// The separator is appended as the style holds it, without escaping.
bool BarcodeLabelledReport::WriteSeparator() {
    Append(GetStyle().separator);
    return true;
}

}  // namespace BarcodeVettrin
