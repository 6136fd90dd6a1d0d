// The dialog manager's state: dialogs from their templates, items, lists and
// entries, their destruction, what the user does to them, and what tests see.
#include "DialogManager.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "DialogSuites.h"
#include "DialogText.h"
#include "PluginResources.h"

namespace standin {

namespace {

// The screen size the manager starts with, kept in screen_: 1600 by 1200 from the origin.
constexpr host::Rect kDefaultScreen{0, 0, 1600, 1200};

// Where a new dialog opens before the plug-in places it.
constexpr std::int32_t kInitialLeft = 0;
constexpr std::int32_t kInitialTop = 0;

// Room for a number item's text from its number-to-text procedure.
constexpr std::size_t kNumberTextBytes = 256;

// The height of a list's entries until the plug-in sets one.
constexpr std::int32_t kDefaultEntryHeight = 16;

// The host's kind of each resource item kind, in the resource kinds' order.
constexpr host::ItemKind kKinds[] = {
    host::ItemKind::kButton,        host::ItemKind::kStaticText,    host::ItemKind::kTextEdit,
    host::ItemKind::kNumberEdit,    host::ItemKind::kCheckBox,      host::ItemKind::kPicture,
    host::ItemKind::kPopup,         host::ItemKind::kListBox,       host::ItemKind::kSideMenu,
    host::ItemKind::kPictureButton, host::ItemKind::kPictureToggle,
};
// The table needs exactly one entry per kind from zero up to kPictureToggle, so reordering or
// inserting kinds before it without matching the table stops the build.
static_assert(std::size(kKinds) ==
              static_cast<std::size_t>(M7LResourceItemKind::kPictureToggle) + 1);

// Maps a resource kind to the host kind by using its value as an index into kKinds. A value past
// the table, such as 11 with eleven entries, gives nullopt, which MakeDialog reports and skips.
std::optional<host::ItemKind> KindOf(M7LResourceItemKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index < std::size(kKinds) ? std::optional(kKinds[index]) : std::nullopt;
}

// Copies the four edges as they are; both rectangle types hold edges, not a width and a height.
host::Rect RectOf(const M7LResourceRect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// Only popups, list boxes and side menus get a ListState in AddItem; every other item's list
// handle stays empty.
bool HasList(host::ItemKind kind) {
    return kind == host::ItemKind::kPopup || kind == host::ItemKind::kListBox ||
           kind == host::ItemKind::kSideMenu;
}

// The tables own their states through unique_ptr, so the raw pointer returned here stays valid
// only until the handle is retired. The call is handed to the table's Find with the handle.
template <typename Handle, typename State>
State* Found(HandleTable<Handle, std::unique_ptr<State>>& table, Handle handle, CallId call) {
    std::unique_ptr<State>* found = table.Find(handle, call);
    return found != nullptr ? found->get() : nullptr;
}

// Looks a handle up through Peek, which takes no call, and gives nullptr when the table holds no
// state for it.
template <typename Handle, typename State>
State* Peeked(const HandleTable<Handle, std::unique_ptr<State>>& table, Handle handle) {
    const std::unique_ptr<State>* found = table.Peek(handle);
    return found != nullptr ? found->get() : nullptr;
}

}  // namespace

// Each handle table is built from the core's violations and its own kind name; the suites are
// given this manager and the core.
DialogManager::DialogManager(HostCore& core)
    : core_(core),
      dialogs_(core.GetViolations(), "dialog"),
      items_(core.GetViolations(), "item"),
      lists_(core.GetViolations(), "list"),
      entries_(core.GetViolations(), "entry"),
      notifiers_(core.GetViolations(), "dialog notifier"),
      drawers_(core.GetViolations(), "drawer"),
      trackers_(core.GetViolations(), "tracker"),
      icons_(core.GetViolations(), "icon"),
      screen_(kDefaultScreen),
      suites_(std::make_unique<DialogSuites>(*this, core)) {}

DialogManager::~DialogManager() = default;

// Walks order_ from its newest dialog back, so when two live dialogs share a name, the one made
// later is found. Gives an empty handle when none matches.
host::Dialog DialogManager::FindDialog(std::string_view name) const {
    for (auto dialog = order_.rbegin(); dialog != order_.rend(); ++dialog) {
        const DialogState* state = Peeked(dialogs_, *dialog);
        if (state != nullptr && state->name == name) {
            return *dialog;
        }
    }
    return {};
}

DialogSnapshot DialogManager::View(host::Dialog dialog) {
    // A pending redraw runs first so the snapshot's drawn lines are current; drawing may run
    // plug-in procedures, so liveness is checked only afterwards.
    RedrawIfAsked(dialog);
    const DialogState* state = LiveDialog(dialog);
    if (state == nullptr) {
        throw std::invalid_argument("no live dialog " + std::to_string(dialog.token));
    }
    DialogSnapshot view{.handle = dialog,
                        .name = state->name,
                        .resourceId = state->resourceId,
                        .title = state->title,
                        .style = state->style,
                        .modal = state->modal,
                        .visible = state->visible,
                        .bounds = state->bounds,
                        .minWidth = state->minWidth,
                        .minHeight = state->minHeight,
                        .dockGroup = state->dockGroup,
                        .dockCode = state->dockCode,
                        .items = {},
                        .drawn = state->drawn,
                        .defaults = state->defaults};
    // Items come out in id order, and any id whose handle is no longer live is left out of the
    // snapshot.
    for (const auto& [id, item] : state->items) {
        if (const ItemState* itemState = LiveItem(item)) {
            view.items.emplace(id, ViewItem(*itemState));
        }
    }
    return view;
}

// Copies one item for tests. activeEntry is the index of the list's active entry, or -1 when there
// is none. With entries a, b, c and b active, b is met when one entry has been pushed, giving 1.
ItemSnapshot DialogManager::ViewItem(const ItemState& item) {
    ItemSnapshot view{.handle = item.handle,
                      .kind = item.kind,
                      .text = item.text,
                      .boolean = item.boolean,
                      .number = item.number,
                      .precision = item.precision,
                      .units = item.units,
                      .unitEntry = item.unitEntry,
                      .font = item.font,
                      .tip = item.tip,
                      .picture = item.picture,
                      .enabled = item.enabled,
                      .visible = item.visible,
                      .invalid = item.invalid,
                      .bounds = item.bounds,
                      .entries = {},
                      .activeEntry = -1,
                      .drawn = item.drawn,
                      .defaults = item.defaults};
    if (const ListState* list = Peeked(lists_, item.list)) {
        for (const host::Entry entry : list->entries) {
            if (entry == list->active) {
                view.activeEntry = static_cast<int>(view.entries.size());
            }
            // Every handle in a live list's entries is taken to be live: LoadEntries clears the
            // vector after retiring its entries, and FreeList retires the list with them.
            const EntryState* state = Peeked(entries_, entry);
            view.entries.push_back({state->text, state->id, state->separator, state->enabled,
                                    state->checked, state->drawn});
        }
    }
    return view;
}

// One line per dialog still in order_, that is, made and never destroyed. For example: dialog
// "Prefs" (resource 300) is not destroyed. The text is empty once every dialog is gone.
std::string DialogManager::Imbalance() const {
    std::string text;
    for (const host::Dialog dialog : order_) {
        const DialogState* state = Peeked(dialogs_, dialog);
        text += "dialog \"" + state->name + "\" (resource " + std::to_string(state->resourceId) +
                ") is not destroyed\n";
    }
    return text;
}

// The Find functions take the plug-in's call and pass it to the table with the handle; the Live
// functions below peek without a call and serve the host's own checks.
DialogManager::DialogState* DialogManager::FindDialogState(host::Dialog dialog, CallId call) {
    return Found(dialogs_, dialog, call);
}

DialogManager::ItemState* DialogManager::FindItemState(host::Item item, CallId call) {
    return Found(items_, item, call);
}

DialogManager::ListState* DialogManager::FindListState(host::List list, CallId call) {
    return Found(lists_, list, call);
}

DialogManager::EntryState* DialogManager::FindEntryState(host::Entry entry, CallId call) {
    return Found(entries_, entry, call);
}

DialogManager::DialogState* DialogManager::LiveDialog(host::Dialog dialog) {
    return Peeked(dialogs_, dialog);
}

DialogManager::ItemState* DialogManager::LiveItem(host::Item item) {
    return Peeked(items_, item);
}

DialogManager::ListState* DialogManager::LiveList(host::List list) {
    return Peeked(lists_, list);
}

DialogManager::EntryState* DialogManager::LiveEntry(host::Entry entry) {
    return Peeked(entries_, entry);
}

// Makes a dialog from its template: enter the call, find the plug-in's module and template, issue
// the dialog state, add the template's items, then run the plug-in's init. Any failure along the
// way gives an empty handle.
host::Dialog DialogManager::MakeDialog(const SuiteCalls& calls, std::string_view function,
                                       const DialogRequest& request) {
    host::Module module = nullptr;
    // Enter is told whether a name was given; if it fails, or the plug-in has no module, nothing
    // is made.
    if (calls.Enter(function, request.name != nullptr) != host::kNoError ||
        !core_.FindModule(request.plugin, calls.Name(function), &module)) {
        return {};
    }
    const M7LDialogTemplate* resource = FindDialogTemplate(module, request.resourceId);
    if (resource == nullptr) {
        return {};
    }
    auto made = std::make_unique<DialogState>();
    made->module = module;
    made->name = request.name;
    made->resourceId = request.resourceId;
    // A template without a title gets an empty one.
    made->title = resource->title != nullptr ? resource->title : "";
    made->style = request.style;
    made->modal = request.modal;
    // Bounds include the title bar: a 200 by 100 template opens as {0, 0, 200, 100 +
    // kDialogTitleBarHeight}. Resize keeps the same rule.
    made->bounds = {kInitialLeft, kInitialTop, kInitialLeft + resource->width,
                    kInitialTop + resource->height + host::kDialogTitleBarHeight};
    made->userData = request.userData;
    // The table owns the state from here; an empty handle means it could not be issued.
    const host::Dialog handle = dialogs_.Issue(std::move(made));
    if (!handle) {
        return {};
    }
    // The handle must be stored before items are added, because AddItem copies dialog.handle into
    // each item.
    DialogState& dialog = *LiveDialog(handle);
    dialog.handle = handle;
    order_.push_back(handle);
    // A bad kind skips the item. A picture it cannot show, or bad units or precision, is reported
    // but the item is still added, with picture 0 and AddItem's own corrections. A repeated id is
    // reported and the later item dropped.
    for (std::size_t i = 0; i < resource->itemCount; ++i) {
        const M7LDialogItemTemplate& item = resource->items[i];
        const std::string what = "template " + std::to_string(request.resourceId) + " has item " +
                                 std::to_string(item.id);
        const std::optional<host::ItemKind> kind = KindOf(item.kind);
        if (!kind) {
            calls.BadArgument(function, what + " of no kind");
            continue;
        }
        // The item shows a picture only when its kind can show one and the module has an icon
        // resource with that id.
        const bool showsPicture =
            ShowsPicture(*kind) && FindIconResource(module, item.picture) != nullptr;
        if (item.picture != 0 && !showsPicture) {
            calls.BadArgument(function, what + " with picture " + std::to_string(item.picture) +
                                            ", which it cannot show");
        }
        if (!IsUnits(item.units) || !IsPrecision(item.precision)) {
            calls.BadArgument(function, what + " in units " + std::to_string(item.units) +
                                            " with precision " + std::to_string(item.precision));
        }
        if (!AddItem(dialog,
                     {item.id, *kind, item.text != nullptr ? item.text : "", RectOf(item.bounds),
                      item.flags, item.precision, item.units, showsPicture ? item.picture : 0})) {
            calls.BadArgument(function, what + " twice");
        }
    }
    // Init runs once every item exists. If it fails, the dialog is destroyed unless init already
    // began destroying it or destroyed it; an empty handle is returned either way.
    if (request.init != nullptr && request.init(handle) != host::kNoError) {
        const DialogState* state = LiveDialog(handle);
        if (state != nullptr && !state->destroying) {
            DestroyLiveDialog(handle);
        }
        return {};
    }
    return handle;
}

// Adds one item under its id, giving an empty handle when the id is taken or the item cannot be
// issued.
host::Item DialogManager::AddItem(DialogState& dialog, const ItemRequest& request) {
    if (dialog.items.contains(request.id)) {
        return {};
    }
    auto made = std::make_unique<ItemState>();
    made->dialog = dialog.handle;
    made->id = request.id;
    made->kind = request.kind;
    made->text = request.text;
    // Precision is clamped to 0 through kMaxPrecision, and unknown units become none. The
    // unit-entry flag sets its option; the disabled and hidden flags clear theirs.
    made->precision = std::clamp(request.precision, 0, kMaxPrecision);
    made->units = IsUnits(request.units) ? request.units : host::kUnitsNone;
    made->unitEntry = (request.flags & kM7LItemUnitEntry) != 0;
    made->picture = request.picture;
    made->enabled = (request.flags & kM7LItemDisabled) == 0;
    made->visible = (request.flags & kM7LItemHidden) == 0;
    made->bounds = request.bounds;
    // A number edit's text is parsed, with 0 when it does not parse, and then rewritten from the
    // number so the two agree; text "abc" becomes 0 formatted in the item's units and precision.
    if (request.kind == host::ItemKind::kNumberEdit) {
        made->number = ParseNumber(request.text).value_or(0);
        made->text = FormatValue(made->number, made->units, made->precision, made->unitEntry);
    }
    const bool popup = request.kind == host::ItemKind::kPopup;
    // The list is issued before the item, and its item handle is filled in only once the item
    // exists.
    const host::List list = HasList(request.kind)
                                ? lists_.Issue(std::make_unique<ListState>(
                                      ListState{.item = {},
                                                .popup = popup,
                                                .entries = {},
                                                .active = {},
                                                .entryHeight = kDefaultEntryHeight}))
                                : host::List{};
    made->list = list;
    const host::Item item = items_.Issue(std::move(made));
    // If the item cannot be issued, its list and that list's entries are retired again.
    if (!item) {
        FreeList(list);
        return {};
    }
    LiveItem(item)->handle = item;
    if (ListState* listState = LiveList(list)) {
        listState->item = item;
    }
    dialog.items.emplace(request.id, item);
    return item;
}

// Expects a live dialog. destroying is set first: Close and the user calls refuse it, and
// MakeDialog does not destroy it twice. The destroy procedure runs while items still exist. Items
// already being destroyed are skipped, and the dialog leaves order_ before it is retired.
void DialogManager::DestroyLiveDialog(host::Dialog dialog) {
    DialogState* state = LiveDialog(dialog);
    state->destroying = true;
    if (state->destroyProc != nullptr) {
        state->destroyProc(dialog);
    }
    ForEachItem(dialog, [this](ItemState& item) {
        if (!item.destroying) {
            DestroyLiveItem(item);
        }
    });
    std::erase(order_, dialog);
    dialogs_.Retire(dialog, kHostCall);
}

// Marks the item as being destroyed and runs its destroy procedure. The item is then read again
// through its handle before its list and entries are retired, its id is removed from a live
// dialog, and the item is retired.
void DialogManager::DestroyLiveItem(ItemState& item) {
    item.destroying = true;
    const host::Item handle = item.handle;
    if (item.destroyProc != nullptr) {
        item.destroyProc(handle);
    }
    // Still live: destroys nested in the procedure were refused.
    const ItemState* state = LiveItem(handle);
    FreeList(state->list);
    if (DialogState* dialog = LiveDialog(state->dialog)) {
        dialog->items.erase(state->id);
    }
    items_.Retire(handle, kHostCall);
}

// Does nothing for a list the table does not hold; otherwise retires each entry, then the list.
void DialogManager::FreeList(host::List list) {
    if (const ListState* state = Peeked(lists_, list)) {
        for (const host::Entry entry : state->entries) {
            entries_.Retire(entry, kHostCall);
        }
        lists_.Retire(list, kHostCall);
    }
}

// Each step looks the dialog up again and takes the first id above the last one seen. With ids 1,
// 2 and 5, an action on 2 that destroys 5 makes the next lookup find the end.
void DialogManager::ForEachItem(host::Dialog dialog,
                                const std::function<void(ItemState&)>& action) {
    // The action may destroy items, or the dialog; go by id, not position.
    for (std::optional<std::int32_t> last;;) {
        const DialogState* state = LiveDialog(dialog);
        if (state == nullptr) {
            return;
        }
        const auto next = last ? state->items.upper_bound(*last) : state->items.begin();
        if (next == state->items.end()) {
            return;
        }
        last = next->first;
        if (ItemState* item = LiveItem(next->second)) {
            action(*item);
        }
    }
}

// Maps each live item's id to its text; number edits give their formatted text.
std::map<std::int32_t, std::string> DialogManager::ItemTexts(host::Dialog dialog) {
    std::map<std::int32_t, std::string> texts;
    ForEachItem(dialog, [&texts](const ItemState& item) { texts.emplace(item.id, item.text); });
    return texts;
}

// Destroys a dialog on the host's side. It is refused for a dead dialog, one already being
// destroyed, or one running modally, and the result says whether it was destroyed.
bool DialogManager::Close(host::Dialog dialog) {
    const DialogState* state = LiveDialog(dialog);
    if (state == nullptr || state->destroying || state->running) {
        return false;
    }
    DestroyLiveDialog(dialog);
    return true;
}

// The user's close only hides the dialog. A pending redraw is drawn first, so its last drawn lines
// are those shown before hiding, and the dialog is looked up again because drawing may destroy it.
bool DialogManager::UserClose(host::Dialog dialog) {
    DialogState* state = LiveDialog(dialog);
    if (state == nullptr || !state->visible || state->destroying || state->running) {
        return false;
    }
    RedrawIfAsked(dialog);
    if (DialogState* hidden = LiveDialog(dialog)) {
        hidden->visible = false;
    }
    return true;
}

// Refused for negative sizes and for dialogs that are hidden, being destroyed or running modally.
bool DialogManager::UserResize(host::Dialog dialog, std::int32_t width, std::int32_t height) {
    const DialogState* state = LiveDialog(dialog);
    if (state == nullptr || !state->visible || state->destroying || state->running || width < 0 ||
        height < 0) {
        return false;
    }
    Resize(dialog, width, height);
    return true;
}

// Expects a live dialog. Width and height exclude the title bar and are raised to the dialog's
// minimums. With minimums 100 by 50, a request of 80 by 60 gives right = left + 100 and bottom =
// top + 60 + kDialogTitleBarHeight. Bounds-changed is sent only when an edge moved.
void DialogManager::Resize(host::Dialog dialog, std::int32_t width, std::int32_t height) {
    DialogState* state = LiveDialog(dialog);
    host::Rect& bounds = state->bounds;
    const host::Rect before = bounds;
    bounds.right = bounds.left + std::max(width, state->minWidth);
    bounds.bottom = bounds.top + std::max(height, state->minHeight) + host::kDialogTitleBarHeight;
    if (bounds.right != before.right || bounds.bottom != before.bottom) {
        NotifyDialog(dialog, host::kAdmBoundsChangedNotifier);
    }
}

// The modal run is handed to script_ with this manager.
std::int32_t DialogManager::RunModal(host::Dialog dialog, CallId call) {
    return script_.Run(*this, dialog, call);
}

// Replaces a list's entries with a menu's: the old entries are retired and the active entry
// cleared. If an entry cannot be issued, loading stops with the entries issued so far and nothing
// active. A popup otherwise starts with its first entry active.
void DialogManager::LoadEntries(ListState& list, host::List handle, const M7LResourceMenu& menu) {
    for (const host::Entry entry : list.entries) {
        entries_.Retire(entry, kHostCall);
    }
    list.entries.clear();
    list.active = {};
    for (std::size_t i = 0; i < menu.entryCount; ++i) {
        const M7LMenuEntryTemplate& made = menu.entries[i];
        const host::Entry entry = entries_.Issue(
            std::make_unique<EntryState>(EntryState{.list = handle,
                                                    .text = made.text != nullptr ? made.text : "",
                                                    .id = made.id,
                                                    .separator = made.separator,
                                                    .drawn = {}}));
        if (!entry) {
            return;
        }
        list.entries.push_back(entry);
    }
    if (list.popup && !list.entries.empty()) {
        list.active = list.entries.front();
    }
}

// Runs the dialog's notify procedure through RunWith with the notifier table and the type, passing
// the dialog suite's DefaultNotify alongside. Gives false only for a dead dialog.
bool DialogManager::NotifyDialog(host::Dialog dialog, std::string_view type) {
    const DialogState* state = LiveDialog(dialog);
    if (state != nullptr) {
        RunWith(notifiers_, std::string(type), state->notifyProc, suites_->dialog,
                &AdmDialogAdapter::DefaultNotify, dialog);
    }
    return state != nullptr;
}

bool DialogManager::NotifyItem(host::Item item, std::string_view type) {
    const ItemState* state = LiveItem(item);
    if (state != nullptr) {
        RunWith(notifiers_, std::string(type), state->notifyProc, suites_->item,
                &AdmItemAdapter::DefaultNotify, item);
    }
    return state != nullptr;
}

bool DialogManager::SendDialogNotifier(host::Dialog dialog, std::string_view type) {
    return NotifyDialog(dialog, type);
}

// Gives false when the dialog is dead, has no item with that id, or that item is no longer live.
bool DialogManager::SendItemNotifier(host::Dialog dialog, std::int32_t itemId,
                                     std::string_view type) {
    const DialogState* state = LiveDialog(dialog);
    return state != nullptr && state->items.contains(itemId) &&
           NotifyItem(state->items.at(itemId), type);
}

// Issues a drawer for the length of one drawing; the lines it collects are moved out before the
// drawer is retired.
template <typename Drawing>
std::vector<std::string> DialogManager::DrawWith(Drawing drawing) {
    const host::Drawer drawer = drawers_.Issue({});
    drawing(drawer);
    std::vector<std::string> drawn = std::move(*drawers_.Peek(drawer));
    drawers_.Retire(drawer, kHostCall);
    return drawn;
}

// Draws the dialog, then each visible item in id order. redraw is cleared before the procedures
// run, so a redraw asked for during drawing stays pending. The drawn lines are stored only if the
// dialog outlived its procedure.
bool DialogManager::Draw(host::Dialog dialog) {
    DialogState* state = LiveDialog(dialog);
    if (state == nullptr || !state->visible || state->destroying) {
        return false;
    }
    state->redraw = false;
    std::vector<std::string> drawn = DrawWith([&](host::Drawer drawer) {
        Run(state->drawProc, suites_->dialog, &AdmDialogAdapter::DefaultDraw, dialog, drawer);
    });
    if (DialogState* drawnDialog = LiveDialog(dialog)) {
        drawnDialog->drawn = std::move(drawn);
    }
    ForEachItem(dialog, [this](const ItemState& item) {
        if (item.visible && !item.destroying) {
            DrawItem(item.handle);
        }
    });
    return true;
}

// Only marks the dialog; the drawing happens in RedrawIfAsked, called from View and UserClose.
void DialogManager::AskRedraw(host::Dialog dialog) {
    DialogState* state = LiveDialog(dialog);
    if (state != nullptr && state->visible && !state->destroying) {
        state->redraw = true;
    }
}

void DialogManager::RedrawIfAsked(host::Dialog dialog) {
    const DialogState* state = LiveDialog(dialog);
    if (state != nullptr && state->redraw) {
        Draw(dialog);
    }
}

// Expects a live item. Drawing marks it valid again, unless its procedure destroyed it.
void DialogManager::DrawItem(host::Item item) {
    const ItemState* state = LiveItem(item);
    std::vector<std::string> drawn = DrawWith([&](host::Drawer drawer) {
        Run(state->drawProc, suites_->item, &AdmItemAdapter::DefaultDraw, item, drawer);
    });
    if (ItemState* drawnItem = LiveItem(item)) {
        drawnItem->drawn = std::move(drawn);
        drawnItem->invalid = false;
    }
}

// Expects a live item with a list. Without an entry draw procedure, each entry draws one line:
// "text", its rectangle and its text. Entries destroyed during earlier drawing are skipped.
void DialogManager::DrawEntries(host::Item item) {
    const ItemState* state = LiveItem(item);
    const ListState* list = LiveList(state->list);
    // The procedures may change the list; draw the entries it had.
    const std::vector<host::Entry> entries = list->entries;
    const host::EntryDrawProc proc = list->entryDrawProc;
    for (const host::Entry entry : entries) {
        const EntryState* shown = LiveEntry(entry);
        if (shown == nullptr) {
            continue;
        }
        std::vector<std::string> drawn = DrawWith([&](host::Drawer drawer) {
            if (proc != nullptr) {
                proc(entry, drawer);
            } else {
                drawers_.Peek(drawer)->push_back("text " + RectText(EntryRect(*shown)) + " " +
                                                 shown->text);
            }
        });
        if (EntryState* drawnEntry = LiveEntry(entry)) {
            drawnEntry->drawn = std::move(drawn);
        }
    }
}

// Gives each entry the same rectangle, local to the entry: the item's width by the list's entry
// height. An item from 10 to 110 with height 16 gives {0, 0, 100, 16}.
host::Rect DialogManager::EntryRect(const EntryState& entry) {
    const ListState* list = LiveList(entry.list);
    const ItemState* item = LiveItem(list->item);
    return {0, 0, item->bounds.right - item->bounds.left, list->entryHeight};
}

// Entries use their list's notify procedure; false when the entry or its list is gone.
bool DialogManager::NotifyEntry(host::Entry entry, std::string_view type) {
    const EntryState* state = LiveEntry(entry);
    const ListState* list = state != nullptr ? LiveList(state->list) : nullptr;
    if (list == nullptr) {
        return false;
    }
    RunWith(notifiers_, std::string(type), list->entryNotifyProc, suites_->entry,
            &AdmEntryAdapter::DefaultNotify, entry);
    return true;
}

// nullopt for a dead dialog; otherwise the tracking result from the dialog's track procedure or
// the default.
std::optional<bool> DialogManager::TrackDialog(host::Dialog dialog) {
    const DialogState* state = LiveDialog(dialog);
    if (state == nullptr) {
        return std::nullopt;
    }
    return RunWith(trackers_, 0, state->trackProc, suites_->dialog, &AdmDialogAdapter::DefaultTrack,
                   dialog);
}

// nullopt when the dialog is dead or has no item with that id.
std::optional<bool> DialogManager::TrackItem(host::Dialog dialog, std::int32_t itemId) {
    const DialogState* state = LiveDialog(dialog);
    if (state == nullptr || !state->items.contains(itemId)) {
        return std::nullopt;
    }
    const ItemState* item = LiveItem(state->items.at(itemId));
    return RunWith(trackers_, 0, item->trackProc, suites_->item, &AdmItemAdapter::DefaultTrack,
                   item->handle);
}

// Expects a live item. Without a procedure the number is formatted in its units and precision. A
// procedure writes into a zeroed 256-byte buffer; the text runs to the first NUL, or the whole
// buffer if it has none. A failing procedure leaves the text as it was.
void DialogManager::ShowNumber(host::Item item) {
    const ItemState* state = LiveItem(item);
    std::string text;
    if (state->floatToTextProc == nullptr) {
        text = FormatValue(state->number, state->units, state->precision, state->unitEntry);
    } else {
        char buffer[kNumberTextBytes] = {};
        if (!state->floatToTextProc(item, state->number, buffer, sizeof buffer)) {
            return;
        }
        text.assign(buffer, std::find(buffer, buffer + sizeof buffer, 0));
    }
    if (ItemState* shown = LiveItem(item)) {
        shown->text = std::move(text);
    }
}

// A procedure gets a NUL-terminated copy, since the view need not be terminated. nullopt means the
// text did not read as a number.
std::optional<float> DialogManager::ReadNumber(host::Item item, std::string_view text) {
    const ItemState* state = LiveItem(item);
    if (state->textToFloatProc == nullptr) {
        return ParseValue(text, state->units, state->unitEntry);
    }
    const std::string terminated(text);
    float value = 0;
    if (!state->textToFloatProc(item, terminated.c_str(), &value)) {
        return std::nullopt;
    }
    return value;
}

// Gives the item only if the user could reach it: the dialog live, visible and not being
// destroyed, the item enabled, visible and not being destroyed. Otherwise nullptr.
DialogManager::ItemState* DialogManager::UserItem(host::Dialog dialog, std::int32_t itemId) {
    const DialogState* state = LiveDialog(dialog);
    if (state == nullptr || !state->visible || state->destroying) {
        return nullptr;
    }
    const auto found = state->items.find(itemId);
    ItemState* item = found != state->items.end() ? LiveItem(found->second) : nullptr;
    return item != nullptr && item->enabled && item->visible && !item->destroying ? item : nullptr;
}

// A number edit's text is read as a number, and the item is looked up again because a procedure
// may destroy it. Text that does not read leaves the item unchanged and sends nothing; otherwise
// the number is stored and the text rewritten from it.
bool DialogManager::UserSetText(host::Dialog dialog, std::int32_t itemId, std::string_view text) {
    ItemState* item = UserItem(dialog, itemId);
    if (item == nullptr) {
        return false;
    }
    const host::Item handle = item->handle;
    if (item->kind == host::ItemKind::kNumberEdit) {
        const std::optional<float> number = ReadNumber(handle, text);
        ItemState* read = LiveItem(handle);
        if (!number || read == nullptr) {
            return false;
        }
        read->number = *number;
        ShowNumber(handle);
    } else {
        item->text = text;
    }
    return NotifyItem(handle, host::kAdmUserChangedNotifier);
}

bool DialogManager::UserSetBoolean(host::Dialog dialog, std::int32_t itemId, bool value) {
    ItemState* item = UserItem(dialog, itemId);
    if (item == nullptr) {
        return false;
    }
    item->boolean = value;
    return NotifyItem(item->handle, host::kAdmUserChangedNotifier);
}

// Only kinds that show a number get their text rewritten.
bool DialogManager::UserSetNumber(host::Dialog dialog, std::int32_t itemId, float value) {
    ItemState* item = UserItem(dialog, itemId);
    if (item == nullptr) {
        return false;
    }
    const host::Item handle = item->handle;
    item->number = value;
    if (ShowsNumber(item->kind)) {
        ShowNumber(handle);
    }
    return NotifyItem(handle, host::kAdmUserChangedNotifier);
}

// Refused for an index outside the list, a separator or a disabled entry. The chosen entry becomes
// active and is notified itself, not its item.
bool DialogManager::UserSelectEntry(host::Dialog dialog, std::int32_t itemId, int index) {
    const ItemState* item = UserItem(dialog, itemId);
    ListState* list = item != nullptr ? LiveList(item->list) : nullptr;
    if (list == nullptr || index < 0 || static_cast<std::size_t>(index) >= list->entries.size()) {
        return false;
    }
    const host::Entry entry = list->entries[index];
    const EntryState* chosen = LiveEntry(entry);
    if (chosen->separator || !chosen->enabled) {
        return false;
    }
    list->active = entry;
    return NotifyEntry(entry, host::kAdmUserChangedNotifier);
}

// A press changes no state; it only sends the item user-changed.
bool DialogManager::UserPress(host::Dialog dialog, std::int32_t itemId) {
    const ItemState* item = UserItem(dialog, itemId);
    return item != nullptr && NotifyItem(item->handle, host::kAdmUserChangedNotifier);
}

}  // namespace standin
