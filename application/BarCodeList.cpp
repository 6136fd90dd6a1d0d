/*
 * Shows one host list entry per checked barcode. AddRow turns a check record into a BarCodeListRow
 * of ready-formatted texts, stores it in rows_, and inserts a host entry whose ID is the row's
 * index and whose user data is this list. The host calls the static DrawEntry and NotifyEntry,
 * which find the list through that user data and then draw a row or move the selection. SelectRow
 * keeps selectedRow_ and the rows' selected flags in step, and Clear removes entries and rows
 * together and drops the selection.
 */
#include "BarCodeList.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "BarcodeCheckTexts.h"
#include "BarcodeProcessor.h"
#include "BarcodeProcessorMixIn_WideNarrowOption.h"
#include "CheckMessage.h"
#include "M7LCheckPaletteItems.h"
#include "M7LGuarded.h"
#include "M7LPluginMain.h"
#include "M7LResources.h"
#include "M7LSuiteTable.h"
#include "M7LUnits.h"
#include "M7LUtilities.h"
#include "host/AdmSuites.h"

namespace {

// The string list the row labels load from, as entries 1 to kLabelCount in the order of DrawRow's
// values.
constexpr int kLabelList = 26010;
constexpr std::size_t kValueTextBytes = 64;

constexpr std::int32_t kReductionDecimals = 4;
constexpr std::int32_t kMagnificationDecimals = 2;
constexpr std::int32_t kHeightDecimals = 3;
constexpr std::int32_t kDeviationDecimals = 4;
constexpr int kRatioDecimals = 4;

// Where an entry draws, relative to its rect: the number and the icon at its
// right end, then lines of a label and a value.
constexpr std::int32_t kNumberWidth = 25;
constexpr std::int32_t kIconTop = 2;
constexpr std::int32_t kLineHeight = 11;
constexpr std::int32_t kFirstLineTop = 2;
constexpr std::int32_t kLinePitch = 15;
constexpr std::int32_t kLabelLeft = 5;
constexpr std::int32_t kLabelRight = 155;
constexpr std::int32_t kValueLeft = 158;
// The first two values, the type name and the code, are drawn in bold.
constexpr std::size_t kBoldLines = 2;
constexpr std::size_t kNumberBytes = 16;

// The resource name and ID of a status icon.
struct StatusIcon {
    const char* name;
    std::int32_t id;
};
// By BarCodeListRow's icon values, from kIconOK on.
constexpr StatusIcon kStatusIcons[] = {
    {"CheckDialogTestStatusOK", M7LCheckPalette::kStatusOKIcon},
    {"CheckDialogTestStatusFixed", M7LCheckPalette::kStatusFixedIcon},
    {"CheckDialogTestStatusError", M7LCheckPalette::kStatusErrorIcon},
};

// A length or factor as the host writes it, with its unit.
M7LString Formatted(double value, std::int32_t units, std::int32_t decimals) {
    // The buffer starts zeroed, so it stays empty unless the host writes into it, and DrawRow then
    // gives that value no line. The value is narrowed to float and passed through ShownValue with
    // the same number of decimals before the host formats it.
    char text[kValueTextBytes] = {};
    const auto shown = static_cast<float>(ShownValue(static_cast<float>(value), decimals));
    sAdmBasic->ValueToString(shown, units, decimals, true, text, sizeof text);
    return M7LString(text);
}

// Converts millimetres to points before formatting.
M7LString Points(double mm, std::int32_t decimals) {
    return Formatted(mm * kPointsPerMillimetre, host::kUnitsPoints, decimals);
}

// Only a processor that reports the wide/narrow option and implements its mix-in has a ratio; for
// any other the text is empty and DrawRow skips the line.
M7LString WideNarrowRatioOf(const Strivelo::BarcodeProcessor& processor) {
    const auto* option =
        processor.HasOption(Strivelo::kBarcodeOptionWideNarrowRatio)
            ? dynamic_cast<const Strivelo::BarcodeProcessorMixIn_WideNarrowOption*>(&processor)
            : nullptr;
    if (option == nullptr) {
        return M7LString("");
    }
    char text[kValueTextBytes];
    // The end of the range leaves one byte for the terminator, and a failed conversion gives an
    // empty text.
    const std::to_chars_result written = std::to_chars(
        text, text + sizeof text - 1, ShownValue(option->GetWideNarrowRatio(), kRatioDecimals),
        std::chars_format::fixed, kRatioDecimals);
    *written.ptr = 0;
    return M7LString(written.ec == std::errc() ? text : "");
}

// Warnings, failures and a missing fix driver all share the error icon; an unknown severity gives
// no icon.
std::int32_t IconOf(std::int32_t severity) {
    switch (severity) {
        case BarcodeVettrin::kCheckStatusPassed:
            return BarCodeListRow::kIconOK;
        case BarcodeVettrin::kCheckStatusFixed:
            return BarCodeListRow::kIconFixed;
        case BarcodeVettrin::kCheckStatusWarning:
        case BarcodeVettrin::kCheckStatusFailed:
        case BarcodeVettrin::kCheckStatusFixDriverMissing:
            return BarCodeListRow::kIconError;
        default:
            return BarCodeListRow::kNoIcon;
    }
}

// One line of text, kLineHeight tall, starting at top.
host::Rect RectOf(std::int32_t left, std::int32_t top, std::int32_t right) {
    return {left, top, right, top + kLineHeight};
}

}  // namespace

