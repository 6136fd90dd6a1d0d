/*
 * Answers each file dialog from the front of the queue.
 */
#include "FileDialogAnswerer.h"

namespace standin {

std::optional<std::string> FileDialogAnswerer::Answer(FileDialogRequest request,
                                                      Violations& violations, CallId call) {
    // The request is recorded before anything else, so Requests also lists a dialog that had no
    // answer.
    requests_.push_back(std::move(request));
    if (answers_.empty()) {
        violations.Record(ViolationKind::kUnexpectedModal, call,
                          "a file dialog no answer was queued for; the user cancels it");
        return std::nullopt;
    }
    std::optional<std::string> answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

}  // namespace standin
