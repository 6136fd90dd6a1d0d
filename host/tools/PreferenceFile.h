#pragma once

#include <string>

#include "Preferences.h"

namespace standin {

// The driver program's preferences between runs: the store as a text file,
// one value a line ("kind<TAB>section<TAB>key<TAB>value", tabs, line breaks,
// carriage returns and backslashes escaped), each line ended by a line
// break. A file that is not there, or empty, is an empty store.
struct PreferenceFileRead {
    // Why the file could not be read; the store is then left alone.
    std::string error;
    // Why the file is not a whole preferences file (cut short, changed, or
    // not one at all); the store is then left alone.
    std::string damage;
};
PreferenceFileRead LoadPreferenceFile(const std::string& path, PreferenceStore& store);
// Renames the file beside itself as aside ("PATH.damaged", or with a number
// when that is taken), never over another file. Empty, or why not.
std::string KeepAside(const std::string& path, std::string& aside);
// Written through a temporary file renamed over the old one. Empty, or why
// the file was not written.
std::string SavePreferenceFile(const std::string& path, const PreferenceStore& store);

}  // namespace standin
