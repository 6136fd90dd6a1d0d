/*
 * Builds a call's name, prefixing its suite and a space when given.
 */
#include "CallId.h"

namespace standin {

std::string CallId::Name() const {
    std::string name = suite_ != nullptr ? std::string(suite_) + " " : std::string();
    return name.append(function_);
}

}  // namespace standin