// Without an item or a list the object keeps no list, but AddRow still records rows. Every label
// load is tried even after one fails, and the draw and notify procedures are installed only if all
// of them loaded.
BarCodeList::BarCodeList(std::int32_t itemId, M7LBaseADMDialog* palette)
    : M7LBaseADMItem(ItemOf(palette, itemId), palette, itemId) {
    list_ = GetItem() ? sAdmItem->GetList(GetItem()) : host::List{};
    if (!list_) {
        return;
    }
    sAdmList->SetEntryHeight(list_, kEntryHeight);
    bool loaded = true;
    for (std::size_t i = 0; i < kLabelCount; ++i) {
        loaded = LoadResourceStringInto(labels_[i], kLabelList, static_cast<int>(i + 1)) && loaded;
    }
    if (loaded) {
        sAdmList->SetEntryDrawProc(list_, &DrawEntry);
        sAdmList->SetEntryNotifyProc(list_, &NotifyEntry);
    }
}

// Decoded values come only from a record with a processor, and the print failure text only from a
// nonzero failure. When statusAllowed is false the row gets no icon.
void BarCodeList::AddRow(const BarcodeVettrin::BarcodeCheckRecord& record, std::int32_t severity,
                         bool statusAllowed, std::size_t barcode) {
    BarCodeListRow row;
    if (record.GetProcessor() != nullptr) {
        SetDecodedValues(record, row);
    }
    if (record.GetPrintFailure() != 0) {
        row.printFailure.Assign(BarcodeVettrin::GetMessageText(record.GetPrintFailure()));
    }
    row.statusIcon = statusAllowed ? IconOf(severity) : BarCodeListRow::kNoIcon;
    row.barcode = barcode;
    // The row is there before its entry, which the host may draw at once.
    rows_.push_back(std::move(row));
    if (!list_) {
        return;
    }
    // The entry is appended at the end, and its ID is the index of the row just pushed, which
    // DrawRow finds again through the entry's index.
    const host::Entry entry = sAdmList->InsertEntry(list_, sAdmList->NumberOfEntries(list_));
    if (entry) {
        sAdmEntry->SetID(entry, static_cast<std::int32_t>(rows_.size() - 1));
        sAdmEntry->SetUserData(entry, this);
    }
}

void BarCodeList::SetDecodedValues(const BarcodeVettrin::BarcodeCheckRecord& record,
                                   BarCodeListRow& row) {
    const Strivelo::BarcodeProcessor& processor = *record.GetProcessor();
    row.typeName.Assign(BarcodeVettrin::GetBarcodeTypeName(processor.GetType()));
    row.code.Assign(processor.GetCode());
    row.barWidthReduction = Points(processor.GetBarWidthReduction(), kReductionDecimals);
    // The magnification factor is shown as a percentage.
    row.magnification = Formatted(processor.GetMagnification() * kPercentPerFactor,
                                  host::kUnitsPercent, kMagnificationDecimals);
    row.barHeight = Points(processor.GetBarHeight(), kHeightDecimals);
    row.meanDeviation = Points(processor.GetMeanDeviation(), kDeviationDecimals);
    row.maxDeviation = Points(processor.GetMaxDeviation(), kDeviationDecimals);
    // When regeneration is requested, the row shows the new reduction if the record gives one, and
    // zero for both deviations.
    if (record.IsRegenerateRequested()) {
        double newReductionMm = 0.0;
        if (record.GetNewBarWidthReduction(newReductionMm)) {
            row.barWidthReduction = Points(newReductionMm, kReductionDecimals);
        }
        row.meanDeviation = Points(0.0, kDeviationDecimals);
        row.maxDeviation = row.meanDeviation;
    }
    row.wideNarrowRatio = WideNarrowRatioOf(processor);
}

void BarCodeList::Clear() {
    if (list_) {
        // Removes the first entry until none are left.
        while (sAdmList->NumberOfEntries(list_) > 0) {
            sAdmList->RemoveEntry(list_, 0);
        }
    }
    rows_.clear();
    selectedRow_ = -1;
}

int BarCodeList::GetSelectedIndex() const {
    return selectedRow_;
}

// barcode must not be null; it is left unchanged when no row is selected.
bool BarCodeList::GetSelectedBarcode(std::size_t* barcode) const {
    const int row = GetSelectedIndex();
    if (row < 0) {
        return false;
    }
    *barcode = rows_[row].barcode;
    return true;
}

