/*
 * Out-of-line helpers of SuiteCalls: refusals are recorded as bad-argument violations under the
 * suite's call name and answered with kErrorBadArgument, and texts are copied into caller buffers
 * with their NUL.
 */
#include "SuiteCalls.h"

#include <cstring>
#include <utility>

namespace standin {

host::Error SuiteCalls::MissingArgument(std::string_view function) const {
    return BadArgument(function, "a null text, record or result");
}

host::Error SuiteCalls::CheckIndex(std::string_view function, std::int32_t index,
                                   std::size_t count) const {
    // Both bounds are checked. For example, index 3 with count 3 fails, with the detail "index 3
    // of 3".
    if (index >= 0 && static_cast<std::size_t>(index) < count) {
        return host::kNoError;
    }
    return BadArgument(function, "index " + std::to_string(index) + " of " + std::to_string(count));
}

host::Error SuiteCalls::BadArgument(std::string_view function, std::string detail) const {
    core_.GetViolations().Record(ViolationKind::kBadArgument, Name(function), std::move(detail));
    return host::kErrorBadArgument;
}

host::Error SuiteCalls::CopyText(std::string_view text, char* buffer, std::size_t size) {
    // The buffer needs room for the NUL as well. Text "abc" needs size 4; with size 3 nothing is
    // written.
    if (text.size() >= size) {
        return host::kErrorTextTooLong;
    }
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = 0;
    return host::kNoError;
}

}  // namespace standin
