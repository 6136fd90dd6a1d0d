/*
 * Builds the report as XML text by overriding the base writer's hooks: BeginDocument puts the XML
 * header and opens the root element, BeginBarcode and EndBarcode wrap each barcode in a Barcode
 * element, and EndDocument closes the root. Every piece is appended to the base's in-memory text
 * through Append, so elements nest only as the caller's order of calls makes them nest. Values are
 * escaped inside Element, while tag names are used as given. Lengths come from the base's
 * FormatLength and so carry the unit set on the report. Every bool method here answers true, even
 * when the header could not be written.
 */
#include "BarcodeXMLReport.h"

#include <cstdint>

#include "BarcodeCheckTexts.h"
#include "BarcodeProcessor.h"
#include "BarcodeProfile.h"
#include "BarcodeReportInfo.h"
#include "BarcodeReportValues.h"
#include "M7LIO_StructuredIOXMLSave.h"

namespace BarcodeVettrin {

namespace {

// Used both as the root element's tag and as the document type name passed to WriteXmlHeader.
constexpr const char* kRootName = "M7LBarcodeReport";
constexpr const char* kDtdName = "M7LBarcodeReport1_0";
// The development DTD folder, as for the profile files.
constexpr std::int32_t kDtdBaseDevelopMode = 1;
// The declaration and the document type line fit with room to spare.
constexpr std::size_t kHeaderBytes = 512;
// One level of indent for the children of ReportInfo, ProfileInfo, a box and a message; elements
// directly under Barcode or the root get none.
constexpr const char* kIndent = "  ";
constexpr const char* kLineEnd = "\n";

// Names are not escaped; every caller in this file passes a fixed tag name.
std::string StartTag(std::string_view name) {
    return '<' + std::string(name) + ">";
}

std::string EndTag(std::string_view name) {
    return "</" + std::string(name) + ">";
}

// One line: the start tag, the escaped value and the end tag.
std::string Element(std::string_view name, std::string_view value, std::string_view indent = "") {
    // Example: Element("Code", value, kIndent) gives two spaces, <Code>, the value as
    // EscapeXmlText returns it, </Code> and a newline.
    return std::string(indent) + StartTag(name) + EscapeXmlText(value) + EndTag(name) + kLineEnd;
}

// Passed, warning and failed map to keywords; any other status, kCheckStatusFixed among them,
// gives empty text, so ProfileOverallStatus is then written empty.
const char* StatusKeyword(std::int32_t status) {
    switch (status) {
        case kCheckStatusPassed:
            return "OK";
        case kCheckStatusWarning:
            return "WARNING";
        case kCheckStatusFailed:
            return "ERROR";
        default:
            return "";
    }
}

}  // namespace

// When WriteXmlHeader fails, the declaration and document type line are left out but the root is
// still opened, so the text still nests.
bool BarcodeXMLReport::BeginDocument() {
    char header[kHeaderBytes];
    // The buffer goes over with its size; Append then reads it up to its terminating null.
    if (M7LIO_StructuredIOXMLSave::WriteXmlHeader(kDtdBaseDevelopMode, kRootName, kDtdName, header,
                                                  sizeof header)) {
        Append(header);
    }
    Append(StartTag(kRootName) + kLineEnd);
    return true;
}

bool BarcodeXMLReport::EndDocument() {
    Append(EndTag(kRootName) + kLineEnd);
    return true;
}

bool BarcodeXMLReport::BeginBarcode() {
    Append(StartTag("Barcode") + kLineEnd);
    return true;
}

bool BarcodeXMLReport::EndBarcode() {
    Append(EndTag("Barcode") + kLineEnd);
    return true;
}

// Both values are escaped and indented one level inside ReportInfo.
bool BarcodeXMLReport::WriteReportInfo(const BarcodeReportInfo& info) {
    Append(StartTag("ReportInfo") + kLineEnd +
           Element("DocumentName", info.GetDocumentName(), kIndent) +
           Element("GeneratedTime", info.GetGeneratedTime(), kIndent) + EndTag("ReportInfo") +
           kLineEnd);
    return true;
}

// The checksum is turned into text by FormatCheckSum and then escaped like the name and time.
bool BarcodeXMLReport::WriteProfileInfo(const BarcodeProfile& profile) {
    Append(StartTag("ProfileInfo") + kLineEnd +
           Element("ProfileName", profile.GetProfileName(), kIndent) +
           Element("ProfileSaveTime", profile.GetProfileSaveTime(), kIndent) +
           Element("ProfileCheckSum", FormatCheckSum(profile.GetProfileCheckSum()), kIndent) +
           EndTag("ProfileInfo") + kLineEnd);
    return true;
}

// Bars that decode as nothing have no type, code, measured values or
// orientation: only where they are is written.
bool BarcodeXMLReport::WriteBarcodeData(const BarcodeCheckRecord& record) {
    // Collected into one string and appended once before the two boxes, so the order is type,
    // code, measured values, orientation, page number, then the boxes.
    std::string text;
    if (const Strivelo::BarcodeProcessor* processor = record.GetProcessor()) {
        text +=
            Element("Type", processor->GetNameOrDashes()) + Element("Code", processor->GetCode());
        // Each measured value becomes one element whose tag is its elementName, in the order
        // MeasureForReport returns them; this writer is passed in.
        for (const BarcodeMeasuredValue& value : MeasureForReport(*this, *processor)) {
            text += Element(value.elementName, value.text);
        }
        // Only the keyword of the orientation's name is written.
        text += Element("Orientation", NameOrientation(processor->GetOrientation()).keyword);
    }
    // Without a page number the record writes no PageNumber element at all.
    if (record.HasPageNumber()) {
        text += Element("PageNumber", std::to_string(record.GetPageNumber()));
    }
    Append(text);
    // Both boxes are written for every record, readable or not; a box the record lacks appears as
    // the text Unknown.
    WriteBox("BarsBoundingBox", record.HasBarsBoundingBox(), record.GetBarsBoundingBox());
    WriteBox("EraseBoxBoundingBox", record.HasEraseBox(), record.GetEraseBox());
    return true;
}

// The sides are stored top, left, bottom, right and written left, top,
// right, bottom.
void BarcodeXMLReport::WriteBox(const char* name, bool known, const BarcodeCheckRecord::Box& box) {
    // Example: a known box gives the start tag, a newline, four indented side elements and the end
    // tag; an unknown one gives <BarsBoundingBox>Unknown</BarsBoundingBox> on one line.
    std::string text = StartTag(name);
    if (known) {
        // Each side goes through FormatLength, which takes millimetres and adds the report unit's
        // decimals and name.
        text += std::string(kLineEnd) + Element("Left", FormatLength(box.left), kIndent) +
                Element("Top", FormatLength(box.top), kIndent) +
                Element("Right", FormatLength(box.right), kIndent) +
                Element("Bottom", FormatLength(box.bottom), kIndent);
    } else {
        text += "Unknown";
    }
    Append(text + EndTag(name) + kLineEnd);
}

// Every message is written as an error, whatever its severity.
void BarcodeXMLReport::WriteMessages(const CheckMessageList& messages) {
    // One BarcodeTestMessage element per message in list order; an empty list writes nothing. Only
    // messageId is read: it gives both the ID and, through GetMessageText, the text.
    for (const CheckMessage& message : messages) {
        Append(StartTag("BarcodeTestMessage") + kLineEnd +
               Element("BarcodeTestMessageStatus", "ERROR", kIndent) +
               Element("BarcodeTestMessageID", std::to_string(message.messageId), kIndent) +
               Element("BarcodeTestMessageText", GetMessageText(message.messageId), kIndent) +
               EndTag("BarcodeTestMessage") + kLineEnd);
    }
}

// Barcode messages and overall messages share the same layout.
bool BarcodeXMLReport::WriteBarcodeMessages(const CheckMessageList& messages) {
    WriteMessages(messages);
    return true;
}

bool BarcodeXMLReport::WriteOverallMessages(const CheckMessageList& messages,
                                            std::int32_t overallStatus) {
    WriteMessages(messages);
    // Any nonzero status writes the element, even one StatusKeyword has no keyword for.
    if (overallStatus != 0) {
        Append(Element("ProfileOverallStatus", StatusKeyword(overallStatus)));
    }
    return true;
}

}  // namespace BarcodeVettrin
