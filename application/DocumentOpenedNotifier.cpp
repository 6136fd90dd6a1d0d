/*
 * Resets the check palette, when one exists, whenever a document opens, changes or closes, so that
 * its last check is forgotten. The closed notifier uses the opened notifier's Notify unchanged.
 * The changed notifier first asks the plug-in whether the change was its own. If it was, it only
 * makes the palette forget its page and keeps the barcode list.
 */
#include "DocumentOpenedNotifier.h"

#include "CheckDialog.h"
#include "M7LPluginMain.h"
#include "host/HostPolicies.h"

DocumentOpenedNotifier::DocumentOpenedNotifier(const host::MessageHeader& message)
    : DocumentOpenedNotifier(message, "CheckDocNotifier", host::kDocumentOpenedNotifier) {}

DocumentOpenedNotifier::DocumentOpenedNotifier(const host::MessageHeader& message, const char* name,
                                               const char* type)
    : M7LAIWrapperNotifier(message, name, type) {}

host::Error DocumentOpenedNotifier::Notify(host::NotifierMessage*) {
    if (gCheckDialog != nullptr) {
        gCheckDialog->Reset();
    }
    return host::kNoError;
}

DocumentChangedNotifier::DocumentChangedNotifier(const host::MessageHeader& message)
    : DocumentOpenedNotifier(message, "CheckChangeDocNotifier", host::kDocumentChangedNotifier) {}

host::Error DocumentChangedNotifier::Notify(host::NotifierMessage* message) {
    // With no plug-in object, every change is treated as foreign and resets the palette.
    if (gPlugin != nullptr && gPlugin->DocumentChangesWereOwn()) {
        // The list stays, but the plug-in's own changes may have moved art.
        if (gCheckDialog != nullptr) {
            gCheckDialog->ForgetPage();
        }
        return host::kNoError;
    }
    // A change the plug-in did not claim gets the same full reset as an opened document.
    return DocumentOpenedNotifier::Notify(message);
}

DocumentClosedNotifier::DocumentClosedNotifier(const host::MessageHeader& message)
    : DocumentOpenedNotifier(message, "CheckCloseDocNotifier", host::kDocumentClosedNotifier) {}