void BarCodeList::Notify(host::AdmNotifier notifier) {
    M7LBaseADMItem::Notify(notifier);
    // Only changes made by the user move the selection, to the index of the active entry.
    if (list_ && IsUserChange(notifier)) {
        const host::Entry active = sAdmList->GetActiveEntry(list_);
        if (active) {
            SelectRow(sAdmEntry->GetIndex(active));
        }
    }
}

BarCodeList* BarCodeList::ListOf(host::Entry entry) {
    return static_cast<BarCodeList*>(sAdmEntry->GetUserData(entry));
}

void BarCodeList::DrawEntry(host::Entry entry, host::Drawer drawer) {
    // Runs the host callback inside GuardedProc; an entry without a list in its user data is
    // skipped.
    GuardedProc([=] {
        if (const BarCodeList* list = ListOf(entry)) {
            list->DrawRow(entry, drawer);
        }
    });
}

void BarCodeList::NotifyEntry(host::Entry entry, host::AdmNotifier notifier) {
    GuardedProc([=] {
        BarCodeList* list = ListOf(entry);
        if (list != nullptr && IsUserChange(notifier)) {
            list->SelectRow(sAdmEntry->GetIndex(entry));
        }
    });
}

// Clears the old row's flag first. An index outside rows_ leaves nothing selected (-1), and the
// item and dialog are then redrawn.
void BarCodeList::SelectRow(int row) {
    if (selectedRow_ >= 0) {
        rows_[static_cast<std::size_t>(selectedRow_)].selected = false;
    }
    const bool listed = row >= 0 && static_cast<std::size_t>(row) < rows_.size();
    if (listed) {
        rows_[static_cast<std::size_t>(row)].selected = true;
    }
    selectedRow_ = listed ? row : -1;
    sAdmItem->Invalidate(GetItem());
    sAdmDialog->Update(GetDialog()->GetDialog());
}

void BarCodeList::DrawRow(host::Entry entry, host::Drawer drawer) const {
    const std::int32_t index = sAdmEntry->GetIndex(entry);
    // Entries with no matching row draw nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= rows_.size()) {
        return;
    }
    const BarCodeListRow& row = rows_[index];
    host::Rect rect{};
    sAdmEntry->GetLocalRect(entry, &rect);
    const std::int32_t right = rect.right;

    sAdmDrawer->SetColor(drawer, row.selected ? host::kColorHighlight : host::kColorBackground);
    sAdmDrawer->FillRect(drawer, &rect);
    sAdmDrawer->SetColor(drawer, host::kColorForeground);

    char number[kNumberBytes];
    // The one-based row number is drawn in the rightmost kNumberWidth points, and the status icon
    // is drawn at the same left edge.
    std::snprintf(number, sizeof number, "%d", index + 1);
    const host::Rect numberRect = RectOf(right - kNumberWidth, 0, right);
    sAdmDrawer->DrawTextInRect(drawer, &numberRect, number);

    if (row.statusIcon != BarCodeListRow::kNoIcon) {
        const StatusIcon& status = kStatusIcons[row.statusIcon - BarCodeListRow::kIconOK];
        const host::Icon icon = sAdmIcon->GetFromResource(gPluginRef, status.name, status.id, 0);
        if (sAdmIcon->GetType(icon) != host::kIconTypeUnusable) {
            sAdmDrawer->DrawIcon(drawer, icon, {right - kNumberWidth, kIconTop});
        }
    }

    // The order matches the labels loaded from the string list.
    const M7LString* values[kLabelCount] = {
        &row.typeName,      &row.code,         &row.barWidthReduction,
        &row.magnification, &row.barHeight,    &row.wideNarrowRatio,
        &row.meanDeviation, &row.maxDeviation, &row.printFailure,
    };
    // Lines are drawn at tops 2, 17, 32 and so on; a skipped value does not advance top, so the
    // lines after it move up.
    std::int32_t top = kFirstLineTop;
    // Starts empty, so the first line drawn always sets a font; after that the font changes only
    // when the boldness changes.
    std::optional<bool> bold;
    for (std::size_t i = 0; i < kLabelCount; ++i) {
        // A value the barcode does not have takes no line.
        if (values[i]->CStr()[0] == 0) {
            continue;
        }
        if (bold != (i < kBoldLines)) {
            bold = i < kBoldLines;
            sAdmDrawer->SetFont(drawer, *bold ? host::kFontPaletteBold : host::kFontPalette);
        }
        const host::Rect labelRect = RectOf(kLabelLeft, top, kLabelRight);
        const host::Rect valueRect = RectOf(kValueLeft, top, right);
        sAdmDrawer->DrawTextInRect(drawer, &labelRect, labels_[i].CStr());
        sAdmDrawer->DrawTextInRect(drawer, &valueRect, values[i]->CStr());
        top += kLinePitch;
    }
    // A separator along the bottom edge of the entry.
    sAdmDrawer->DrawLine(drawer, {0, rect.bottom - 1}, {right, rect.bottom - 1});
}
