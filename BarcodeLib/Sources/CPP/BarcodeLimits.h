#pragma once

#include <cmath>

namespace Strivelo {

// A measured value on a limit is within it: a ratio fitted as 3.0000000001
// is 3. The validators compare values with their limits allowing this much
// relative noise, far below anything that prints.
inline constexpr double kLimitNoise = 1e-9;

inline bool IsAtMost(double value, double limit) {
    return value <= limit + kLimitNoise * std::fabs(limit);
}

inline bool IsAtLeast(double value, double limit) {
    return value >= limit - kLimitNoise * std::fabs(limit);
}

inline bool IsWithin(double value, double minimum, double maximum) {
    return IsAtLeast(value, minimum) && IsAtMost(value, maximum);
}

}  // namespace Strivelo
