// The "ADM" suites: thin adapters over the dialog manager's state.
#include "DialogSuites.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "DialogText.h"
#include "PluginResources.h"

namespace standin {

namespace {

// Names of the suite functions that Store and Load serve.
constexpr char kEnable[] = "Enable";
// One name serves every adapter that has a function of that name: kSetUserData is bound into the
// dialog, item and entry tables below, and kShow names both the dialog's Show and the item's Store
// of its visible flag.
constexpr char kGetBooleanValue[] = "GetBooleanValue";
constexpr char kGetFloatValue[] = "GetFloatValue";
constexpr char kGetID[] = "GetID";
constexpr char kGetList[] = "GetList";
constexpr char kGetPrecision[] = "GetPrecision";
constexpr char kGetUserData[] = "GetUserData";
constexpr char kIsEnabled[] = "IsEnabled";
constexpr char kIsVisible[] = "IsVisible";
constexpr char kSetBooleanValue[] = "SetBooleanValue";
constexpr char kSetChecked[] = "SetChecked";
constexpr char kSetDestroyProc[] = "SetDestroyProc";
constexpr char kSetDrawProc[] = "SetDrawProc";
constexpr char kSetEntryDrawProc[] = "SetEntryDrawProc";
constexpr char kSetEntryNotifyProc[] = "SetEntryNotifyProc";
constexpr char kSetFloatToTextProc[] = "SetFloatToTextProc";
constexpr char kSetID[] = "SetID";
constexpr char kSetNotifyProc[] = "SetNotifyProc";
constexpr char kSetTextToFloatProc[] = "SetTextToFloatProc";
constexpr char kSetTrackProc[] = "SetTrackProc";
constexpr char kSetUserData[] = "SetUserData";
constexpr char kShow[] = "Show";

// The host's own tracking asks for nothing further.
constexpr bool kDefaultTrackAnswer = false;

// Counts as a kind every value from kButton through kPictureToggle inclusive, comparing in the
// enumeration's order; a value a plug-in casts from outside that range makes item Create fail with
// a bad argument.
bool IsKind(host::ItemKind kind) {
    return kind >= host::ItemKind::kButton && kind <= host::ItemKind::kPictureToggle;
}

// Only these four fonts pass; SetFont on an item and SetFont on a drawer both reject anything else
// with a bad argument and change nothing.
bool IsFont(std::int32_t font) {
    return font == host::kFontDefault || font == host::kFontDialog || font == host::kFontPalette ||
           font == host::kFontPaletteBold;
}

// Only the three named colors pass, so a drawer's display list never records any other color.
bool IsColor(std::int32_t color) {
    return color == host::kColorForeground || color == host::kColorBackground ||
           color == host::kColorHighlight;
}

// Bounds placed with their top left at (h, v), or sized, keeping the rest.
host::Rect MovedTo(const host::Rect& bounds, std::int32_t h, std::int32_t v) {
    // Width and height are kept: bounds {10, 20, 110, 70} moved to (5, 5) become {5, 5, 105, 55}.
    // No range check here; callers pass the plug-in's values through.
    return {h, v, h + bounds.right - bounds.left, v + bounds.bottom - bounds.top};
}

// The top left is kept: {10, 20, 110, 70} sized to 50 x 30 becomes {10, 20, 60, 50}. Negative
// sizes are turned away by the callers before this is reached.
host::Rect SizedTo(const host::Rect& bounds, std::int32_t width, std::int32_t height) {
    return {bounds.left, bounds.top, bounds.left + width, bounds.top + height};
}

// Text for violation messages, for example "-1 x 40" for a width of -1 and a height of 40.
std::string SizeText(std::int32_t width, std::int32_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

// The suite table is a function-local static, so it is built once however many adapters are made,
// and its entries are set by position, so their order must follow the fields of
// host::AdmBasicSuite.
AdmBasicAdapter::AdmBasicAdapter(DialogManager& manager, HostCore& core)
    : manager_(manager), core_(core), calls_(core, host::kAdmBasicSuite) {
    static const host::AdmBasicSuite suite{
        &Forward<&AdmBasicAdapter::GetIndexString>::Call,
        &Forward<&AdmBasicAdapter::ErrorAlert>::Call,
        &Forward<&AdmBasicAdapter::GetScreenDimensions>::Call,
        &Forward<&AdmBasicAdapter::ValueToString>::Call,
    };
    core.Provide(host::kAdmBasicSuite.name, &suite);
}

// The string id is the list id plus the index, summed in 64 bits so a large list id cannot
// overflow: list 1000, index 3 looks up string 1003. The answer is whether a string was found.
bool AdmBasicAdapter::GetIndexString(host::PluginRef plugin, std::int32_t listId,
                                     std::int32_t index, char* text, std::size_t size) {
    static constexpr std::string_view kFunction = "GetIndexString";
    // A buffer of size 0 counts as absent, since not even an empty string fits in it.
    const bool present = text != nullptr && size > 0;
    const host::Error error = calls_.Enter(kFunction, present);
    const char* found = nullptr;
    host::Module module = nullptr;
    // The module is only looked up once the call was accepted; a plug-in reference that names no
    // module leaves found null, which answers false.
    if (error == host::kNoError && core_.FindModule(plugin, calls_.Name(kFunction), &module)) {
        found = FindResourceString(module, std::int64_t{listId} + index);
    }
    // Whenever there is a buffer it is filled, with "" when nothing was found, so the caller never
    // reads leftover bytes.
    if (present) {
        CutToFit(found != nullptr ? found : "", text, size);
    }
    return found != nullptr;
}

// Accepted texts are kept in order for ErrorAlerts(); a null text is not recorded.
void AdmBasicAdapter::ErrorAlert(const char* text) {
    if (calls_.Enter("ErrorAlert", text != nullptr) == host::kNoError) {
        manager_.alerts_.emplace_back(text);
    }
}

// Answers with whatever SetScreen last set; the rect is left untouched when the pointer is null.
void AdmBasicAdapter::GetScreenDimensions(host::Rect* screen) {
    if (calls_.Enter("GetScreenDimensions", screen != nullptr) == host::kNoError) {
        *screen = manager_.screen_;
    }
}

// Checks the buffer, then the units and precision, and only then formats; the answer is what
// CopyText returns for the formatted text and the buffer.
host::Error AdmBasicAdapter::ValueToString(float value, std::int32_t units, std::int32_t precision,
                                           bool appendUnit, char* text, std::size_t size) {
    static constexpr std::string_view kFunction = "ValueToString";
    // Enter's error is handed back unchanged; kNoError converts to false, so only a real error
    // leaves here.
    if (const host::Error error = calls_.Enter(kFunction, text != nullptr && size > 0)) {
        return error;
    }
    if (!IsUnits(units) || !IsPrecision(precision)) {
        return calls_.BadArgument(kFunction, "units " + std::to_string(units) + " with precision " +
                                                 std::to_string(precision));
    }
    return SuiteCalls::CopyText(FormatValue(value, units, precision, appendUnit), text, size);
}

// Store and Load are bound to a field of the dialog record and a function name, so one generic
// setter and getter serve each plain attribute; as with every table here, the order must follow
// the suite's fields.
AdmDialogAdapter::AdmDialogAdapter(DialogManager& manager, HostCore& core)
    : manager_(manager), calls_(core, host::kAdmDialogSuite) {
    using Self = AdmDialogAdapter;
    static const host::AdmDialogSuite suite{
        &Forward<&Self::Create>::Call,
        &Forward<&Self::Modal>::Call,
        &Forward<&Self::PopupModal>::Call,
        &Forward<&Self::Destroy>::Call,
        &Forward<&Self::Store<&State::userData, kSetUserData>>::Call,
        &Forward<&Self::Load<&State::userData, kGetUserData>>::Call,
        &Forward<&Self::Store<&State::drawProc, kSetDrawProc>>::Call,
        &Forward<&Self::Store<&State::trackProc, kSetTrackProc>>::Call,
        &Forward<&Self::Store<&State::notifyProc, kSetNotifyProc>>::Call,
        &Forward<&Self::Store<&State::destroyProc, kSetDestroyProc>>::Call,
        &Forward<&Self::DefaultDraw>::Call,
        &Forward<&Self::DefaultTrack>::Call,
        &Forward<&Self::DefaultNotify>::Call,
        &Forward<&Self::GetItem>::Call,
        &Forward<&Self::Move>::Call,
        &Forward<&Self::Size>::Call,
        &Forward<&Self::Show>::Call,
        &Forward<&Self::Load<&State::visible, kIsVisible>>::Call,
        &Forward<&Self::GetBoundsRect>::Call,
        &Forward<&Self::DoModal>::Call,
        &Forward<&Self::EndModal>::Call,
        &Forward<&Self::Update>::Call,
        &Forward<&Self::SetMinWidth>::Call,
        &Forward<&Self::SetMinHeight>::Call,
        &Forward<&Self::GetLocalRect>::Call,
    };
    core.Provide(host::kAdmDialogSuite.name, &suite);
}

// Violations for a dead token are charged to this suite's name for the function.
AdmDialogAdapter::State* AdmDialogAdapter::Find(host::Dialog dialog, std::string_view function) {
    return manager_.FindDialogState(dialog, calls_.Name(function));
}

// A floating dialog: it stays until destroyed. The options argument is not used.
host::Dialog AdmDialogAdapter::Create(host::PluginRef plugin, const char* name,
                                      std::int32_t resourceId, std::int32_t style,
                                      host::DialogInitProc init, void* userData,
                                      std::int32_t /*options*/) {
    return manager_.MakeDialog(calls_, "Create",
                               {plugin, name, resourceId, style, init, userData, false});
}

// Makes, runs and then destroys the dialog; the answer is the id of the item that ended it.
std::int32_t AdmDialogAdapter::Modal(host::PluginRef plugin, const char* name,
                                     std::int32_t resourceId, std::int32_t style,
                                     host::DialogInitProc init, void* userData,
                                     std::int32_t /*options*/) {
    return RunModal("Modal", {plugin, name, resourceId, style, init, userData, true});
}

// Like Modal, but always with style 0.
std::int32_t AdmDialogAdapter::PopupModal(host::PluginRef plugin, const char* name,
                                          std::int32_t resourceId, host::DialogInitProc init,
                                          void* userData, std::int32_t /*options*/) {
    return RunModal("PopupModal", {plugin, name, resourceId, 0, init, userData, true});
}

// Shared by Modal and PopupModal. The result of MakeDialog is checked with LiveDialog rather than
// by the token alone, so a dialog that is missing or no longer live after its init answers
// kNoDialogItem without a run.
std::int32_t AdmDialogAdapter::RunModal(std::string_view function,
                                        const DialogManager::DialogRequest& request) {
    const host::Dialog dialog = manager_.MakeDialog(calls_, function, request);
    if (manager_.LiveDialog(dialog) == nullptr) {
        return host::kNoDialogItem;
    }
    const std::int32_t result = manager_.RunModal(dialog, calls_.Name(function));
    // The dialog is destroyed after the run however it ended, so a modal dialog never outlives its
    // call.
    manager_.DestroyLiveDialog(dialog);
    return result;
}

// Runs a dialog the plug-in already made with Create, and unlike Modal leaves it alive afterwards.
std::int32_t AdmDialogAdapter::DoModal(host::Dialog dialog) {
    static constexpr std::string_view kFunction = "DoModal";
    if (calls_.Enter(kFunction, true) != host::kNoError) {
        return host::kNoDialogItem;
    }
    const State* state = Find(dialog, kFunction);
    if (state == nullptr) {
        return host::kNoDialogItem;
    }
    // A dialog already running, or one whose destroy procedures are under way, cannot be run
    // again: nested runs of one dialog are refused with a bad argument and kNoDialogItem.
    if (state->running || state->destroying) {
        calls_.BadArgument(kFunction, "dialog \"" + state->name + "\" is " +
                                          (state->running ? "running" : "being destroyed"));
        return host::kNoDialogItem;
    }
    return manager_.RunModal(dialog, calls_.Name(kFunction));
}

// Only records how the run should end. A second EndModal before the run ends overwrites the first,
// while the item's DefaultNotify only sets an end when none is set yet.
void AdmDialogAdapter::EndModal(host::Dialog dialog, std::int32_t itemId, bool cancelled) {
    static constexpr std::string_view kFunction = "EndModal";
    State* state = Find(dialog, kFunction);
    if (state == nullptr) {
        return;
    }
    // Only a dialog between its init and its end may be ended; calling this on a floating dialog
    // is a bad argument.
    if (!state->running) {
        calls_.BadArgument(kFunction, "dialog \"" + state->name + "\" is not running modally");
        return;
    }
    state->endItem = itemId;
    state->cancelled = cancelled;
}

void AdmDialogAdapter::Show(host::Dialog dialog, bool show) {
    if (Find(dialog, kShow) == nullptr) {
        return;
    }
    // What it showed until hidden is what was asked to be drawn.
    if (!show) {
        // Drawn before the flag changes, while the dialog still counts as shown.
        manager_.RedrawIfAsked(dialog);
    }
    // Looked up again because a pending redraw runs the plug-in's draw procedures, which may
    // destroy the dialog and leave an earlier pointer dangling.
    if (State* state = manager_.LiveDialog(dialog)) {
        state->visible = show;
    }
}

// Nothing is drawn here; the request is kept until the dialog is looked at or hidden, so many
// Updates in a row cost one draw.
void AdmDialogAdapter::Update(host::Dialog dialog) {
    if (Find(dialog, "Update") != nullptr) {
        manager_.AskRedraw(dialog);
    }
}

void AdmDialogAdapter::SetMinWidth(host::Dialog dialog, std::int32_t width) {
    SetMinimum("SetMinWidth", dialog, &State::minWidth, width);
}

void AdmDialogAdapter::SetMinHeight(host::Dialog dialog, std::int32_t height) {
    SetMinimum("SetMinHeight", dialog, &State::minHeight, height);
}

// After storing the minimum, the present content size is applied again through Resize, which keeps
// it to the minimum, so a dialog smaller than the new minimum grows at once and hears the bounds
// notifier.
void AdmDialogAdapter::SetMinimum(std::string_view function, host::Dialog dialog,
                                  std::int32_t State::*minimum, std::int32_t size) {
    State* state = Find(dialog, function);
    if (state == nullptr) {
        return;
    }
    if (size < 0) {
        calls_.BadArgument(function, "a negative minimum " + std::to_string(size));
        return;
    }
    state->*minimum = size;
    // The bounds include the title bar while Resize takes the content size, hence the title bar
    // height is taken off the height.
    const host::Rect& bounds = state->bounds;
    manager_.Resize(dialog, bounds.right - bounds.left,
                    bounds.bottom - bounds.top - host::kDialogTitleBarHeight);
}

// Content-relative: the origin is (0, 0) and the height leaves out the title bar, matching what
// Resize and SetMinimum take as size.
void AdmDialogAdapter::GetLocalRect(host::Dialog dialog, host::Rect* local) {
    static constexpr std::string_view kFunction = "GetLocalRect";
    if (calls_.Enter(kFunction, local != nullptr) != host::kNoError) {
        return;
    }
    if (const State* state = Find(dialog, kFunction)) {
        const host::Rect& bounds = state->bounds;
        *local = {0, 0, bounds.right - bounds.left,
                  bounds.bottom - bounds.top - host::kDialogTitleBarHeight};
    }
}

// Checked with LiveDialog first, which records nothing, so that only the dead-token case goes to
// Retire and is reported there.
void AdmDialogAdapter::Destroy(host::Dialog dialog) {
    static constexpr std::string_view kFunction = "Destroy";
    const State* state = manager_.LiveDialog(dialog);
    if (state == nullptr) {
        // Records a double, stale or foreign destroy as what it is.
        manager_.dialogs_.Retire(dialog, calls_.Name(kFunction));
        return;
    }
    // Destroy called from within the dialog's own destroy procedures is recorded as a nested
    // destroy and otherwise ignored.
    if (state->destroying) {
        manager_.core_.GetViolations().Record(ViolationKind::kNestedDestroy, calls_.Name(kFunction),
                                              "dialog \"" + state->name + "\" is being destroyed");
    } else if (state->running) {
        calls_.BadArgument(kFunction, "modal dialog \"" + state->name + "\" is running");
    } else {
        manager_.DestroyLiveDialog(dialog);
    }
}

// The host's draw only counts the call in the record's defaults, which snapshots report. The
// drawer is looked up only when the dialog is live, so a bad drawer on a dead dialog is not
// reported.
void AdmDialogAdapter::DefaultDraw(host::Dialog dialog, host::Drawer drawer) {
    static constexpr std::string_view kFunction = "DefaultDraw";
    State* state = Find(dialog, kFunction);
    if (state != nullptr && manager_.drawers_.Find(drawer, calls_.Name(kFunction)) != nullptr) {
        ++state->defaults.draw;
    }
}

// The answer is kDefaultTrackAnswer whether or not the dialog and tracker are live; only live
// pairs are counted.
bool AdmDialogAdapter::DefaultTrack(host::Dialog dialog, host::Tracker tracker) {
    static constexpr std::string_view kFunction = "DefaultTrack";
    State* state = Find(dialog, kFunction);
    if (state != nullptr && manager_.trackers_.Find(tracker, calls_.Name(kFunction)) != nullptr) {
        ++state->defaults.track;
    }
    return kDefaultTrackAnswer;
}

// Unlike the item's default, the dialog's default notify only counts the call and never ends a
// modal run.
void AdmDialogAdapter::DefaultNotify(host::Dialog dialog, host::AdmNotifier notifier) {
    static constexpr std::string_view kFunction = "DefaultNotify";
    State* state = Find(dialog, kFunction);
    if (state != nullptr && manager_.notifiers_.Find(notifier, calls_.Name(kFunction)) != nullptr) {
        ++state->defaults.notify;
    }
}

// Items are held by id; an id the dialog lacks answers a null token without any violation, since
// only the dialog token is checked.
host::Item AdmDialogAdapter::GetItem(host::Dialog dialog, std::int32_t itemId) {
    const State* state = Find(dialog, "GetItem");
    if (state == nullptr) {
        return {};
    }
    const auto found = state->items.find(itemId);
    return found != state->items.end() ? found->second : host::Item{};
}

// Only moves the bounds: no minimum applies and no notifier is sent, unlike Size.
void AdmDialogAdapter::Move(host::Dialog dialog, std::int32_t h, std::int32_t v) {
    if (State* state = Find(dialog, "Move")) {
        state->bounds = MovedTo(state->bounds, h, v);
    }
}

// Negative sizes are refused; otherwise Resize keeps the content size to the minimum and notifies
// the dialog if its size changed.
void AdmDialogAdapter::Size(host::Dialog dialog, std::int32_t width, std::int32_t height) {
    static constexpr std::string_view kFunction = "Size";
    if (Find(dialog, kFunction) == nullptr) {
        return;
    }
    if (width < 0 || height < 0) {
        calls_.BadArgument(kFunction, "a negative size " + SizeText(width, height));
        return;
    }
    manager_.Resize(dialog, width, height);
}

// The full bounds, title bar included, as stored; compare GetLocalRect.
void AdmDialogAdapter::GetBoundsRect(host::Dialog dialog, host::Rect* bounds) {
    static constexpr std::string_view kFunction = "GetBoundsRect";
    if (calls_.Enter(kFunction, bounds != nullptr) != host::kNoError) {
        return;
    }
    if (const State* state = Find(dialog, kFunction)) {
        *bounds = state->bounds;
    }
}

AdmDialogGroupAdapter::AdmDialogGroupAdapter(DialogManager& manager, HostCore& core)
    : manager_(manager), calls_(core, host::kAdmDialogGroupSuite) {
    static const host::AdmDialogGroupSuite suite{
        &Forward<&AdmDialogGroupAdapter::GetDialogGroupInfo>::Call,
        &Forward<&AdmDialogGroupAdapter::SetDialogGroupInfo>::Call,
    };
    core.Provide(host::kAdmDialogGroupSuite.name, &suite);
}

// Both the name buffer and the dock code are required. A dead dialog answers kErrorBadHandle; an
// undocked dialog answers kErrorNotFound only when FailGroupQueryWhenUndocked was set, leaving
// both outputs untouched.
host::Error AdmDialogGroupAdapter::GetDialogGroupInfo(host::Dialog dialog, char* groupName,
                                                      std::size_t size, std::int32_t* dockCode) {
    static constexpr std::string_view kFunction = "GetDialogGroupInfo";
    if (const host::Error error =
            calls_.Enter(kFunction, groupName != nullptr && dockCode != nullptr)) {
        return error;
    }
    const auto* state = manager_.FindDialogState(dialog, calls_.Name(kFunction));
    if (state == nullptr) {
        return host::kErrorBadHandle;
    }
    if (state->dockCode == host::kDockCodeUndocked && manager_.failUndockedQuery_) {
        return host::kErrorNotFound;
    }
    // The dock code is only written once the name has gone into the buffer, so a failed copy
    // leaves the code as it was.
    if (const host::Error error = SuiteCalls::CopyText(state->dockGroup, groupName, size)) {
        return error;
    }
    *dockCode = state->dockCode;
    return host::kNoError;
}

// The name is copied and the dock code stored as given; any code is accepted, and
// kDockCodeUndocked makes later queries treat the dialog as undocked.
host::Error AdmDialogGroupAdapter::SetDialogGroupInfo(host::Dialog dialog, const char* groupName,
                                                      std::int32_t dockCode) {
    static constexpr std::string_view kFunction = "SetDialogGroupInfo";
    if (const host::Error error = calls_.Enter(kFunction, groupName != nullptr)) {
        return error;
    }
    auto* state = manager_.FindDialogState(dialog, calls_.Name(kFunction));
    if (state == nullptr) {
        return host::kErrorBadHandle;
    }
    state->dockGroup = groupName;
    state->dockCode = dockCode;
    return host::kNoError;
}

// As for the dialog suite, the positional order of this table must follow host::AdmItemSuite; the
// boolean, number, enabled and visible getters and setters are the generic Store and Load.
AdmItemAdapter::AdmItemAdapter(DialogManager& manager, HostCore& core)
    : manager_(manager), calls_(core, host::kAdmItemSuite) {
    using Self = AdmItemAdapter;
    static const host::AdmItemSuite suite{
        &Forward<&Self::Create>::Call,
        &Forward<&Self::Destroy>::Call,
        &Forward<&Self::Store<&State::userData, kSetUserData>>::Call,
        &Forward<&Self::Load<&State::userData, kGetUserData>>::Call,
        &Forward<&Self::Store<&State::drawProc, kSetDrawProc>>::Call,
        &Forward<&Self::Store<&State::trackProc, kSetTrackProc>>::Call,
        &Forward<&Self::Store<&State::notifyProc, kSetNotifyProc>>::Call,
        &Forward<&Self::Store<&State::destroyProc, kSetDestroyProc>>::Call,
        &Forward<&Self::Store<&State::textToFloatProc, kSetTextToFloatProc>>::Call,
        &Forward<&Self::Store<&State::floatToTextProc, kSetFloatToTextProc>>::Call,
        &Forward<&Self::DefaultDraw>::Call,
        &Forward<&Self::DefaultTrack>::Call,
        &Forward<&Self::DefaultNotify>::Call,
        &Forward<&Self::DefaultTextToFloat>::Call,
        &Forward<&Self::DefaultFloatToText>::Call,
        &Forward<&Self::SetText>::Call,
        &Forward<&Self::Load<&State::boolean, kGetBooleanValue>>::Call,
        &Forward<&Self::Load<&State::list, kGetList>>::Call,
        &Forward<&Self::GetText>::Call,
        &Forward<&Self::Store<&State::boolean, kSetBooleanValue>>::Call,
        &Forward<&Self::Load<&State::number, kGetFloatValue>>::Call,
        &Forward<&Self::SetFloatValue>::Call,
        &Forward<&Self::Notify>::Call,
        &Forward<&Self::Store<&State::enabled, kEnable>>::Call,
        &Forward<&Self::Load<&State::enabled, kIsEnabled>>::Call,
        &Forward<&Self::Store<&State::visible, kShow>>::Call,
        &Forward<&Self::Load<&State::visible, kIsVisible>>::Call,
        &Forward<&Self::SetFont>::Call,
        &Forward<&Self::SetPrecision>::Call,
        &Forward<&Self::Load<&State::precision, kGetPrecision>>::Call,
        &Forward<&Self::SetUnits>::Call,
        &Forward<&Self::SetUnitEntry>::Call,
        &Forward<&Self::SetTipString>::Call,
        &Forward<&Self::SetPictureID>::Call,
        &Forward<&Self::GetIntegerValue>::Call,
        &Forward<&Self::SetIntegerValue>::Call,
        &Forward<&Self::Invalidate>::Call,
        &Forward<&Self::GetBoundsRect>::Call,
        &Forward<&Self::Move>::Call,
        &Forward<&Self::Size>::Call,
    };
    core.Provide(host::kAdmItemSuite.name, &suite);
}

AdmItemAdapter::State* AdmItemAdapter::Find(host::Item item, std::string_view function) {
    return manager_.FindItemState(item, calls_.Name(function));
}

// Checks in order: bounds present, dialog live, kind in range, then id free. A null token from
// AddItem means the dialog already has that id, so duplicate ids are refused.
host::Item AdmItemAdapter::Create(host::Dialog dialog, std::int32_t itemId, host::ItemKind kind,
                                  const host::Rect* bounds, host::ItemInitProc init,
                                  void* userData) {
    static constexpr std::string_view kFunction = "Create";
    if (calls_.Enter(kFunction, bounds != nullptr) != host::kNoError) {
        return {};
    }
    auto* state = manager_.FindDialogState(dialog, calls_.Name(kFunction));
    if (state == nullptr) {
        return {};
    }
    if (!IsKind(kind)) {
        calls_.BadArgument(kFunction, "item kind " + std::to_string(static_cast<int>(kind)));
        return {};
    }
    const host::Item item =
        manager_.AddItem(*state, {itemId, kind, "", *bounds, 0, 0, host::kUnitsNone, 0});
    if (!item) {
        calls_.BadArgument(kFunction, "dialog \"" + state->name + "\" has item " +
                                          std::to_string(itemId) + " already");
        return {};
    }
    // The user data is set before init runs, so the init procedure can already read it.
    manager_.LiveItem(item)->userData = userData;
    // A failed init destroys the item again, but looked up afresh, since init may have destroyed
    // it itself or be inside its destroy already.
    if (init != nullptr && init(item) != host::kNoError) {
        if (State* made = manager_.LiveItem(item); made != nullptr && !made->destroying) {
            manager_.DestroyLiveItem(*made);
        }
        return {};
    }
    return item;
}

// Same order as the dialog's Destroy: a dead token goes to Retire, which records what kind of
// misuse it was; a destroy inside the item's own destroy is a nested destroy.
void AdmItemAdapter::Destroy(host::Item item) {
    static constexpr std::string_view kFunction = "Destroy";
    State* state = manager_.LiveItem(item);
    if (state == nullptr) {
        // Records a double, stale or foreign destroy as what it is.
        manager_.items_.Retire(item, calls_.Name(kFunction));
        return;
    }
    if (state->destroying) {
        manager_.core_.GetViolations().Record(
            ViolationKind::kNestedDestroy, calls_.Name(kFunction),
            "item " + std::to_string(state->id) + " is being destroyed");
        return;
    }
    manager_.DestroyLiveItem(*state);
}

// Beyond counting, the host's draw of a list box draws its entries, each by the list's entry draw
// procedure or by the host.
void AdmItemAdapter::DefaultDraw(host::Item item, host::Drawer drawer) {
    static constexpr std::string_view kFunction = "DefaultDraw";
    State* state = Find(item, kFunction);
    if (state == nullptr || manager_.drawers_.Find(drawer, calls_.Name(kFunction)) == nullptr) {
        return;
    }
    ++state->defaults.draw;
    if (state->kind == host::ItemKind::kListBox) {
        manager_.DrawEntries(item);
    }
}

// The answer is kDefaultTrackAnswer whatever the tokens; only a live item with a live tracker is
// counted.
bool AdmItemAdapter::DefaultTrack(host::Item item, host::Tracker tracker) {
    static constexpr std::string_view kFunction = "DefaultTrack";
    State* state = Find(item, kFunction);
    if (state != nullptr && manager_.trackers_.Find(tracker, calls_.Name(kFunction)) != nullptr) {
        ++state->defaults.track;
    }
    return kDefaultTrackAnswer;
}

// Both lookups run before either is tested, so a dead item and a dead notifier are each reported.
void AdmItemAdapter::DefaultNotify(host::Item item, host::AdmNotifier notifier) {
    static constexpr std::string_view kFunction = "DefaultNotify";
    State* state = Find(item, kFunction);
    const std::string* type = manager_.notifiers_.Find(notifier, calls_.Name(kFunction));
    if (state == nullptr || type == nullptr) {
        return;
    }
    ++state->defaults.notify;
    // Only a user change on a button whose id is the OK or the Cancel item ends a modal run.
    // Pressing Cancel while the dialog runs sets its end item to kCancelItem and cancelled to
    // true.
    const bool endsModal = *type == host::kAdmUserChangedNotifier &&
                           state->kind == host::ItemKind::kButton &&
                           (state->id == host::kOkItem || state->id == host::kCancelItem);
    DialogManager::DialogState* dialog = manager_.LiveDialog(state->dialog);
    // The first end wins: an end already set by EndModal or an earlier button is kept.
    if (endsModal && dialog != nullptr && dialog->running && !dialog->endItem) {
        dialog->endItem = state->id;
        dialog->cancelled = state->id == host::kCancelItem;
    }
}

// Reads the text with the item's units and whether it takes a unit; on failure the answer is false
// and the value is left as it was.
bool AdmItemAdapter::DefaultTextToFloat(host::Item item, const char* text, float* value) {
    static constexpr std::string_view kFunction = "DefaultTextToFloat";
    if (calls_.Enter(kFunction, text != nullptr && value != nullptr) != host::kNoError) {
        return false;
    }
    const State* state = Find(item, kFunction);
    if (state == nullptr) {
        return false;
    }
    const std::optional<float> number = ParseValue(text, state->units, state->unitEntry);
    if (number) {
        *value = *number;
    }
    return number.has_value();
}

// Formats with the item's units, precision and unit flag; false when the item is dead or CopyText
// reports an error for the buffer.
bool AdmItemAdapter::DefaultFloatToText(host::Item item, float value, char* text,
                                        std::size_t size) {
    static constexpr std::string_view kFunction = "DefaultFloatToText";
    if (calls_.Enter(kFunction, text != nullptr && size > 0) != host::kNoError) {
        return false;
    }
    const State* state = Find(item, kFunction);
    return state != nullptr && SuiteCalls::CopyText(FormatValue(value, state->units,
                                                                state->precision, state->unitEntry),
                                                    text, size) == host::kNoError;
}

// The text is stored for every kind. A number edit also reads it as a number; text that does not
// read keeps the earlier number while the new text stays.
void AdmItemAdapter::SetText(host::Item item, const char* text) {
    static constexpr std::string_view kFunction = "SetText";
    if (calls_.Enter(kFunction, text != nullptr) != host::kNoError) {
        return;
    }
    State* state = Find(item, kFunction);
    if (state == nullptr) {
        return;
    }
    state->text = text;
    if (state->kind == host::ItemKind::kNumberEdit) {
        const std::optional<float> number = manager_.ReadNumber(item, text);
        // Looked up again because ReadNumber may run the plug-in's text-to-float procedure, which
        // may destroy the item.
        state = manager_.LiveItem(item);
        if (number && state != nullptr) {
            state->number = *number;
        }
    }
}

// A dead item still writes "" to the buffer, so the caller always gets a terminated string.
void AdmItemAdapter::GetText(host::Item item, char* text, std::size_t size) {
    static constexpr std::string_view kFunction = "GetText";
    const bool present = text != nullptr && size > 0;
    if (calls_.Enter(kFunction, present) != host::kNoError) {
        return;
    }
    const State* state = Find(item, kFunction);
    CutToFit(state != nullptr ? state->text : "", text, size);
}

// The generic setter for values that change what an item shows: after storing, number edits and
// static texts have their text formatted again, so a new precision or unit shows at once.
template <auto Field>
void AdmItemAdapter::SetShown(std::string_view function, host::Item item,
                              typename RecordField<decltype(Field)>::Type value) {
    State* state = Find(item, function);
    if (state == nullptr) {
        return;
    }
    state->*Field = value;
    if (DialogManager::ShowsNumber(state->kind)) {
        manager_.ShowNumber(item);
    }
}

void AdmItemAdapter::SetFloatValue(host::Item item, float value) {
    SetShown<&State::number>("SetFloatValue", item, value);
}

// The integer is held as a float, so magnitudes above 16777216 are held as the nearest float.
void AdmItemAdapter::SetIntegerValue(host::Item item, std::int32_t value) {
    SetShown<&State::number>("SetIntegerValue", item, static_cast<float>(value));
}

// The number is clamped to the int32 range in double before rounding, so out-of-range values
// cannot overflow the conversion: 3e10 gives 2147483647, and lround rounds halves away from zero,
// 2.5 to 3 and -2.5 to -3.
std::int32_t AdmItemAdapter::GetIntegerValue(host::Item item) {
    const State* state = Find(item, "GetIntegerValue");
    if (state == nullptr) {
        return 0;
    }
    constexpr double kLowest = std::numeric_limits<std::int32_t>::lowest();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(
        std::lround(std::clamp(static_cast<double>(state->number), kLowest, kHighest)));
}

// The precision is checked before the item is found, so a bad precision on a dead item is reported
// as a bad argument only.
void AdmItemAdapter::SetPrecision(host::Item item, std::int32_t precision) {
    static constexpr std::string_view kFunction = "SetPrecision";
    if (!IsPrecision(precision)) {
        calls_.BadArgument(kFunction, "precision " + std::to_string(precision));
        return;
    }
    SetShown<&State::precision>(kFunction, item, precision);
}

// As with precision, the units are checked before the item, and valid units are shown at once
// through SetShown.
void AdmItemAdapter::SetUnits(host::Item item, std::int32_t units) {
    static constexpr std::string_view kFunction = "SetUnits";
    if (!IsUnits(units)) {
        calls_.BadArgument(kFunction, "units " + std::to_string(units));
        return;
    }
    SetShown<&State::units>(kFunction, item, units);
}

void AdmItemAdapter::SetUnitEntry(host::Item item, bool unitEntry) {
    SetShown<&State::unitEntry>("SetUnitEntry", item, unitEntry);
}

// Here the item is found first and the font checked after; the font does not change the item's
// text, so nothing is shown again.
void AdmItemAdapter::SetFont(host::Item item, std::int32_t font) {
    static constexpr std::string_view kFunction = "SetFont";
    State* state = Find(item, kFunction);
    if (state == nullptr) {
        return;
    }
    if (!IsFont(font)) {
        calls_.BadArgument(kFunction, "font " + std::to_string(font));
        return;
    }
    state->font = font;
}

void AdmItemAdapter::SetTipString(host::Item item, const char* tip) {
    static constexpr std::string_view kFunction = "SetTipString";
    if (calls_.Enter(kFunction, tip != nullptr) != host::kNoError) {
        return;
    }
    if (State* state = Find(item, kFunction)) {
        state->tip = tip;
    }
}

// Only picture, picture button and picture toggle items take an id, and the icon must be among the
// resources of the module that made the item's dialog; otherwise the old picture is kept.
void AdmItemAdapter::SetPictureID(host::Item item, std::int32_t iconId) {
    static constexpr std::string_view kFunction = "SetPictureID";
    State* state = Find(item, kFunction);
    if (state == nullptr) {
        return;
    }
    const DialogManager::DialogState* dialog = manager_.LiveDialog(state->dialog);
    if (!DialogManager::ShowsPicture(state->kind)) {
        calls_.BadArgument(kFunction, "item " + std::to_string(state->id) + " shows no picture");
    } else if (FindIconResource(dialog->module, iconId) == nullptr) {
        calls_.BadArgument(kFunction,
                           "icon " + std::to_string(iconId) + " is not in the plug-in's resources");
    } else {
        state->picture = iconId;
    }
}

// Only marks the item; nothing is drawn here.
void AdmItemAdapter::Invalidate(host::Item item) {
    if (State* state = Find(item, "Invalidate")) {
        state->invalid = true;
    }
}

void AdmItemAdapter::GetBoundsRect(host::Item item, host::Rect* bounds) {
    static constexpr std::string_view kFunction = "GetBoundsRect";
    if (calls_.Enter(kFunction, bounds != nullptr) != host::kNoError) {
        return;
    }
    if (const State* state = Find(item, kFunction)) {
        *bounds = state->bounds;
    }
}

// Moves the item's bounds without any check or notifier.
void AdmItemAdapter::Move(host::Item item, std::int32_t h, std::int32_t v) {
    if (State* state = Find(item, "Move")) {
        state->bounds = MovedTo(state->bounds, h, v);
    }
}

// Unlike the dialog's Size, an item has no minimum and hears no notifier; only negative sizes are
// refused.
void AdmItemAdapter::Size(host::Item item, std::int32_t width, std::int32_t height) {
    static constexpr std::string_view kFunction = "Size";
    State* state = Find(item, kFunction);
    if (state == nullptr) {
        return;
    }
    if (width < 0 || height < 0) {
        calls_.BadArgument(kFunction, "a negative size " + SizeText(width, height));
        return;
    }
    state->bounds = SizedTo(state->bounds, width, height);
}

// The plug-in's notifier to its own item goes through NotifyItem, so it reaches the item's notify
// procedure or, without one, the host's default.
void AdmItemAdapter::Notify(host::Item item, const char* notifierType) {
    static constexpr std::string_view kFunction = "Notify";
    if (calls_.Enter(kFunction, notifierType != nullptr) == host::kNoError &&
        Find(item, kFunction) != nullptr) {
        manager_.NotifyItem(item, notifierType);
    }
}

AdmListAdapter::AdmListAdapter(DialogManager& manager, HostCore& core)
    : manager_(manager), calls_(core, host::kAdmListSuite) {
    using Self = AdmListAdapter;
    static const host::AdmListSuite suite{
        &Forward<&Self::NumberOfEntries>::Call,
        &Forward<&Self::RemoveEntry>::Call,
        &Forward<&Self::InsertEntry>::Call,
        &Forward<&Self::GetActiveEntry>::Call,
        &Forward<&Self::IndexEntry>::Call,
        &Forward<&Self::LoadMenu>::Call,
        &Forward<&Self::FindEntry>::Call,
        &Forward<&Self::SetEntryHeight>::Call,
        &Forward<&Self::Store<&State::entryDrawProc, kSetEntryDrawProc>>::Call,
        &Forward<&Self::Store<&State::entryNotifyProc, kSetEntryNotifyProc>>::Call,
    };
    core.Provide(host::kAdmListSuite.name, &suite);
}

AdmListAdapter::State* AdmListAdapter::Find(host::List list, std::string_view function) {
    return manager_.FindListState(list, calls_.Name(function));
}

// Accepts 0 to count - 1. The sign is tested before the conversion, so -1 is not wrapped into a
// large size_t; index 3 of 3 entries fails as "index 3 of 3".
bool AdmListAdapter::CheckIndex(std::string_view function, std::int32_t index, std::size_t count) {
    if (index >= 0 && static_cast<std::size_t>(index) < count) {
        return true;
    }
    calls_.BadArgument(function, "index " + std::to_string(index) + " of " + std::to_string(count));
    return false;
}

// A dead list reports 0 entries, with a violation.
std::int32_t AdmListAdapter::NumberOfEntries(host::List list) {
    const DialogManager::ListState* state = Find(list, "NumberOfEntries");
    return state != nullptr ? static_cast<std::int32_t>(state->entries.size()) : 0;
}

// Removing the active entry of a popup makes its first remaining entry active, keeping one active
// while it has entries; any other list is left with none. The token is retired under the host's
// call, so later use of it is stale.
void AdmListAdapter::RemoveEntry(host::List list, std::int32_t index) {
    static constexpr std::string_view kFunction = "RemoveEntry";
    DialogManager::ListState* state = Find(list, kFunction);
    if (state == nullptr || !CheckIndex(kFunction, index, state->entries.size())) {
        return;
    }
    const host::Entry entry = state->entries[index];
    state->entries.erase(state->entries.begin() + index);
    if (state->active == entry) {
        state->active =
            state->popup && !state->entries.empty() ? state->entries.front() : host::Entry{};
    }
    manager_.entries_.Retire(entry, DialogManager::kHostCall);
}

// The index may equal the count, which appends: with 3 entries, index 3 adds a fourth and index 4
// fails as "index 4 of 4".
host::Entry AdmListAdapter::InsertEntry(host::List list, std::int32_t index) {
    static constexpr std::string_view kFunction = "InsertEntry";
    if (calls_.Enter(kFunction, true) != host::kNoError) {
        return {};
    }
    DialogManager::ListState* state = Find(list, kFunction);
    // An entry may go after the last one.
    if (state == nullptr || !CheckIndex(kFunction, index, state->entries.size() + 1)) {
        return {};
    }
    // The entry starts with id 0, enabled, unchecked, no text and position 0; a null token from
    // Issue ends the call without touching the list.
    const host::Entry entry = manager_.entries_.Issue(std::make_unique<DialogManager::EntryState>(
        DialogManager::EntryState{.list = list, .text = {}, .drawn = {}}));
    if (!entry) {
        return {};
    }
    state->entries.insert(state->entries.begin() + index, entry);
    // The first entry put into an empty popup becomes its active entry.
    if (state->popup && !state->active) {
        state->active = entry;
    }
    // Told after the insert, so it sees the new count: the third entry added reports 3.
    if (manager_.watchEntries_) {
        manager_.watchEntries_(state->item, state->entries.size());
    }
    return entry;
}

// Null both for a dead list and for a list with nothing active.
host::Entry AdmListAdapter::GetActiveEntry(host::List list) {
    const DialogManager::ListState* state = Find(list, "GetActiveEntry");
    return state != nullptr ? state->active : host::Entry{};
}

host::Entry AdmListAdapter::IndexEntry(host::List list, std::int32_t index) {
    static constexpr std::string_view kFunction = "IndexEntry";
    const DialogManager::ListState* state = Find(list, kFunction);
    if (state == nullptr || !CheckIndex(kFunction, index, state->entries.size())) {
        return {};
    }
    return state->entries[index];
}

// A dead list or a plug-in reference with no module answers kErrorBadHandle; a menu id missing
// from the module's resources answers kErrorNotFound, leaving the entries as they were.
host::Error AdmListAdapter::LoadMenu(host::List list, host::PluginRef plugin, std::int32_t menuId) {
    static constexpr std::string_view kFunction = "LoadMenu";
    if (const host::Error error = calls_.Enter(kFunction, true)) {
        return error;
    }
    State* state = Find(list, kFunction);
    host::Module module = nullptr;
    if (state == nullptr || !manager_.core_.FindModule(plugin, calls_.Name(kFunction), &module)) {
        return host::kErrorBadHandle;
    }
    const M7LResourceMenu* menu = FindMenuResource(module, menuId);
    if (menu == nullptr) {
        return host::kErrorNotFound;
    }
    manager_.LoadEntries(*state, list, *menu);
    return host::kNoError;
}

// The first entry with the id wins when ids repeat. Entries start with id 0, so a search for 0
// finds the first entry whose id was never set.
host::Entry AdmListAdapter::FindEntry(host::List list, std::int32_t id) {
    const State* state = Find(list, "FindEntry");
    if (state == nullptr) {
        return {};
    }
    const auto found =
        std::find_if(state->entries.begin(), state->entries.end(),
                     [this, id](host::Entry entry) { return manager_.LiveEntry(entry)->id == id; });
    return found != state->entries.end() ? *found : host::Entry{};
}

// Only positive heights are taken; zero or less is a bad argument and the old height stays.
void AdmListAdapter::SetEntryHeight(host::List list, std::int32_t height) {
    static constexpr std::string_view kFunction = "SetEntryHeight";
    State* state = Find(list, kFunction);
    if (state == nullptr) {
        return;
    }
    if (height <= 0) {
        calls_.BadArgument(kFunction, "entry height " + std::to_string(height));
        return;
    }
    state->entryHeight = height;
}

// Entry text has its own SetText because a null text must be checked; the id, user data, check
// mark and enabled flag use the generic Store and Load.
AdmEntryAdapter::AdmEntryAdapter(DialogManager& manager, HostCore& core)
    : manager_(manager), calls_(core, host::kAdmEntrySuite) {
    using Self = AdmEntryAdapter;
    static const host::AdmEntrySuite suite{
        &Forward<&Self::SetText>::Call,
        &Forward<&Self::Store<&State::id, kSetID>>::Call,
        &Forward<&Self::Load<&State::id, kGetID>>::Call,
        &Forward<&Self::Select>::Call,
        &Forward<&Self::GetIndex>::Call,
        &Forward<&Self::Store<&State::userData, kSetUserData>>::Call,
        &Forward<&Self::Load<&State::userData, kGetUserData>>::Call,
        &Forward<&Self::Store<&State::checked, kSetChecked>>::Call,
        &Forward<&Self::Store<&State::enabled, kEnable>>::Call,
        &Forward<&Self::GetLocalRect>::Call,
        &Forward<&Self::DefaultNotify>::Call,
    };
    core.Provide(host::kAdmEntrySuite.name, &suite);
}

AdmEntryAdapter::State* AdmEntryAdapter::Find(host::Entry entry, std::string_view function) {
    return manager_.FindEntryState(entry, calls_.Name(function));
}

void AdmEntryAdapter::SetText(host::Entry entry, const char* text) {
    static constexpr std::string_view kFunction = "SetText";
    if (calls_.Enter(kFunction, text != nullptr) != host::kNoError) {
        return;
    }
    if (State* state = Find(entry, kFunction)) {
        state->text = text;
    }
}

// Selecting makes the entry the list's one active entry, replacing any other. Deselecting clears
// it only on a non-popup list and only when it was the active one; a popup keeps its entry.
void AdmEntryAdapter::Select(host::Entry entry, bool select) {
    const State* state = Find(entry, "Select");
    if (state == nullptr) {
        return;
    }
    DialogManager::ListState* list = manager_.LiveList(state->list);
    if (select) {
        list->active = entry;
    } else if (!list->popup && list->active == entry) {
        list->active = {};
    }
}

// A dead entry answers -1.
std::int32_t AdmEntryAdapter::GetIndex(host::Entry entry) {
    State* state = Find(entry, "GetIndex");
    if (state == nullptr) {
        return -1;
    }
    // Drawing a list asks every entry for its index; a search each time
    // would take time in the square of the entries.
    const std::vector<host::Entry>& entries = manager_.LiveList(state->list)->entries;
    // The cached position is trusted only when the list still holds this entry there; otherwise
    // every entry is renumbered in one pass. After the first of [a, b, c] is removed, b's cached 1
    // points at c, so the pass gives b 0 and c 1, and the later calls for c hit.
    if (state->position >= entries.size() || entries[state->position] != entry) {
        for (std::size_t index = 0; index < entries.size(); ++index) {
            manager_.LiveEntry(entries[index])->position = index;
        }
    }
    return static_cast<std::int32_t>(state->position);
}

// Answered by EntryRect in the entry's own space.
void AdmEntryAdapter::GetLocalRect(host::Entry entry, host::Rect* local) {
    static constexpr std::string_view kFunction = "GetLocalRect";
    if (calls_.Enter(kFunction, local != nullptr) != host::kNoError) {
        return;
    }
    if (const State* state = Find(entry, kFunction)) {
        *local = manager_.EntryRect(*state);
    }
}

// The host's default for an entry hands the notifier to the list's item: to its notify procedure,
// or without one to the item suite's DefaultNotify.
void AdmEntryAdapter::DefaultNotify(host::Entry entry, host::AdmNotifier notifier) {
    static constexpr std::string_view kFunction = "DefaultNotify";
    const State* state = Find(entry, kFunction);
    if (state == nullptr || manager_.notifiers_.Find(notifier, calls_.Name(kFunction)) == nullptr) {
        return;
    }
    const host::Item item = manager_.LiveList(state->list)->item;
    DialogManager::Run(manager_.LiveItem(item)->notifyProc, manager_.suites_->item,
                       &AdmItemAdapter::DefaultNotify, item, notifier);
}

AdmNotifierAdapter::AdmNotifierAdapter(DialogManager& manager, HostCore& core)
    : manager_(manager), calls_(core, host::kAdmNotifierSuite) {
    static const host::AdmNotifierSuite suite{
        &Forward<&AdmNotifierAdapter::GetNotifierType>::Call,
    };
    core.Provide(host::kAdmNotifierSuite.name, &suite);
}

// A notifier token is found only while notifiers_ holds it; a dead one is reported and "" is
// written to the buffer.
void AdmNotifierAdapter::GetNotifierType(host::AdmNotifier notifier, char* type, std::size_t size) {
    static constexpr std::string_view kFunction = "GetNotifierType";
    const bool present = type != nullptr && size > 0;
    if (calls_.Enter(kFunction, present) != host::kNoError) {
        return;
    }
    const std::string* found = manager_.notifiers_.Find(notifier, calls_.Name(kFunction));
    CutToFit(found != nullptr ? *found : "", type, size);
}

AdmIconAdapter::AdmIconAdapter(DialogManager& manager, HostCore& core)
    : manager_(manager), core_(core), calls_(core, host::kAdmIconSuite) {
    static const host::AdmIconSuite suite{
        &Forward<&AdmIconAdapter::GetFromResource>::Call,
        &Forward<&AdmIconAdapter::GetType>::Call,
    };
    core.Provide(host::kAdmIconSuite.name, &suite);
}

// A token is issued even for an icon that cannot be shown; its type marks it. With an index count
// of 2, indexes 0 and 1 are usable and 2 is not. The name must be present but plays no further
// part.
host::Icon AdmIconAdapter::GetFromResource(host::PluginRef plugin, const char* name,
                                           std::int32_t iconId, std::int32_t iconIndex) {
    static constexpr std::string_view kFunction = "GetFromResource";
    host::Module module = nullptr;
    if (calls_.Enter(kFunction, name != nullptr) != host::kNoError ||
        !core_.FindModule(plugin, calls_.Name(kFunction), &module)) {
        return {};
    }
    const M7LResourceIcon* icon = FindIconResource(module, iconId);
    const bool usable = icon != nullptr && iconIndex >= 0 && iconIndex < icon->indexCount;
    return manager_.icons_.Issue(
        {usable ? host::kIconTypeResource : host::kIconTypeUnusable, iconId});
}

// A dead token answers kIconTypeUnusable, the same as an icon that cannot be shown.
std::int32_t AdmIconAdapter::GetType(host::Icon icon) {
    const DialogManager::IconState* state = manager_.icons_.Find(icon, calls_.Name("GetType"));
    return state != nullptr ? state->type : host::kIconTypeUnusable;
}

// Each drawing call below appends one line of text to the drawer's display list, which is what
// item and dialog snapshots show.
AdmDrawerAdapter::AdmDrawerAdapter(DialogManager& manager, HostCore& core)
    : manager_(manager), calls_(core, host::kAdmDrawerSuite) {
    using Self = AdmDrawerAdapter;
    static const host::AdmDrawerSuite suite{
        &Forward<&Self::SetColor>::Call, &Forward<&Self::SetFont>::Call,
        &Forward<&Self::FillRect>::Call, &Forward<&Self::DrawTextInRect>::Call,
        &Forward<&Self::DrawLine>::Call, &Forward<&Self::DrawIcon>::Call,
    };
    core.Provide(host::kAdmDrawerSuite.name, &suite);
}

// The common path of every drawing call: the call is checked for its arguments, then the line is
// appended to the live drawer's list. Callers pass "" when an argument is missing; that line is
// appended only if Enter lets the call through.
void AdmDrawerAdapter::Record(std::string_view function, host::Drawer drawer, bool argumentsPresent,
                              const std::string& line) {
    if (calls_.Enter(function, argumentsPresent) != host::kNoError) {
        return;
    }
    if (std::vector<std::string>* drawn = manager_.drawers_.Find(drawer, calls_.Name(function))) {
        drawn->push_back(line);
    }
}

// The color is checked before the drawer; a valid one is recorded as "color" and its number.
void AdmDrawerAdapter::SetColor(host::Drawer drawer, std::int32_t color) {
    static constexpr std::string_view kFunction = "SetColor";
    if (!IsColor(color)) {
        calls_.BadArgument(kFunction, "color " + std::to_string(color));
        return;
    }
    Record(kFunction, drawer, true, "color " + std::to_string(color));
}

// As with color, the font is checked before the drawer, and a rejected font records nothing.
void AdmDrawerAdapter::SetFont(host::Drawer drawer, std::int32_t font) {
    static constexpr std::string_view kFunction = "SetFont";
    if (!IsFont(font)) {
        calls_.BadArgument(kFunction, "font " + std::to_string(font));
        return;
    }
    Record(kFunction, drawer, true, "font " + std::to_string(font));
}

void AdmDrawerAdapter::FillRect(host::Drawer drawer, const host::Rect* rect) {
    Record("FillRect", drawer, rect != nullptr, rect != nullptr ? "fill " + RectText(*rect) : "");
}

void AdmDrawerAdapter::DrawTextInRect(host::Drawer drawer, const host::Rect* rect,
                                      const char* text) {
    const bool present = rect != nullptr && text != nullptr;
    Record("DrawTextInRect", drawer, present,
           present ? "text " + RectText(*rect) + " " + text : "");
}

void AdmDrawerAdapter::DrawLine(host::Drawer drawer, host::Point from, host::Point to) {
    Record("DrawLine", drawer, true, "line " + RectText({from.h, from.v, to.h, to.v}));
}

// A dead icon or one of type unusable records nothing, and then the drawer is not looked up or
// checked at all.
void AdmDrawerAdapter::DrawIcon(host::Drawer drawer, host::Icon icon, host::Point at) {
    static constexpr std::string_view kFunction = "DrawIcon";
    const DialogManager::IconState* state = manager_.icons_.Find(icon, calls_.Name(kFunction));
    // An icon that cannot be shown draws nothing.
    if (state != nullptr && state->type == host::kIconTypeResource) {
        Record(kFunction, drawer, true,
               "icon " + std::to_string(state->id) + " " + std::to_string(at.h) + " " +
                   std::to_string(at.v));
    }
}

AdmTrackerAdapter::AdmTrackerAdapter(DialogManager& manager, HostCore& core)
    : manager_(manager), calls_(core, host::kAdmTrackerSuite) {
    static const host::AdmTrackerSuite suite{
        &Forward<&AdmTrackerAdapter::TestModifier>::Call,
    };
    core.Provide(host::kAdmTrackerSuite.name, &suite);
}

// A null tracker is allowed and skips the look-up; a non-null dead one answers false with a
// violation. The test is a bit test on the modifiers last held, so a mask of several keys answers
// true when any of them is held.
bool AdmTrackerAdapter::TestModifier(host::Tracker tracker, std::int32_t modifier) {
    if (tracker && manager_.trackers_.Find(tracker, calls_.Name("TestModifier")) == nullptr) {
        return false;
    }
    return (manager_.modifiers_ & modifier) != 0;
}

}  // namespace standin
