/*
 * Builds a three-line error alert from resource string lists: the action, then the file path, then
 * what went wrong. It shows the alert with a code that tells a failed load from a failed save.
 * Writing a report uses the save code.
 */
#include "FileErrorAlert.h"

#include <string>

#include "M7LErrorAlert.h"
#include "M7LResources.h"
#include "host/HostErrors.h"

namespace {

// The string lists of the alert's lines: the action, by FileAction; what is
// wrong, by M7LFileProblem.
constexpr int kActionList = 26050;
constexpr int kProblemList = 26060;
constexpr int kLineBytes = 256;

constexpr host::Error kFileNotLoaded = host::FourCharCode("LOAD");
constexpr host::Error kFileNotSaved = host::FourCharCode("SAVE");

std::string Line(int list, int index) {
    char text[kLineBytes] = {};
    // A string that fails to load gives an empty line, and the other lines still show.
    return LoadResourceString(text, list, index, sizeof text) ? text : "";
}

}  // namespace

void ShowFileErrorAlert(FileAction action, const char* path, M7LFileProblem problem) {
    // A null path gives an empty middle line.
    const std::string text = Line(kActionList, static_cast<int>(action)) + "\n" +
                             (path != nullptr ? path : "") + "\n" +
                             Line(kProblemList, static_cast<int>(problem));
    ShowErrorAlert(text.c_str(),
                   action == FileAction::kLoadProfile ? kFileNotLoaded : kFileNotSaved);
}
