/*
 * Declares one adapter class per dialog-related suite, each holding a reference to the shared
 * DialogManager and its own SuiteCalls, plus a DialogSuites struct that builds all ten over one
 * manager and core. FieldAdapter is a CRTP base: the dialog, item, list and entry adapters derive
 * from it with themselves as the parameter and supply a Find that maps a handle to the manager's
 * live record. Its Store and Load templates then read or write one field of that record, named by
 * a pointer to member. RecordField derives each template's handle and value types from that
 * pointer, so a setter's signature follows the field it touches.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "DialogManager.h"
#include "HostCore.h"
#include "SuiteCalls.h"
#include "SuiteForward.h"
#include "host/AdmSuites.h"

namespace standin {

// The handle and the type of a field of a dialog manager's record.
template <typename Field>
struct RecordField;

// Only a pointer to a data member matches this specialization. The primary template is declared
// but never defined, so any other Field makes the uses below fail to compile. For Value Record::*
// the handle type is taken from the record's own Handle alias, so every record type used here must
// declare one.
template <typename Record, typename Value>
struct RecordField<Value Record::*> {
    using Handle = typename Record::Handle;
    using Type = Value;
};

// The plain setters and getters of an adapter: a field of the live record
// that the adapter's Find reaches; violations name the suite function.
template <typename Adapter>
class FieldAdapter : public ActiveInstance<Adapter> {
public:
    // Function is a pointer used as a non-type template argument, so it must name an object with
    // static storage, such as a namespace-scope char array; a string literal cannot be passed
    // directly. Each pairing of field and function gets its own instantiation, and the derived
    // Find receives the name as a std::string_view.
    template <auto Field, const char* Function>
    void Store(typename RecordField<decltype(Field)>::Handle handle,
               typename RecordField<decltype(Field)>::Type value) {
        // When Find returns null the write is skipped, so a stale handle changes no record;
        // checking the handle is left entirely to Find.
        if (auto* record = static_cast<Adapter*>(this)->Find(handle, Function)) {
            record->*Field = value;
        }
    }
    template <auto Field, const char* Function>
    typename RecordField<decltype(Field)>::Type Load(
        typename RecordField<decltype(Field)>::Handle handle) {
        const auto* record = static_cast<Adapter*>(this)->Find(handle, Function);
        // A dead handle yields a value-initialized Type: 0 for an std::int32_t field, false for a
        // bool, an empty object for a class type. A caller cannot tell that result apart from a
        // stored zero.
        return record != nullptr ? record->*Field : typename RecordField<decltype(Field)>::Type{};
    }
};

// "ADM Basic Suite": string lists and alerts from the plug-in's resources.
class AdmBasicAdapter : public ActiveInstance<AdmBasicAdapter> {
public:
    AdmBasicAdapter(DialogManager& manager, HostCore& core);
    // Hands out the adapter's own SuiteCalls by const reference, so callers can inspect it but not
    // re-enter through it.
    const SuiteCalls& Calls() const { return calls_; }

    // The string is written into the caller's buffer of size bytes; the bool is the only result
    // this call returns.
    bool GetIndexString(host::PluginRef plugin, std::int32_t listId, std::int32_t index, char* text,
                        std::size_t size);
    void ErrorAlert(const char* text);
    void GetScreenDimensions(host::Rect* screen);
    host::Error ValueToString(float value, std::int32_t units, std::int32_t precision,
                              bool appendUnit, char* text, std::size_t size);

private:
    // These are references, so the manager and core must outlive the adapter; the same holds for
    // every adapter below that keeps them.
    DialogManager& manager_;
    HostCore& core_;
    SuiteCalls calls_;
};

// "ADM Dialog Suite".
class AdmDialogAdapter : public FieldAdapter<AdmDialogAdapter> {
public:
    using State = DialogManager::DialogState;

    AdmDialogAdapter(DialogManager& manager, HostCore& core);
    const SuiteCalls& Calls() const { return calls_; }
    // Returns the manager's live state for the dialog, or null. FieldAdapter's Store and Load call
    // it with the suite function's name and treat null as "touch nothing".
    State* Find(host::Dialog dialog, std::string_view function);

    host::Dialog Create(host::PluginRef plugin, const char* name, std::int32_t resourceId,
                        std::int32_t style, host::DialogInitProc init, void* userData,
                        std::int32_t options);
    // Modal and PopupModal take the same template arguments as Create, except that PopupModal has
    // no style. They return an std::int32_t result instead of a handle, and the private RunModal
    // receives these arguments packed into one DialogManager::DialogRequest.
    std::int32_t Modal(host::PluginRef plugin, const char* name, std::int32_t resourceId,
                       std::int32_t style, host::DialogInitProc init, void* userData,
                       std::int32_t options);
    std::int32_t PopupModal(host::PluginRef plugin, const char* name, std::int32_t resourceId,
                            host::DialogInitProc init, void* userData, std::int32_t options);
    void Destroy(host::Dialog dialog);
    void DefaultDraw(host::Dialog dialog, host::Drawer drawer);
    bool DefaultTrack(host::Dialog dialog, host::Tracker tracker);
    void DefaultNotify(host::Dialog dialog, host::AdmNotifier notifier);
    host::Item GetItem(host::Dialog dialog, std::int32_t itemId);
    void Move(host::Dialog dialog, std::int32_t h, std::int32_t v);
    void Size(host::Dialog dialog, std::int32_t width, std::int32_t height);
    void Show(host::Dialog dialog, bool show);
    void GetBoundsRect(host::Dialog dialog, host::Rect* bounds);
    std::int32_t DoModal(host::Dialog dialog);
    // EndModal carries both the ending item and a cancelled flag, so the int32 that DoModal
    // returns depends on what EndModal was given.
    void EndModal(host::Dialog dialog, std::int32_t itemId, bool cancelled);
    void Update(host::Dialog dialog);
    // SetMinWidth and SetMinHeight differ only in which int32 field of State they name, which is
    // why SetMinimum takes that field as a pointer to member.
    void SetMinWidth(host::Dialog dialog, std::int32_t width);
    void SetMinHeight(host::Dialog dialog, std::int32_t height);
    void GetLocalRect(host::Dialog dialog, host::Rect* local);

private:
    // Made from its template, run and destroyed.
    std::int32_t RunModal(std::string_view function, const DialogManager::DialogRequest& request);
    // The minimum of one side; the dialog grows to it.
    void SetMinimum(std::string_view function, host::Dialog dialog, std::int32_t State::*minimum,
                    std::int32_t size);

    // Unlike the basic and icon adapters, this one keeps no HostCore reference; the core is used
    // only while it is being constructed.
    DialogManager& manager_;
    SuiteCalls calls_;
};

// "ADM Dialog Group Suite".
class AdmDialogGroupAdapter : public ActiveInstance<AdmDialogGroupAdapter> {
public:
    AdmDialogGroupAdapter(DialogManager& manager, HostCore& core);
    const SuiteCalls& Calls() const { return calls_; }

    // Both group calls report failure through host::Error; the group name is copied into a buffer
    // of size bytes and the dock code is written through dockCode.
    host::Error GetDialogGroupInfo(host::Dialog dialog, char* groupName, std::size_t size,
                                   std::int32_t* dockCode);
    host::Error SetDialogGroupInfo(host::Dialog dialog, const char* groupName,
                                   std::int32_t dockCode);

private:
    DialogManager& manager_;
    SuiteCalls calls_;
};

// "ADM Item Suite".
class AdmItemAdapter : public FieldAdapter<AdmItemAdapter> {
public:
    using State = DialogManager::ItemState;

    AdmItemAdapter(DialogManager& manager, HostCore& core);
    const SuiteCalls& Calls() const { return calls_; }
    // Same contract as the dialog adapter's Find, but over the manager's item records.
    State* Find(host::Item item, std::string_view function);

    // bounds points at a rectangle the caller owns; init and userData are the plug-in's callback
    // and its context for the new item.
    host::Item Create(host::Dialog dialog, std::int32_t itemId, host::ItemKind kind,
                      const host::Rect* bounds, host::ItemInitProc init, void* userData);
    void Destroy(host::Item item);
    void DefaultDraw(host::Item item, host::Drawer drawer);
    bool DefaultTrack(host::Item item, host::Tracker tracker);
    void DefaultNotify(host::Item item, host::AdmNotifier notifier);
    // The two conversions report success as a bool; DefaultFloatToText writes into a buffer of
    // size bytes.
    bool DefaultTextToFloat(host::Item item, const char* text, float* value);
    bool DefaultFloatToText(host::Item item, float value, char* text, std::size_t size);
    void SetText(host::Item item, const char* text);
    void GetText(host::Item item, char* text, std::size_t size);
    void SetFloatValue(host::Item item, float value);
    void Notify(host::Item item, const char* notifierType);
    void SetFont(host::Item item, std::int32_t font);
    void SetPrecision(host::Item item, std::int32_t precision);
    void SetUnits(host::Item item, std::int32_t units);
    void SetUnitEntry(host::Item item, bool unitEntry);
    void SetTipString(host::Item item, const char* tip);
    void SetPictureID(host::Item item, std::int32_t iconId);
    void Invalidate(host::Item item);
    std::int32_t GetIntegerValue(host::Item item);
    void SetIntegerValue(host::Item item, std::int32_t value);
    void GetBoundsRect(host::Item item, host::Rect* bounds);
    void Move(host::Item item, std::int32_t h, std::int32_t v);
    void Size(host::Item item, std::int32_t width, std::int32_t height);

private:
    // Stores a setting of how the item shows its value, and shows it so.
    template <auto Field>
    void SetShown(std::string_view function, host::Item item,
                  typename RecordField<decltype(Field)>::Type value);

    // The item, list and entry adapters hold only the manager beyond their SuiteCalls.
    DialogManager& manager_;
    SuiteCalls calls_;
};

// "ADM List Suite".
class AdmListAdapter : public FieldAdapter<AdmListAdapter> {
public:
    using State = DialogManager::ListState;

    AdmListAdapter(DialogManager& manager, HostCore& core);
    const SuiteCalls& Calls() const { return calls_; }
    // Same contract as the other Find methods, over list records.
    State* Find(host::List list, std::string_view function);

    std::int32_t NumberOfEntries(host::List list);
    void RemoveEntry(host::List list, std::int32_t index);
    // InsertEntry and IndexEntry return an Entry handle, which the entry adapter's Find resolves
    // back to its record.
    host::Entry InsertEntry(host::List list, std::int32_t index);
    host::Entry GetActiveEntry(host::List list);
    host::Entry IndexEntry(host::List list, std::int32_t index);
    host::Error LoadMenu(host::List list, host::PluginRef plugin, std::int32_t menuId);
    host::Entry FindEntry(host::List list, std::int32_t id);
    void SetEntryHeight(host::List list, std::int32_t height);

private:
    // Records an index outside [0, count) (or [0, count] when the end is
    // allowed) as a bad argument; true when it is inside.
    bool CheckIndex(std::string_view function, std::int32_t index, std::size_t count);

    DialogManager& manager_;
    SuiteCalls calls_;
};

// "ADM Entry Suite".
class AdmEntryAdapter : public FieldAdapter<AdmEntryAdapter> {
public:
    using State = DialogManager::EntryState;

    AdmEntryAdapter(DialogManager& manager, HostCore& core);
    const SuiteCalls& Calls() const { return calls_; }
    // Same contract as the other Find methods, over entry records; GetIndex reports the entry's
    // position as an std::int32_t.
    State* Find(host::Entry entry, std::string_view function);

    void SetText(host::Entry entry, const char* text);
    void Select(host::Entry entry, bool select);
    std::int32_t GetIndex(host::Entry entry);
    void GetLocalRect(host::Entry entry, host::Rect* local);
    void DefaultNotify(host::Entry entry, host::AdmNotifier notifier);

private:
    DialogManager& manager_;
    SuiteCalls calls_;
};

// "ADM Notifier Suite".
class AdmNotifierAdapter : public ActiveInstance<AdmNotifierAdapter> {
public:
    AdmNotifierAdapter(DialogManager& manager, HostCore& core);
    const SuiteCalls& Calls() const { return calls_; }

    // The notifier's type name is copied into the caller's buffer of size bytes.
    void GetNotifierType(host::AdmNotifier notifier, char* type, std::size_t size);

private:
    DialogManager& manager_;
    SuiteCalls calls_;
};

// "ADM Icon Suite".
class AdmIconAdapter : public ActiveInstance<AdmIconAdapter> {
public:
    AdmIconAdapter(DialogManager& manager, HostCore& core);
    const SuiteCalls& Calls() const { return calls_; }

    host::Icon GetFromResource(host::PluginRef plugin, const char* name, std::int32_t iconId,
                               std::int32_t iconIndex);
    // GetType answers a plain std::int32_t, so it has no separate error result.
    std::int32_t GetType(host::Icon icon);

private:
    DialogManager& manager_;
    HostCore& core_;
    SuiteCalls calls_;
};

// "ADM Drawer Suite": each call becomes a line of the drawer's display list.
class AdmDrawerAdapter : public ActiveInstance<AdmDrawerAdapter> {
public:
    AdmDrawerAdapter(DialogManager& manager, HostCore& core);
    const SuiteCalls& Calls() const { return calls_; }

    void SetColor(host::Drawer drawer, std::int32_t color);
    void SetFont(host::Drawer drawer, std::int32_t font);
    // FillRect and DrawTextInRect take caller pointers; each drawing call builds its line before
    // Record decides whether to keep it.
    void FillRect(host::Drawer drawer, const host::Rect* rect);
    void DrawTextInRect(host::Drawer drawer, const host::Rect* rect, const char* text);
    void DrawLine(host::Drawer drawer, host::Point from, host::Point to);
    void DrawIcon(host::Drawer drawer, host::Icon icon, host::Point at);

private:
    // Appends the line to the drawer's list when the arguments are there
    // and the drawer is live.
    void Record(std::string_view function, host::Drawer drawer, bool argumentsPresent,
                const std::string& line);

    DialogManager& manager_;
    SuiteCalls calls_;
};

// "ADM Tracker Suite".
class AdmTrackerAdapter : public ActiveInstance<AdmTrackerAdapter> {
public:
    AdmTrackerAdapter(DialogManager& manager, HostCore& core);
    const SuiteCalls& Calls() const { return calls_; }

    // Returns only a bool, so a dead tracker cannot be told apart from an unset modifier.
    bool TestModifier(host::Tracker tracker, std::int32_t modifier);

private:
    DialogManager& manager_;
    SuiteCalls calls_;
};

// The adapters of one dialog manager, each serving its suite.
struct DialogSuites {
    // Members are built in declaration order, which this list follows. No adapter here takes
    // another adapter, so that order carries no dependency. Every adapter binds to manager and
    // core, so both must outlive the DialogSuites.
    DialogSuites(DialogManager& manager, HostCore& core)
        : basic(manager, core),
          dialog(manager, core),
          group(manager, core),
          item(manager, core),
          list(manager, core),
          entry(manager, core),
          notifier(manager, core),
          icon(manager, core),
          drawer(manager, core),
          tracker(manager, core) {}

    AdmBasicAdapter basic;
    AdmDialogAdapter dialog;
    AdmDialogGroupAdapter group;
    AdmItemAdapter item;
    AdmListAdapter list;
    AdmEntryAdapter entry;
    AdmNotifierAdapter notifier;
    AdmIconAdapter icon;
    AdmDrawerAdapter drawer;
    AdmTrackerAdapter tracker;
};

}  // namespace standin
