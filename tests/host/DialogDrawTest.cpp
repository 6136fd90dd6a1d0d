/*
 * Tests how dialogs draw: owner-drawn list box entries, the host's own drawing of entries, when a
 * requested redraw is carried out, and what a drawer refuses. Each test builds a DrawScene, which
 * shows the kinds dialog and records itself in gScene so that the plain-function draw procedures
 * can reach the suites. Rows live in the test's own array and are attached as entry user data, so
 * they must outlive every draw. Drawings are compared as display lists of text commands; RowDrawn
 * builds the list that DrawRow is expected to leave for one row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogScene.h"

namespace {

using dialogtest::DialogScene;
using standin::DisplayList;

// Entry height set on every owner-drawn list here. RowDrawn derives the fill height and the
// underline's row (17 - 1 = 16) from it.
constexpr std::int32_t kEntryHeight = 17;

// Set by each scene's constructor to the most recently built scene. The draw procedures are plain
// functions and reach the suites only through it.
DialogScene* gScene = nullptr;
// The drawer last handed to a draw procedure, kept so that a test can use it after the draw has
// ended.
host::Drawer gKeptDrawer;

// A row of an owner-drawn list, as the entry's user data.
struct Row {
    const char* name;
    // Read at draw time, so changing it and then asking for an update changes the background of
    // the next drawing.
    bool selected;
};

// Draws a row as the plug-in's lists do: its background, its name, a line
// under it and an icon at its right.
void DrawRow(host::Entry entry, host::Drawer drawer) {
    // Reads the Row at each draw, so a drawing shows the row as it is when the host runs the
    // procedure, not as it was when the redraw was asked for.
    const host::AdmDrawerSuite& draw = *gScene->drawer_;
    const auto* row = static_cast<const Row*>(gScene->entry_->GetUserData(entry));
    host::Rect rect{};
    // The local rect is the entry's own space, starting at (0, 0). With kEntryHeight 17 its bottom
    // is 17, so the line below runs along y = 16.
    gScene->entry_->GetLocalRect(entry, &rect);
    draw.SetColor(drawer, row->selected ? host::kColorHighlight : host::kColorBackground);
    draw.FillRect(drawer, &rect);
    draw.SetColor(drawer, host::kColorForeground);
    draw.SetFont(drawer, host::kFontDialog);
    // Fixed text box, matching the "text 5 2 70 15" command in RowDrawn.
    const host::Rect name{5, 2, 70, 15};
    draw.DrawTextInRect(drawer, &name, row->name);
    draw.DrawLine(drawer, {0, rect.bottom - 1}, {rect.right, rect.bottom - 1});
    // The icon is placed 25 units left of the entry's right edge, 2 down.
    draw.DrawIcon(drawer,
                  gScene->icon_->GetFromResource(gScene->plugin, "Status", dialogtest::kIcon, 1),
                  {rect.right - 25, 2});
    // Kept only for the staleness test.
    gKeptDrawer = drawer;
}

struct DrawScene : DialogScene {
    DrawScene() : DialogScene(&dialogtest::TestModule()) {
        gScene = this;
        dialog = Shown(dialogtest::kKindsDialog, "Kinds");
        list = item_->GetList(ItemOf(dialog, dialogtest::kListBoxItem));
    }
    // Rows are inserted at position i, so in an empty list they keep array order. Each id is the
    // row's index, and the user data points into the caller's array.
    void AddRows(Row* rows, int count) {
        for (int i = 0; i < count; ++i) {
            const host::Entry entry = list_->InsertEntry(list, i);
            entry_->SetID(entry, i);
            entry_->SetText(entry, rows[i].name);
            entry_->SetUserData(entry, &rows[i]);
        }
    }
    standin::ItemSnapshot ListBox() {
        // at throws if the snapshot has no list box item. Taking a view is what carries out a
        // pending redraw, as the redraw test counts.
        return dialogs.View(dialog).items.at(dialogtest::kListBoxItem);
    }
    void End() {
        // The dialog is destroyed before the clean-end check.
        dialog_->Destroy(dialog);
        ExpectCleanEnd();
    }
    host::Dialog dialog;
    host::List list;
};

// Builds what DrawRow leaves for one row: a fill over (0, 0, width, 17), the text box, a line at
// 16 across the full width, and the icon 25 from the right edge. Only the background colour varies
// between rows.
DisplayList RowDrawn(const char* name, std::int32_t background) {
    const std::string width = std::to_string(dialogtest::kListBoxWidth);
    return {"color " + std::to_string(background),
            "fill 0 0 " + width + " " + std::to_string(kEntryHeight),
            "color 0",
            "font 1",
            std::string("text 5 2 70 15 ") + name,
            "line 0 16 " + width + " 16",
            "icon 300 " + std::to_string(dialogtest::kListBoxWidth - 25) + " 2"};
}

// Each entry of a list box draws through the entry draw procedure into a
// display list of its own, in its own space: (0, 0, list width, entry
// height).
TEST(DialogDrawing, OwnerDrawnEntries) {
    DrawScene scene;
    Row rows[] = {{"OCRB", true}, {"Helvetica", false}};
    scene.AddRows(rows, 2);
    scene.list_->SetEntryHeight(scene.list, kEntryHeight);
    scene.list_->SetEntryDrawProc(scene.list, &DrawRow);
    // Draw returns true for a shown dialog, and each entry is drawn through DrawRow into its own
    // list.
    EXPECT_TRUE(scene.dialogs.Draw(scene.dialog));
    const standin::ItemSnapshot view = scene.ListBox();
    ASSERT_EQ(view.entries.size(), 2u);
    EXPECT_EQ(view.entries[0].drawn, RowDrawn("OCRB", host::kColorHighlight));
    EXPECT_EQ(view.entries[1].drawn, RowDrawn("Helvetica", host::kColorBackground));
    EXPECT_EQ(view.defaults.draw, 1);

    // Changing the rows alone draws nothing. Update makes the host draw entry 1 with its new
    // background.
    rows[0].selected = false;
    rows[1].selected = true;
    scene.dialog_->Update(scene.dialog);
    EXPECT_EQ(scene.ListBox().entries[1].drawn, RowDrawn("Helvetica", host::kColorHighlight));
    scene.End();
}

int gRowsDrawn = 0;

void DrawCountedRow(host::Entry entry, host::Drawer drawer) {
    ++gRowsDrawn;
    DrawRow(entry, drawer);
}

// A redraw that the plug-in asks for is drawn when the dialog is next
// looked at or hidden, once however often it was asked: a look shows what
// the procedures draw then, a hidden dialog what it showed when hidden.
TEST(DialogDrawing, DrawsARedrawWhenTheDialogIsLookedAtOrHidden) {
    struct Case {
        const char* what;
        // Hides the dialog in one of the two ways, after a redraw has been asked for.
        std::function<void(DrawScene&)> hide;
    };
    const Case cases[] = {
        {"hidden by the plug-in", [](DrawScene& s) { s.dialog_->Show(s.dialog, false); }},
        {"closed by the user", [](DrawScene& s) { EXPECT_TRUE(s.dialogs.UserClose(s.dialog)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawScene scene;
        Row rows[] = {{"OCRB", false}, {"Helvetica", false}};
        scene.AddRows(rows, 2);
        scene.list_->SetEntryHeight(scene.list, kEntryHeight);
        scene.list_->SetEntryDrawProc(scene.list, &DrawCountedRow);
        // Reset after setup so that only draws from here on are counted.
        gRowsDrawn = 0;
        for (Row& row : rows) {  // the user goes down the list
            row.selected = true;
            // Each Update only asks for a redraw. None runs before the view, so the count is still
            // 0 after both steps.
            scene.dialog_->Update(scene.dialog);
            row.selected = false;
        }
        rows[1].selected = true;
        EXPECT_EQ(gRowsDrawn, 0);
        // The first look runs the one pending redraw. Both rows are drawn once each, with row 1
        // selected as it was set after the last Update.
        standin::ItemSnapshot view = scene.ListBox();
        EXPECT_EQ(gRowsDrawn, 2);
        EXPECT_EQ(view.entries[0].drawn, RowDrawn("OCRB", host::kColorBackground));
        EXPECT_EQ(view.entries[1].drawn, RowDrawn("Helvetica", host::kColorHighlight));
        // A second look, with nothing asked for, draws nothing more.
        scene.ListBox();
        EXPECT_EQ(gRowsDrawn, 2);

        rows[0].selected = true;
        scene.dialog_->Update(scene.dialog);
        // Hiding carries out the pending redraw while row 0 is still selected, adding two draws
        // for 4 in all. Deselecting afterwards does not show, because the hidden dialog keeps what
        // it showed.
        c.hide(scene);
        rows[0].selected = false;
        view = scene.ListBox();
        EXPECT_EQ(gRowsDrawn, 4);
        EXPECT_EQ(view.entries[0].drawn, RowDrawn("OCRB", host::kColorHighlight));
        scene.End();
    }
}

// Without an entry draw procedure the host draws an entry's text; only list
// boxes draw their entries, and only what is shown is drawn.
TEST(DialogDrawing, WhatTheHostDraws) {
    DrawScene scene;
    Row rows[] = {{"Eins", false}};
    scene.AddRows(rows, 1);
    const host::List popup =
        scene.item_->GetList(scene.ItemOf(scene.dialog, dialogtest::kPopupItem));
    // A popup entry with text, to show that popups do not draw their entries.
    scene.entry_->SetText(scene.list_->InsertEntry(popup, 0), "Zwei");
    EXPECT_TRUE(scene.dialogs.Draw(scene.dialog));
    // With no draw procedure and no entry height set, the host draws only the text, across (0, 0,
    // width, 16).
    EXPECT_EQ(scene.ListBox().entries[0].drawn,
              DisplayList{"text 0 0 " + std::to_string(dialogtest::kListBoxWidth) + " 16 Eins"});
    EXPECT_TRUE(
        scene.dialogs.View(scene.dialog).items.at(dialogtest::kPopupItem).entries[0].drawn.empty());

    // An invalid item that is hidden is not drawn by Update and stays invalid. The same holds
    // while the whole dialog is hidden, where Draw also returns false. Only with both shown does
    // Update clear the mark.
    const host::Item listBox = scene.ItemOf(scene.dialog, dialogtest::kListBoxItem);
    scene.item_->Invalidate(listBox);
    scene.item_->Show(listBox, false);
    scene.dialog_->Update(scene.dialog);
    EXPECT_TRUE(scene.ListBox().invalid);
    scene.item_->Show(listBox, true);
    scene.dialog_->Show(scene.dialog, false);
    scene.dialog_->Update(scene.dialog);
    EXPECT_FALSE(scene.dialogs.Draw(scene.dialog));
    EXPECT_TRUE(scene.ListBox().invalid);
    scene.dialog_->Show(scene.dialog, true);
    scene.dialog_->Update(scene.dialog);
    EXPECT_FALSE(scene.ListBox().invalid);
    scene.End();
}

// SetDrawProc takes a plain function, so DrawDialog forwards to this, and each case can install a
// capturing lambda.
std::function<void(host::Drawer)> gDraw;

void DrawDialog(host::Dialog, host::Drawer drawer) {
    gDraw(drawer);
    gKeptDrawer = drawer;
}

// What a drawer cannot draw is a violation and draws nothing; an icon that
// cannot be shown draws nothing.
TEST(DialogDrawing, WhatADrawerRefuses) {
    struct Case {
        const char* what;
        std::function<void(const host::AdmDrawerSuite&, host::Drawer)> draw;
        const char* call;  // of the violation, or null
    };
    const host::Rect rect{0, 0, 10, 10};
    // Colour 3 and font 4 are refused as bad arguments, as are a null rect and null text. The icon
    // case draws nothing but records no violation.
    const Case cases[] = {
        {"colour 3", [](const host::AdmDrawerSuite& d, host::Drawer w) { d.SetColor(w, 3); },
         "ADM Drawer Suite SetColor"},
        {"font 4", [](const host::AdmDrawerSuite& d, host::Drawer w) { d.SetFont(w, 4); },
         "ADM Drawer Suite SetFont"},
        {"no rect", [](const host::AdmDrawerSuite& d, host::Drawer w) { d.FillRect(w, nullptr); },
         "ADM Drawer Suite FillRect"},
        {"no text",
         [&rect](const host::AdmDrawerSuite& d, host::Drawer w) {
             d.DrawTextInRect(w, &rect, nullptr);
         },
         "ADM Drawer Suite DrawTextInRect"},
        {"an icon that cannot be shown",
         [](const host::AdmDrawerSuite& d, host::Drawer w) {
             d.DrawIcon(
                 w, gScene->icon_->GetFromResource(gScene->plugin, "Status", dialogtest::kIcon, 2),
                 {0, 0});
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawScene scene;
        // Captures the scene and the case by reference. This is valid because the lambda runs
        // during Draw, inside this iteration.
        gDraw = [&scene, &c](host::Drawer drawer) { c.draw(*scene.drawer_, drawer); };
        scene.dialog_->SetDrawProc(scene.dialog, &DrawDialog);
        EXPECT_TRUE(scene.dialogs.Draw(scene.dialog));
        // Whatever the refused call was, the dialog's display list stays empty.
        EXPECT_TRUE(scene.dialogs.View(scene.dialog).drawn.empty());
        if (c.call != nullptr) {
            scene.ExpectOneViolation(standin::ViolationKind::kBadArgument, c.call);
        }
        scene.End();
    }
}

// A drawer is valid only within the draw procedure that received it. Using the kept one afterwards
// is a stale-handle violation and adds nothing, so the display list keeps its one colour command.
TEST(DialogDrawing, ADrawerKeptAfterTheDrawIsStale) {
    DrawScene scene;
    gDraw = [](host::Drawer drawer) { gScene->drawer_->SetColor(drawer, host::kColorForeground); };
    scene.dialog_->SetDrawProc(scene.dialog, &DrawDialog);
    EXPECT_TRUE(scene.dialogs.Draw(scene.dialog));
    EXPECT_EQ(scene.dialogs.View(scene.dialog).drawn, DisplayList{"color 0"});
    scene.drawer_->DrawLine(gKeptDrawer, {0, 0}, {1, 1});
    scene.ExpectOneViolation(standin::ViolationKind::kStaleHandle, "ADM Drawer Suite DrawLine");
    EXPECT_EQ(scene.dialogs.View(scene.dialog).drawn, DisplayList{"color 0"});
    scene.End();
}

}  // namespace
