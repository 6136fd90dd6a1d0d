// Modal dialogs: each runs against the expectation at the front of the
// script, and every run is logged.
#include "ModalScript.h"

#include <utility>

#include "DialogManager.h"

namespace standin {

// Steps run in the order they are added. Returning the expectation lets a test chain them, as in
// Expect("Options").SetText(3, "x").Press(host::kOkItem).
ModalExpectation& ModalExpectation::Add(std::string what, Action action) {
    steps_.push_back({std::move(what), std::move(action)});
    return *this;
}

// An inspection cannot fail: it hands the inspector the manager's view of the dialog at that
// moment and reports success.
ModalExpectation& ModalExpectation::Inspect(std::function<void(const DialogSnapshot&)> inspect) {
    return Add("inspect",
               [inspect = std::move(inspect)](DialogManager& manager, host::Dialog dialog) {
                   inspect(manager.View(dialog));
                   return true;
               });
}

// The description also ends violation messages, as in "does not let its script set the text of
// item 7". The text is moved into the step.
ModalExpectation& ModalExpectation::SetText(std::int32_t itemId, std::string text) {
    return Add("set the text of item " + std::to_string(itemId),
               [itemId, text = std::move(text)](DialogManager& manager, host::Dialog dialog) {
                   return manager.UserSetText(dialog, itemId, text);
               });
}

ModalExpectation& ModalExpectation::SetBoolean(std::int32_t itemId, bool value) {
    return Add("set the value of item " + std::to_string(itemId),
               [itemId, value](DialogManager& manager, host::Dialog dialog) {
                   return manager.UserSetBoolean(dialog, itemId, value);
               });
}

ModalExpectation& ModalExpectation::SetNumber(std::int32_t itemId, float value) {
    return Add("set the number of item " + std::to_string(itemId),
               [itemId, value](DialogManager& manager, host::Dialog dialog) {
                   return manager.UserSetNumber(dialog, itemId, value);
               });
}

ModalExpectation& ModalExpectation::SelectEntry(std::int32_t itemId, int index) {
    return Add("select entry " + std::to_string(index) + " of item " + std::to_string(itemId),
               [itemId, index](DialogManager& manager, host::Dialog dialog) {
                   return manager.UserSelectEntry(dialog, itemId, index);
               });
}

ModalExpectation& ModalExpectation::Press(std::int32_t itemId) {
    return Add("press item " + std::to_string(itemId),
               [itemId](DialogManager& manager, host::Dialog dialog) {
                   return manager.UserPress(dialog, itemId);
               });
}

// Expectations queue in the order dialogs are to appear. The returned reference stays usable while
// later ones are appended, because a deque keeps element references on emplace_back.
ModalExpectation& ModalScript::Expect(std::string name) {
    return script_.emplace_back(std::move(name));
}

// The end item and the cancelled flag are reset first, so a dialog that ran modally before starts
// unended.
std::int32_t ModalScript::Run(DialogManager& manager, host::Dialog dialog, CallId call) {
    DialogManager::DialogState* state = manager.LiveDialog(dialog);
    state->modal = true;
    state->running = true;
    state->visible = true;
    state->endItem.reset();
    state->cancelled = false;
    // Logged when it opens, so that a modal opened from this one comes after.
    const std::size_t run = log_.size();
    // The entry is kept by index, not by reference, because a nested modal run appends to the log
    // during Play. The result and cancelled fields start as the cancel item and true, and are
    // overwritten below.
    log_.push_back(
        {state->name, state->resourceId, manager.ItemTexts(dialog), host::kCancelItem, true});
    Play(manager, dialog, call);
    // Still live: a running modal dialog is not destroyed.
    state = manager.LiveDialog(dialog);
    // No step ended the dialog, so the host ends it with the cancel item, marks it cancelled and
    // records that it was left open.
    if (!state->endItem) {
        manager.core_.GetViolations().Record(
            ViolationKind::kModalLeftOpen, call,
            "\"" + state->name + "\" is still open; the host cancels it");
        state->endItem = host::kCancelItem;
        state->cancelled = true;
    }
    state->running = false;
    log_[run].result = *state->endItem;
    log_[run].cancelled = state->cancelled;
    return *state->endItem;
}

void ModalScript::Play(DialogManager& manager, host::Dialog dialog, CallId call) {
    DialogManager::DialogState* state = manager.LiveDialog(dialog);
    // Only the front expectation is matched, and only by dialog name; expectations further back
    // are never searched.
    if (!script_.empty() && script_.front().name_ == state->name) {
        // Taken off the queue before its steps run, so a modal dialog opened by one of those steps
        // is matched against the next expectation, not this one.
        const ModalExpectation expectation = std::move(script_.front());
        script_.pop_front();
        PlaySteps(manager, dialog, call, expectation);
    } else if (answerDefault_) {
        // When default answering is on, an unexpected dialog gets a one-step script that presses
        // the OK item.
        PlaySteps(manager, dialog, call, ModalExpectation(state->name).Press(host::kOkItem));
    } else {
        // The front expectation stays queued here, so Pending still counts it and a later dialog
        // of that name can use it.
        const std::string expected =
            script_.empty() ? "no modal dialog" : "\"" + script_.front().name_ + "\"";
        manager.core_.GetViolations().Record(ViolationKind::kUnexpectedModal, call,
                                             "\"" + state->name + "\" where the script expects " +
                                                 expected + "; the host cancels it");
        state->endItem = host::kCancelItem;
        state->cancelled = true;
    }
}

void ModalScript::PlaySteps(DialogManager& manager, host::Dialog dialog, CallId call,
                            const ModalExpectation& expectation) {
    Violations& violations = manager.core_.GetViolations();
    const std::string& name = expectation.name_;
    // A failed step is recorded and the rest still run. Once the dialog has an end item, the next
    // step is recorded and the remaining ones are dropped. For example, Press of OK followed by
    // Inspect records "ended before its script could inspect".
    for (const ModalExpectation::Step& step : expectation.steps_) {
        if (manager.LiveDialog(dialog)->endItem) {
            violations.Record(ViolationKind::kUnexpectedModal, call,
                              "\"" + name + "\" ended before its script could " + step.what);
            return;
        }
        if (!step.action(manager, dialog)) {
            violations.Record(ViolationKind::kUnexpectedModal, call,
                              "\"" + name + "\" does not let its script " + step.what);
        }
    }
}

}  // namespace standin
