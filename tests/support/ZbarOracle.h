#pragma once

#include <string>
#include <vector>

// Runs zbarimg on a picture as an independent reader of what is printed,
// for tests only.
namespace oracles {

struct ZbarReading {
    // "TYPE:DATA" per symbol zbar found (e.g. "EAN-13:5901234123457"), in
    // its order; UPC-A is reported as itself, not as EAN-13.
    std::vector<std::string> symbols;
    // Why zbarimg did not run; finding nothing is no error.
    std::string error;
};

// Whether zbar looks for EAN/UPC add-ons, each reported as a symbol of its
// own ("EAN-2:12").
enum class ZbarAddOns { kIgnored, kReported };

ZbarReading ZbarRead(const std::string& pngPath, ZbarAddOns addOns = ZbarAddOns::kIgnored);

}  // namespace oracles
