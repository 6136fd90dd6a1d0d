/*
 * Records the failures a test arranges, keyed by suite name, suite and function, or registration
 * name, and answers the host's questions about them. Each setter replaces any earlier arrangement
 * for the same key, and Clear drops them all. A call failure carries a count that
 * TakeArrangedFailure spends one call at a time, while a negative count such as kEveryCall is
 * never spent.
 */
#include "Faults.h"

namespace standin {

void Faults::RemoveSuite(std::string_view name) {
    // Removing a suite that is already removed leaves the set as it was.
    removedSuites_.emplace(name);
}

void Faults::FailRelease(std::string_view name, host::Error code) {
    failingReleases_.insert_or_assign(std::string(name), code);
}

void Faults::FailCall(std::string_view suite, std::string_view function, host::Error code,
                      int times) {
    // Arranging the same suite and function again resets its count as well as its code.
    failingCalls_.insert_or_assign({std::string(suite), std::string(function)},
                                   CallFailure{code, times});
}

void Faults::RefuseRegistration(std::string_view name, host::Error code) {
    refusedRegistrations_.insert_or_assign(std::string(name), code);
}

void Faults::Clear() {
    removedSuites_.clear();
    failingReleases_.clear();
    failingCalls_.clear();
    refusedRegistrations_.clear();
}

bool Faults::SuiteRemoved(std::string_view name) const {
    return removedSuites_.find(name) != removedSuites_.end();
}

host::Error Faults::ReleaseFailure(std::string_view name) const {
    const auto found = failingReleases_.find(name);
    return found == failingReleases_.end() ? host::kNoError : found->second;
}

host::Error Faults::TakeArrangedFailure(std::string_view suite, std::string_view function) {
    const auto found = failingCalls_.find({std::string(suite), std::string(function)});
    // A count that reached zero makes the entry answer success from then on; with times 0 the call
    // never fails.
    if (found == failingCalls_.end() || found->second.remaining == 0) {
        return host::kNoError;
    }
    // With times 2, the first two calls fail and leave 1 and then 0; the third succeeds. A
    // negative count stays as it is, so every call fails.
    if (found->second.remaining > 0) {
        --found->second.remaining;
    }
    return found->second.code;
}

std::optional<host::Error> Faults::Refusal(std::string_view name) const {
    const auto found = refusedRegistrations_.find(name);
    if (found == refusedRegistrations_.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace standin
