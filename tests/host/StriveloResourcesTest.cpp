// The plug-in's own resources as the host reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "DialogScene.h"
#include "PlatformRecorder.h"

namespace {

using dialogtest::DialogScene;

const M7LResourceModule& Resources() {
    return *StriveloResourceModule();
}

// Strict comparisons make the rectangles half-open, so two items that only share an edge do not
// overlap; for example, a.right == b.left == 10 gives 10 < 10, which is false.
bool Overlap(const host::Rect& a, const host::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Every template becomes a dialog with each of its items, of its kind, text
// and state, inside the dialog and clear of the others, and nothing the host
// refuses (an unknown picture, units or precision).
TEST(StriveloResources, EveryTemplateLoadsWithItsItems) {
    // Without this, an empty module would let the loop below pass without checking anything.
    ASSERT_GT(Resources().dialogCount, 0u);
    for (std::size_t t = 0; t < Resources().dialogCount; ++t) {
        const M7LDialogTemplate& resource = Resources().dialogs[t];
        SCOPED_TRACE(resource.id);
        // A fresh scene for each template means ExpectCleanEnd judges this dialog's own creation
        // and teardown, with nothing left over from an earlier one.
        DialogScene scene;
        // The template id is narrowed to int32 because that is the type the scene opens dialogs
        // by.
        const host::Dialog dialog =
            scene.Floating(static_cast<std::int32_t>(resource.id), resource.name);
        ASSERT_TRUE(dialog);
        const standin::DialogSnapshot view = scene.dialogs.View(dialog);
        EXPECT_NE(view.title, "");
        // Each template id is looked up with at() below, and the snapshot is keyed by id, so equal
        // sizes mean the dialog holds exactly the template's items. Duplicate template ids would
        // make the sizes differ.
        ASSERT_EQ(view.items.size(), resource.itemCount);
        for (std::size_t i = 0; i < resource.itemCount; ++i) {
            const M7LDialogItemTemplate& item = resource.items[i];
            SCOPED_TRACE(item.id);
            // at() throws when the dialog lacks this id, and googletest reports the throw as a
            // failure of the test.
            const standin::ItemSnapshot& seen = view.items.at(item.id);
            // The host's kind and the template's kind are different enum types, so both are
            // compared as int.
            EXPECT_EQ(static_cast<int>(seen.kind), static_cast<int>(item.kind));
            // Number edits are left out of the text comparison; only the other kinds must show the
            // template's text unchanged.
            if (seen.kind != host::ItemKind::kNumberEdit) {
                EXPECT_EQ(seen.text, item.text);
            }
            // Each flag bit turns its state off; for example, flags == kM7LItemHidden gives
            // enabled true and visible false.
            EXPECT_EQ(seen.enabled, (item.flags & kM7LItemDisabled) == 0);
            EXPECT_EQ(seen.visible, (item.flags & kM7LItemHidden) == 0);
            EXPECT_EQ(seen.picture, item.picture);
            // These four checks keep each item inside the template's own area, from 0 to width and
            // from 0 to height.
            EXPECT_GE(seen.bounds.left, 0);
            EXPECT_GE(seen.bounds.top, 0);
            EXPECT_LE(seen.bounds.right, resource.width);
            EXPECT_LE(seen.bounds.bottom, resource.height);
            // An item with zero width or height fails here, even when it fits inside the dialog.
            EXPECT_LT(seen.bounds.left, seen.bounds.right);
            EXPECT_LT(seen.bounds.top, seen.bounds.bottom);
            // The item skips itself by id; every other item must be clear of it, though sharing an
            // edge is allowed.
            for (const auto& [id, other] : view.items) {
                EXPECT_TRUE(id == item.id || !Overlap(seen.bounds, other.bounds)) << id;
            }
        }
        // The dialog is destroyed first so that the end check sees nothing still open.
        scene.dialog_->Destroy(dialog);
        scene.ExpectCleanEnd();
    }
}

// One row of the table below: the host's view of one item in one dialog.
struct Expected {
    std::int32_t dialog;
    std::int32_t item;
    host::ItemKind kind;
    // The table gives precision, units and unit entry for every row, not just number edits. Static
    // texts 24 and 25 of dialog 16000 carry them too, and rows of other kinds expect 0, kNone and
    // false.
    std::int32_t precision;
    std::int32_t units;
    // Whether the item takes units typed with the number, as the host reports it.
    bool unitEntry;
    bool enabled;
    bool visible;
};

// The items the palettes and dialogs work with, as they expect them.
TEST(StriveloResources, ItemsAsThePalettesUseThem) {
    using K = host::ItemKind;
    constexpr std::int32_t kPt = host::kUnitsPoints;
    constexpr std::int32_t kNone = host::kUnitsNone;
    const Expected expected[] = {
        {16000, -5, K::kSideMenu, 0, kNone, false, true, true},
        {16000, 6, K::kStaticText, 0, kNone, false, false, true},
        {16000, 12, K::kPopup, 0, kNone, false, true, true},
        {16000, 13, K::kPictureButton, 0, kNone, false, true, true},
        {16000, 14, K::kTextEdit, 0, kNone, false, true, true},
        {16000, 15, K::kPicture, 0, kNone, false, true, false},
        {16000, 16, K::kNumberEdit, 4, kPt, true, true, true},
        {16000, 17, K::kPicture, 0, kNone, false, true, false},
        {16000, 18, K::kNumberEdit, 2, host::kUnitsPercent, false, true, true},
        {16000, 19, K::kPicture, 0, kNone, false, true, false},
        {16000, 20, K::kNumberEdit, 3, kPt, true, true, true},
        {16000, 21, K::kPicture, 0, kNone, false, true, false},
        {16000, 22, K::kNumberEdit, 3, kNone, false, false, true},
        {16000, 23, K::kPicture, 0, kNone, false, true, false},
        {16000, 24, K::kStaticText, 3, kPt, true, true, false},
        {16000, 25, K::kStaticText, 3, kPt, true, true, false},
        {16000, 27, K::kPictureToggle, 0, kNone, false, true, true},
        {16000, 28, K::kPictureToggle, 0, kNone, false, true, true},
        {16000, 29, K::kPictureToggle, 0, kNone, false, true, true},
        {16000, 30, K::kNumberEdit, 1, kNone, false, false, true},
        {16000, 33, K::kPictureToggle, 0, kNone, false, true, true},
        {16000, 34, K::kPictureToggle, 0, kNone, false, true, true},
        {16100, 1, K::kButton, 0, kNone, false, true, true},
        {16101, 1, K::kButton, 0, kNone, false, true, true},
        {16101, 4, K::kCheckBox, 0, kNone, false, true, true},
        {16102, 1, K::kButton, 0, kNone, false, true, true},
        {16102, 4, K::kCheckBox, 0, kNone, false, true, true},
        {16104, 1, K::kButton, 0, kNone, false, true, true},
        {16104, 4, K::kStaticText, 0, kNone, false, true, true},
        {16300, 1, K::kButton, 0, kNone, false, true, true},
        {16300, 2, K::kPopup, 0, kNone, false, true, true},
        {16300, 3, K::kPopup, 0, kNone, false, true, true},
        {16300, 4, K::kListBox, 0, kNone, false, true, true},
        {16300, 5, K::kButton, 0, kNone, false, true, true},
        {17005, 1, K::kButton, 0, kNone, false, true, true},
        {17005, 16, K::kPicture, 0, kNone, false, true, true},
        {26000, -5, K::kSideMenu, 0, kNone, false, true, true},
        {26000, 1, K::kListBox, 0, kNone, false, true, true},
        {26000, 2, K::kPictureButton, 0, kNone, false, true, true},
        {26000, 3, K::kPictureButton, 0, kNone, false, true, true},
        {26000, 4, K::kPictureButton, 0, kNone, false, true, true},
        {26000, 5, K::kPictureButton, 0, kNone, false, true, true},
        {26000, 6, K::kPicture, 0, kNone, false, true, true},
        {26000, 7, K::kStaticText, 0, kNone, false, true, true},
        {26000, 8, K::kStaticText, 0, kNone, false, true, true},
        {26000, 9, K::kPicture, 0, kNone, false, true, true},
        {26100, 1, K::kButton, 0, kNone, false, true, true},
        {26100, 2, K::kButton, 0, kNone, false, true, true},
        {26100, 4, K::kTextEdit, 0, kNone, false, true, true},
        {26100, 5, K::kButton, 0, kNone, false, true, true},
        {26100, 6, K::kButton, 0, kNone, false, true, true},
        {26100, 7, K::kButton, 0, kNone, false, true, true},
        {26100, 9, K::kStaticText, 0, kNone, false, true, true},
        {26100, 11, K::kStaticText, 0, kNone, false, true, true},
        {26100, 13, K::kCheckBox, 0, kNone, false, true, true},
        {26100, 14, K::kCheckBox, 0, kNone, false, true, true},
        {26100, 16, K::kNumberEdit, 0, kNone, false, true, true},
        {26100, 17, K::kCheckBox, 0, kNone, false, true, true},
        {26100, 18, K::kTextEdit, 0, kNone, false, true, true},
        {26100, 19, K::kCheckBox, 0, kNone, false, true, true},
        {26100, 20, K::kPopup, 0, kNone, false, true, true},
        {26100, 21, K::kCheckBox, 0, kNone, false, true, true},
        {26100, 23, K::kNumberEdit, 4, kPt, false, true, true},
        {26100, 24, K::kCheckBox, 0, kNone, false, true, true},
        {26100, 25, K::kCheckBox, 0, kNone, false, true, true},
        {26100, 26, K::kNumberEdit, 2, host::kUnitsPercent, false, true, true},
        {26100, 29, K::kNumberEdit, 2, host::kUnitsPercent, false, true, true},
        {26100, 31, K::kCheckBox, 0, kNone, false, true, true},
        {26100, 32, K::kNumberEdit, 3, kPt, false, true, true},
        {26100, 34, K::kNumberEdit, 3, kPt, false, true, true},
        {26100, 35, K::kCheckBox, 0, kNone, false, true, true},
        {26100, 36, K::kNumberEdit, 3, kNone, false, true, true},
        {26100, 38, K::kNumberEdit, 3, kNone, false, true, true},
        {26100, 39, K::kCheckBox, 0, kNone, false, true, true},
        {26100, 41, K::kNumberEdit, 5, kPt, false, true, true},
        {26100, 42, K::kCheckBox, 0, kNone, false, true, true},
        {26100, 43, K::kCheckBox, 0, kNone, false, true, true},
        {26100, 44, K::kCheckBox, 0, kNone, false, true, true},
        {26100, 45, K::kCheckBox, 0, kNone, false, true, true},
        {26100, 46, K::kCheckBox, 0, kNone, false, true, true},
        {26300, 1, K::kButton, 0, kNone, false, true, true},
        {26300, 2, K::kStaticText, 0, kNone, false, true, true},
        {26300, 3, K::kStaticText, 0, kNone, false, true, true},
        {26300, 4, K::kStaticText, 0, kNone, false, true, true},
        {26301, 1, K::kButton, 0, kNone, false, true, true},
        {26301, 2, K::kButton, 0, kNone, false, true, true},
        {26301, 3, K::kNumberEdit, 4, kPt, false, true, true},
        {26400, 1, K::kButton, 0, kNone, false, true, true},
        {26400, 2, K::kButton, 0, kNone, false, true, true},
        {26400, 4, K::kPopup, 0, kNone, false, true, true},
        {26400, 6, K::kPopup, 0, kNone, false, true, true},
        {26400, 8, K::kTextEdit, 0, kNone, false, true, true},
        {26400, 9, K::kCheckBox, 0, kNone, false, true, true},
        {26400, 10, K::kTextEdit, 0, kNone, false, true, true},
        {26400, 11, K::kCheckBox, 0, kNone, false, true, true},
    };
    // One scene serves every row. Each row opens its dialog afresh and destroys it, so the clean
    // end is checked once, after the whole table.
    DialogScene scene;
    for (const Expected& e : expected) {
        SCOPED_TRACE(testing::Message() << e.dialog << "/" << e.item);
        // Only the id is passed here, unlike the name that the loop over templates also passes.
        const host::Dialog dialog = scene.Floating(e.dialog);
        ASSERT_TRUE(dialog);
        // This takes a copy of the item's snapshot; at() throws if the dialog has no such item.
        const standin::ItemSnapshot item = scene.dialogs.View(dialog).items.at(e.item);
        EXPECT_EQ(item.kind, e.kind);
        EXPECT_EQ(item.precision, e.precision);
        EXPECT_EQ(item.units, e.units);
        EXPECT_EQ(item.unitEntry, e.unitEntry);
        EXPECT_EQ(item.enabled, e.enabled);
        EXPECT_EQ(item.visible, e.visible);
        scene.dialog_->Destroy(dialog);
    }
    scene.ExpectCleanEnd();
}

// A menu loads into a list with its entries in order, entry i with id
// i + 1, separators where the palettes expect them.
TEST(StriveloResources, MenusLoadWithTheirEntries) {
    // One menu resource, its number of entries and which entry ids are separators.
    struct Case {
        std::int32_t menu;
        std::size_t count;
        std::vector<std::int32_t> separators;  // their ids
    };
    // For example, 16001 must load 10 entries with ids 1 to 10, where 3, 5 and 9 are separators
    // with empty text and the other seven have text.
    const Case cases[] = {
        {16001, 10, {3, 5, 9}},    {16002, 28, {19, 27}}, {26001, 4, {2}},
        {26002, 29, {19, 26, 28}}, {26003, 3, {}},        {26004, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        DialogScene scene;
        // Every menu goes into the same item, 12 of dialog 16000, which the table above expects to
        // be a popup. A menu is loaded through an item's list, so some dialog has to be open.
        const host::Dialog dialog = scene.Floating(16000);
        const host::Item popup = scene.ItemOf(dialog, 12);
        // The plug-in handle tells the host which module's resources to read the menu from.
        ASSERT_EQ(scene.list_->LoadMenu(scene.item_->GetList(popup), scene.plugin, c.menu),
                  host::kNoError);
        // The snapshot is taken after loading so that its entries are the ones the menu put into
        // the list, in order.
        const standin::ItemSnapshot view = scene.dialogs.View(dialog).items.at(12);
        ASSERT_EQ(view.entries.size(), c.count);
        for (std::size_t i = 0; i < c.count; ++i) {
            const standin::EntrySnapshot& entry = view.entries[i];
            EXPECT_EQ(entry.id, static_cast<std::int32_t>(i) + 1);
            // A linear search of the separator ids is enough for lists this short.
            const bool separator = std::ranges::find(c.separators, entry.id) != c.separators.end();
            EXPECT_EQ(entry.separator, separator) << entry.id;
            // Together with the check above, an entry has empty text exactly when it is a
            // separator, so a separator with text fails, and so does an entry whose text is
            // missing.
            EXPECT_EQ(entry.text.empty(), separator) << entry.id;
        }
        scene.dialog_->Destroy(dialog);
        scene.ExpectCleanEnd();
    }
}

// Every entry of a string list, from its first index to its last, and none
// around them.
TEST(StriveloResources, StringListsHaveEveryEntry) {
    struct Case {
        std::int32_t list;
        std::int32_t first;
        std::int32_t last;
    };
    // For example, 26020 runs from 2 to 5: index 1 and index 6 must fail, and 2 to 5 must succeed.
    const Case cases[] = {{16000, 1, 2}, {16010, 1, 4}, {16020, 1, 6}, {26000, 1, 4},
                          {26010, 1, 9}, {26020, 2, 5}, {26030, 1, 2}, {26900, 1, 1}};
    DialogScene scene;
    for (const Case& c : cases) {
        // Indexes run from 1 to one past the last. That probes just past each list's end, and just
        // before its start only where first is above 1; index 0 is never asked for.
        for (std::int32_t index = 1; index <= c.last + 1; ++index) {
            const bool there = index >= c.first && index <= c.last;
            // The buffer is zeroed so that a failed lookup, which must leave it untouched, still
            // reads as empty text.
            char text[256] = {};
            EXPECT_EQ(scene.basic_->GetIndexString(scene.plugin, c.list, index, text, sizeof text),
                      there)
                << c.list << "/" << index;
            // A successful lookup must also write some text; an empty entry counts as missing.
            EXPECT_EQ(text[0] != 0, there) << c.list << "/" << index;
        }
    }
    scene.ExpectCleanEnd();
}

// The misspellings of the texts the resources were written from stay out.
TEST(StriveloResources, TextsWithoutKnownMisspellings) {
    // Each of these is searched for as a case-sensitive substring of every text.
    const std::string_view misspellings[] = {"künnen", "kännen", "benätigt", "insbeondere",
                                             "häher",  "gräßer", "läschen",  "Boundig"};
    // These views point straight into the module's texts, with nothing copied.
    std::vector<std::string_view> texts;
    // The texts gathered are the string table, each dialog's title and item texts, and each menu
    // entry's text.
    for (std::size_t i = 0; i < Resources().stringCount; ++i) {
        texts.push_back(Resources().strings[i].text);
    }
    for (std::size_t t = 0; t < Resources().dialogCount; ++t) {
        const M7LDialogTemplate& dialog = Resources().dialogs[t];
        texts.push_back(dialog.title);
        for (std::size_t i = 0; i < dialog.itemCount; ++i) {
            texts.push_back(dialog.items[i].text);
        }
    }
    for (std::size_t m = 0; m < Resources().menuCount; ++m) {
        const M7LResourceMenu& menu = Resources().menus[m];
        for (std::size_t i = 0; i < menu.entryCount; ++i) {
            texts.push_back(menu.entries[i].text);
        }
    }
    for (const std::string_view text : texts) {
        for (const std::string_view misspelling : misspellings) {
            // The whole text is printed with a failure so that the offending resource can be
            // found.
            EXPECT_EQ(text.find(misspelling), std::string_view::npos) << text;
        }
    }
}

// The tools' cursors are resources; another id is refused.
TEST(StriveloResources, TheToolsCursors) {
    DialogScene scene;
    // The recorder reports its violations to the scene's core, which is why ExpectOneViolation
    // below can see the refusal.
    standin::PlatformRecorder platform(scene.core.GetViolations());
    // The module is registered before any cursor is set from it.
    platform.SetModule(&Resources());
    platform.SetCursor(&Resources(), 16001);
    platform.SetCursor(&Resources(), 16002);
    platform.SetCursor(&Resources(), 16003);
    // The refused id 16003 is left out of what the recorder keeps, so only the two accepted
    // cursors are listed, in the order they were set.
    EXPECT_EQ(platform.Cursors(), (std::vector<std::int32_t>{16001, 16002}));
    // The refusal must show up as exactly one bad-argument violation under this label, not as a
    // failure of the recorder.
    scene.ExpectOneViolation(standin::ViolationKind::kBadArgument, "platform SetCursor");
    scene.ExpectCleanEnd();
}

}  // namespace
