#pragma once

#include <optional>
#include <string>

// A profile of the check palette's file format that tests the count of
// barcodes and the bar width reduction (millimetres, as the file writes
// it) where given, and fixes nothing.
inline std::string CheckProfile(const std::string& name, std::optional<std::size_t> count,
                                std::optional<std::string> reductionMm) {
    const auto test = [](const char* test, bool on, const std::string& values) {
        return std::string("<BarcodeProfile") + test + "Test>\n<EnableTest>" +
               (on ? "true" : "false") + "</EnableTest>\n<EnableFix>false</EnableFix>\n" + values +
               "</BarcodeProfile" + test + "Test>\n";
    };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<M7LBarcodeProfile>\n<ProfileName>" + name +
           "</ProfileName>\n"
           "<ProfileSaveTime>2024-03-05T14:07:09Z</ProfileSaveTime>\n"
           "<ProfileCheckSum>0</ProfileCheckSum>\n" +
           test("Count", count.has_value(),
                "<NrOfBarcodesInDocument>" + std::to_string(count.value_or(0)) +
                    "</NrOfBarcodesInDocument>\n") +
           test("BarWidthReduction", reductionMm.has_value(),
                "<BarWidthReduction>" + reductionMm.value_or("0.0000000") +
                    "</BarWidthReduction>\n") +
           "</M7LBarcodeProfile>\n";
}
