#pragma once

#include <string>
#include <string_view>

namespace standin {

// The call a violation is recorded against, named only when one is: a
// suite's function ("suite name function") or a name of its own. It refers
// to the texts it is made from, so it lives no longer than the call.
class CallId {
public:
    CallId(const char* suite, std::string_view function) : suite_(suite), function_(function) {}
    CallId(std::string_view name) : function_(name) {}
    CallId(const char* name) : function_(name) {}
    CallId(const std::string& name) : function_(name) {}

    std::string Name() const;

private:
    const char* suite_ = nullptr;
    std::string_view function_;
};

}  // namespace standin
