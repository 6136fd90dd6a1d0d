/*
 * Drives the barcode profile editor through a scripted ApplicationScene. Each test starts a scene,
 * queues a modal expectation that sets items, inspects snapshots and presses buttons, and only
 * then opens the editor from the palette's side menu, which runs the script. After the dialog
 * closes, tests check the palette's profile, the files in a TempFolder, the file-dialog requests
 * and the logged modals and alerts. Table-driven tests build a fresh scene for each case so no
 * dialog, profile or file-dialog state carries over. Each scene ends with ExpectBalancedAndClean.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationScene.h"
#include "BarcodeFourCC.h"
#include "BarcodeProfile.h"
#include "FileText.h"
#include "FullDisk.h"
#include "M7L_FileSpecificationNative.h"
#include "TempFolder.h"

namespace {

using apptest::ApplicationScene;
using BarcodeVettrin::BarcodeProfile;
using Strivelo::FourCC;

// Index of the editor's entry in the palette's side menu; the constants below are item indices
// inside the profile dialog, used by SetText, SetBoolean, SelectEntry, Press and the snapshots.
constexpr std::int32_t kEditProfileEntry = 0;
constexpr std::int32_t kNameItem = 4;
constexpr std::int32_t kLoadItem = 5;
constexpr std::int32_t kSaveItem = 6;
constexpr std::int32_t kSaveAsItem = 7;
constexpr std::int32_t kCountItem = 16;
constexpr std::int32_t kTypeTestItem = 19;
constexpr std::int32_t kTypeItem = 20;
// The popup's entry of no type, after a separator below the last type.
constexpr int kNoTypeEntry = 28;
constexpr std::int32_t kReductionTestItem = 21;
constexpr std::int32_t kReductionItem = 23;
constexpr std::int32_t kReductionFixItem = 24;
constexpr std::int32_t kMinimumMagnificationItem = 26;
constexpr std::int32_t kMaximumMagnificationItem = 29;
constexpr std::int32_t kDeviationTestItem = 39;
constexpr std::int32_t kDeviationFixItem = 42;
constexpr std::int32_t kOverprintTestItem = 44;
constexpr std::int32_t kOverprintFixItem = 46;

// Absolute tolerance for values that the dialog converts from its own units into the profile's,
// such as 80 % read back as 0.8.
constexpr double kValueTolerance = 1e-6;

// Builds the native file specification that BarcodeProfile's Load and SaveAs take, from a path
// held as a std::string.
M7L_FileSpecificationNative Spec(const std::string& path) {
    return M7L_FileSpecificationNative(path.c_str());
}

// Opens the profile editor from the palette's side menu; it runs against
// the script.
void EditProfile(ApplicationScene& scene) {
    // A failed ASSERT here returns only from this helper, so the calling test carries on with its
    // checks.
    ASSERT_TRUE(scene.dialogs.UserSelectEntry(scene.PaletteDialog(), apptest::kSideMenuItem,
                                              kEditProfileEntry));
}

// A profile saved to path, named name, of the type.
void SaveProfile(const std::string& path, const char* name, std::int32_t type = 0) {
    // A fresh profile with default values apart from its name and type, so tests can load a known
    // file; type 0 is the value the type popup shows as its entry of no type.
    BarcodeProfile profile;
    profile.SetProfileName(name);
    profile.typeTest.SetBarcodeType(type);
    ASSERT_TRUE(profile.SaveAs(Spec(path)));
}

// OK without an edit leaves a saved profile as it was: values that make a
// trip through the dialog's units are not written back.
TEST(EditProfileDialog, OKWithoutEditsChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(BarcodeProfile&)> set;
    };
    // Each case changes the palette's own profile before saving it, so the dialog opens on exactly
    // the values that were written to disk.
    const Case cases[] = {
        {"the default profile", [](BarcodeProfile&) {}},
        {"magnification 80 to 120 %",
         [](BarcodeProfile& p) {
             p.magnificationTest.SetEnableTest(true);
             p.magnificationTest.SetMinimumMagnification(0.8);
             p.magnificationTest.SetMaximumMagnification(1.2);
         }},
        {"bar heights 10 to 25 mm",
         [](BarcodeProfile& p) {
             p.barHeightTest.SetMinimumBarHeight(10.0);
             p.barHeightTest.SetMaximumBarHeight(25.0);
         }},
        {"a deviation of 0.00005 mm",
         [](BarcodeProfile& p) { p.deviationTest.SetDeviation(5e-5); }},
        {"a type the popup does not list",
         [](BarcodeProfile& p) { p.typeTest.SetBarcodeType(FourCC("isbd")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case; the profile, dialogs and scripted expectations of one case
        // must not reach the next.
        ApplicationScene scene;
        scene.Start();
        const TempFolder folder;
        BarcodeProfile* profile = scene.Palette().GetProfile();
        c.set(*profile);
        ASSERT_TRUE(profile->SaveAs(Spec(folder / "p.bcp")));
        // Save time and checksum are recorded right after SaveAs; if OK wrote the profile again or
        // marked it changed, they would differ below.
        const std::string saveTime = profile->GetProfileSaveTime();
        const std::int32_t checkSum = profile->GetProfileCheckSum();
        // A second copy read back from the file gives the stored values to compare with,
        // independent of the dialog's copy.
        BarcodeProfile before;
        ASSERT_TRUE(before.Load(Spec(folder / "p.bcp")));
        // The expectation must be queued before EditProfile, because the dialog consumes it while
        // it runs modally.
        scene.dialogs.ExpectModal(apptest::kProfileDialog).Press(host::kOkItem);

        EditProfile(scene);

        // The palette must still hold the same object, not a replacement built by the dialog.
        ASSERT_EQ(scene.Palette().GetProfile(), profile);
        EXPECT_FALSE(profile->IsModified());
        EXPECT_EQ(profile->GetProfileSaveTime(), saveTime);
        EXPECT_EQ(profile->GetProfileCheckSum(), checkSum);
        EXPECT_EQ(profile->typeTest.GetBarcodeType(), before.typeTest.GetBarcodeType());
        EXPECT_EQ(profile->deviationTest.GetDeviation(), before.deviationTest.GetDeviation());
        scene.ExpectBalancedAndClean();
    }
}

// What the user changes goes into the profile in its own units.
TEST(EditProfileDialog, WritesTheEditsIntoTheProfile) {
    ApplicationScene scene;
    scene.Start();
    // Entry 3 of the type popup is expected below to store FourCC("upca"); magnifications entered
    // as 80 and 120 are expected back as 0.8 and 1.2.
    scene.dialogs.ExpectModal(apptest::kProfileDialog)
        .SetText(kNameItem, "Faltschachtel")
        .SetBoolean(kTypeTestItem, true)
        .SelectEntry(kTypeItem, 3)
        .SetBoolean(kReductionTestItem, true)
        .SetBoolean(kReductionFixItem, true)
        .SetNumber(kReductionItem, 1.0f)
        .SetNumber(kMinimumMagnificationItem, 80.0f)
        .SetNumber(kMaximumMagnificationItem, 120.0f)
        .SetNumber(kCountItem, 3.0f)
        .Press(host::kOkItem);

    EditProfile(scene);

    const BarcodeProfile& profile = *scene.Palette().GetProfile();
    EXPECT_STREQ(profile.GetProfileName(), "Faltschachtel");
    EXPECT_TRUE(profile.typeTest.GetEnableTest());
    EXPECT_EQ(profile.typeTest.GetBarcodeType(), FourCC("upca"));
    EXPECT_TRUE(profile.barWidthReductionTest.GetEnableFix());
    // The reduction entered as 1.0 in the dialog is stored converted, so the expected value
    // differs from what was typed.
    EXPECT_NEAR(profile.barWidthReductionTest.GetBarWidthReduction(), 0.35277778, kValueTolerance);
    EXPECT_NEAR(profile.magnificationTest.GetMinimumMagnification(), 0.8, kValueTolerance);
    EXPECT_NEAR(profile.magnificationTest.GetMaximumMagnification(), 1.2, kValueTolerance);
    EXPECT_EQ(profile.countTest.GetNrOfBarcodesInDocument(), 3);
    // After OK the palette shows the new name, and both its name and fixes items are enabled.
    const standin::DialogSnapshot palette = scene.ViewPalette();
    EXPECT_EQ(palette.items.at(apptest::kProfileNameItem).text, "Faltschachtel");
    EXPECT_TRUE(palette.items.at(apptest::kProfileNameItem).enabled);
    EXPECT_TRUE(palette.items.at(apptest::kFixesItem).enabled);
    scene.ExpectBalancedAndClean();
}

// A test's fix can be chosen only while the test is on; turned off, the
// fix keeps what it was.
TEST(EditProfileDialog, EnablesAFixWhileItsTestIsOn) {
    struct Case {
        std::int32_t test;
        std::int32_t fix;
        std::function<bool(const BarcodeProfile&)> fixOf;
    };
    // Each row pairs a test checkbox with its fix checkbox and reads the fix flag back from the
    // matching part of the profile.
    const Case cases[] = {
        {kReductionTestItem, kReductionFixItem,
         [](const BarcodeProfile& p) { return p.barWidthReductionTest.GetEnableFix(); }},
        {kDeviationTestItem, kDeviationFixItem,
         [](const BarcodeProfile& p) { return p.deviationTest.GetEnableFix(); }},
        {kOverprintTestItem, kOverprintFixItem,
         [](const BarcodeProfile& p) { return p.overprintTest.GetEnableFix(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.test);
        ApplicationScene scene;
        scene.Start();
        // Builds an Inspect callback that checks, at that point in the script, whether the fix
        // item is enabled.
        const auto fixEnabled = [&c](bool enabled) {
            return [&c, enabled](const standin::DialogSnapshot& dialog) {
                EXPECT_EQ(dialog.items.at(c.fix).enabled, enabled);
            };
        };
        // The script turns the test on, checks the fix, turns the test off again and expects the
        // fix to turn grey while its checked value survives into the profile.
        scene.dialogs.ExpectModal(apptest::kProfileDialog)
            .Inspect(fixEnabled(false))
            .SetBoolean(c.test, true)
            .Inspect(fixEnabled(true))
            .SetBoolean(c.fix, true)
            .SetBoolean(c.test, false)
            .Inspect(fixEnabled(false))
            .Press(host::kOkItem);
        EditProfile(scene);
        EXPECT_TRUE(c.fixOf(*scene.Palette().GetProfile()));
        scene.ExpectBalancedAndClean();
    }
}

// The popup shows the profile's type where it lists it, and keeps its
// selection for a type it does not list.
TEST(EditProfileDialog, ShowsTheProfilesTypeInThePopup) {
    struct Case {
        std::int32_t type;
        int entry;
    };
    // Listed types select their own entry; type 0, a type the popup lacks and "----" all fall on
    // the entry of no type.
    const Case cases[] = {{FourCC("ean8"), 0},
                          {FourCC("upca"), 3},
                          {FourCC("ms7b"), 26},
                          {0, kNoTypeEntry},
                          {FourCC("isbd"), kNoTypeEntry},
                          {FourCC("----"), kNoTypeEntry}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ApplicationScene scene;
        scene.Start();
        // The type is set on the palette's profile before the dialog opens, so the popup is filled
        // from it.
        scene.Palette().GetProfile()->typeTest.SetBarcodeType(c.type);
        scene.dialogs.ExpectModal(apptest::kProfileDialog)
            .Inspect([&c](const standin::DialogSnapshot& dialog) {
                const standin::ItemSnapshot& popup = dialog.items.at(kTypeItem);
                EXPECT_EQ(popup.activeEntry, c.entry);
                if (c.entry == kNoTypeEntry) {
                    // Only the entry of no type has its label checked.
                    EXPECT_EQ(popup.entries.at(kNoTypeEntry).text, "(kein Typ)");
                }
            })
            .Press(host::kCancelItem);
        EditProfile(scene);
        scene.ExpectBalancedAndClean();
    }
}

// OK keeps a type test only with a type to test for: with none, stored or
// picked, OK is refused with a message and the dialog stays until the user
// picks a type, switches the test off or cancels.
TEST(EditProfileDialog, RefusesATypeTestWithoutAType) {
    struct Case {
        const char* what;
        std::int32_t stored;
        bool test;
        int pick;  // an entry of the popup, or -1
        bool kept;
        std::int32_t type;
    };
    // For example "a type, no type picked" stores ean8 but picks the entry of no type, so OK is
    // refused, Cancel follows, and ean8 stays stored.
    const Case cases[] = {
        {"no type, test on", 0, true, -1, false, 0},
        {"no type, a type picked", 0, true, 3, true, FourCC("upca")},
        {"no type, test off", 0, false, -1, true, 0},
        {"a type, no type picked", FourCC("ean8"), true, kNoTypeEntry, false, FourCC("ean8")},
        {"a type", FourCC("ean8"), true, -1, true, FourCC("ean8")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ApplicationScene scene;
        scene.Start();
        scene.Palette().GetProfile()->typeTest.SetBarcodeType(c.stored);
        standin::ModalExpectation& edit =
            scene.dialogs.ExpectModal(apptest::kProfileDialog).SetBoolean(kTypeTestItem, c.test);
        // A pick of -1 leaves the popup as the dialog set it on opening.
        if (c.pick >= 0) {
            edit.SelectEntry(kTypeItem, c.pick);
        }
        edit.Press(host::kOkItem);
        // When OK is refused the dialog stays open, so the same expectation must also press Cancel
        // or the script would run out.
        if (!c.kept) {
            edit.Press(host::kCancelItem);
        }
        EditProfile(scene);

        // Exactly one modal run is logged; the refusal message is recorded among ErrorAlerts
        // rather than as a second modal.
        ASSERT_EQ(scene.dialogs.ModalLog().size(), 1u);
        EXPECT_EQ(scene.dialogs.ModalLog()[0].cancelled, !c.kept);
        EXPECT_EQ(scene.dialogs.ErrorAlerts(),
                  c.kept ? std::vector<std::string>{}
                         : std::vector<std::string>{
                               "Der Typ-Test ist eingeschaltet, aber das Profil nennt keinen "
                               "Barcode-Typ. Bitte wählen Sie einen Typ oder schalten Sie den "
                               "Test aus."});
        const BarcodeProfile& profile = *scene.Palette().GetProfile();
        // The test stays on only if OK was accepted with the checkbox on; "no type, test off" is
        // kept yet leaves the test off.
        EXPECT_EQ(profile.typeTest.GetEnableTest(), c.kept && c.test);
        EXPECT_EQ(profile.typeTest.GetBarcodeType(), c.type);
        scene.ExpectBalancedAndClean();
    }
}

// Whatever the user does with files, the palette ends with one profile,
// the one handed to it, and no other profile is left behind.
TEST(EditProfileDialog, HandsOverTheProfileItOwns) {
    struct Case {
        const char* what;
        std::function<void(ApplicationScene&, standin::ModalExpectation&, const TempFolder&)> act;
        // samePaletteProfile tells whether the palette still holds the very object it had before
        // the dialog opened.
        const char* paletteProfile;  // the name the palette's profile has at the end
        bool samePaletteProfile;
    };
    const Case cases[] = {
        {"Cancel",
         [](ApplicationScene&, standin::ModalExpectation& e, const TempFolder&) {
             e.Press(host::kCancelItem);
         },
         "Untitled", true},
        {"OK",
         [](ApplicationScene&, standin::ModalExpectation& e, const TempFolder&) {
             e.Press(host::kOkItem);
         },
         "Untitled", true},
        {"load, Cancel",
         [](ApplicationScene& s, standin::ModalExpectation& e, const TempFolder& f) {
             // File choices are queued on the host before the script runs and are consumed in
             // order by each file dialog the editor opens.
             s.host.FileDialogs().Choose(f / "a.bcp");
             e.Press(kLoadItem).Press(host::kCancelItem);
         },
         "Untitled", true},
        {"load, OK",
         [](ApplicationScene& s, standin::ModalExpectation& e, const TempFolder& f) {
             s.host.FileDialogs().Choose(f / "a.bcp");
             e.Press(kLoadItem).Press(host::kOkItem);
         },
         "A", false},
        {"load a file that is no profile, OK",
         [](ApplicationScene& s, standin::ModalExpectation& e, const TempFolder& f) {
             s.host.FileDialogs().Choose(f / "broken.bcp");
             // Loading the broken file raises an error dialog, so its expectation is queued and
             // confirmed; the editor then goes on with the original profile, renamed "Neu".
             s.dialogs.ExpectModal(apptest::kErrorDialog).Press(host::kOkItem);
             e.Press(kLoadItem).SetText(kNameItem, "Neu").Press(host::kOkItem);
         },
         "Neu", true},
        {"load A, save, load B, Cancel",
         [](ApplicationScene& s, standin::ModalExpectation& e, const TempFolder& f) {
             // Two choices are queued: the first load takes a.bcp, the second takes b.bcp.
             s.host.FileDialogs().Choose(f / "a.bcp");
             s.host.FileDialogs().Choose(f / "b.bcp");
             // The test expects the loaded profile, renamed A2 and saved, to be the one in the
             // palette even after the later load of B and Cancel.
             e.Press(kLoadItem)
                 .SetText(kNameItem, "A2")
                 .Press(kSaveItem)
                 .Press(kLoadItem)
                 .Press(host::kCancelItem);
         },
         "A2", false},
        {"save without a file, the file dialog cancelled, Cancel",
         [](ApplicationScene& s, standin::ModalExpectation& e, const TempFolder&) {
             // The next file dialog is cancelled, so the save writes nothing, yet the rename to
             // "Neu" is expected on the original profile after Cancel.
             s.host.FileDialogs().Cancel();
             e.SetText(kNameItem, "Neu").Press(kSaveItem).Press(host::kCancelItem);
         },
         "Neu", true},
        {"save as, OK",
         [](ApplicationScene& s, standin::ModalExpectation& e, const TempFolder& f) {
             s.host.FileDialogs().Choose(f / "c.bcp");
             e.SetText(kNameItem, "C").Press(kSaveAsItem).Press(host::kOkItem);
         },
         "C", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ApplicationScene scene;
        scene.Start();
        const TempFolder folder;
        SaveProfile(folder / "a.bcp", "A");
        SaveProfile(folder / "b.bcp", "B");
        // Well-formed XML whose root element is not a barcode profile, so loading it must fail.
        std::ofstream(folder / "broken.bcp") << "<?xml version=\"1.0\"?><Unsinn/>";
        // Kept only to compare addresses after the dialog, never dereferenced.
        const BarcodeProfile* before = scene.Palette().GetProfile();
        // The case queues its file choices, extra modals and button presses on the expectation
        // before EditProfile runs the dialog.
        c.act(scene, scene.dialogs.ExpectModal(apptest::kProfileDialog), folder);

        EditProfile(scene);

        EXPECT_STREQ(scene.Palette().GetProfile()->GetProfileName(), c.paletteProfile);
        EXPECT_EQ(scene.Palette().GetProfile() == before, c.samePaletteProfile);
        scene.ExpectBalancedAndClean();
    }
}

// Saving writes what the dialog shows, to the profile's own file or to the
// one the user chooses under a name made from the profile's.
TEST(EditProfileDialog, SavesWhatTheDialogShows) {
    struct Case {
        const char* what;
        std::string name;
        bool loaded;
        std::string defaultName;  // of the save dialog, none without one
    };
    const Case cases[] = {
        {"a new name to the profile's file", "Umbenannt", true, ""},
        {"a profile without a file", "Neu", false, "Neu.bcp"},
        {"a long name", std::string(200, 'n'), false, std::string(123, 'n') + ".bcp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ApplicationScene scene;
        scene.Start();
        const TempFolder folder;
        const std::string path = folder / "a.bcp";
        // In both branches one file choice is queued; a loaded profile uses it for the load
        // dialog, an unsaved one uses it for the save dialog.
        if (c.loaded) {
            SaveProfile(path, "A");
            scene.host.FileDialogs().Choose(path);
        } else {
            scene.host.FileDialogs().Choose(path);
        }
        standin::ModalExpectation& expectation = scene.dialogs.ExpectModal(apptest::kProfileDialog);
        if (c.loaded) {
            expectation.Press(kLoadItem);
        }
        expectation.SetText(kNameItem, c.name).Press(kSaveItem).Press(host::kCancelItem);

        EditProfile(scene);

        BarcodeProfile saved;
        ASSERT_TRUE(saved.Load(Spec(path)));
        EXPECT_EQ(saved.GetProfileName(), c.name);
        const auto& requests = scene.host.FileDialogs().Requests();
        // A loaded profile is saved to its own file, so the only file-dialog request is the one
        // from loading.
        if (c.defaultName.empty()) {
            EXPECT_EQ(requests.size(), 1u);
        } else {
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_TRUE(requests[0].save);
            EXPECT_EQ(requests[0].message, "select save profile file");
            EXPECT_EQ(requests[0].defaultName, c.defaultName);
            EXPECT_EQ(requests[0].filters,
                      (std::vector<std::pair<std::string, std::string>>{
                          {"Barcode Vettrin Profiles (*.bcp)", "*.bcp"}, {"All Files", "*.*"}}));
        }
        scene.ExpectBalancedAndClean();
    }
}

// A profile file that cannot be loaded or saved is told in the alert: the
// action, the file and what is wrong with it; a file on the disk stays.
TEST(EditProfileDialog, TellsWhatIsWrongWithAProfileFile) {
    const TempFolder folder;
    const FullDisk full;
    // Without the mounted full disk the test stops here.
    ASSERT_TRUE(full.Ready()) << "a full disk needs root to mount a tmpfs";
    const std::string profile = folder / "good.bcp";
    SaveProfile(profile, "Gut");
    const std::string text = ReadFile(profile);
    // Half of a valid profile, so the file starts correctly but ends early.
    WriteFile(folder / "cut.bcp", text.substr(0, text.size() / 2));
    std::string newer = text;
    // The marker is 20 characters long; if it were absent, find would return npos and replace
    // would throw std::out_of_range.
    newer.replace(newer.find("M7LBarcodeProfile1_0"), 20, "M7LBarcodeProfile2_0");
    WriteFile(folder / "newer.bcp", newer);
    WriteFile(folder / "page.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    WriteFile(folder / "locked.bcp", text);
    // Only the owner's read bit is left, so saving to this file is expected to fail and its
    // contents to stay.
    std::filesystem::permissions(folder / "locked.bcp", std::filesystem::perms::owner_read);
    std::filesystem::create_directory(folder / "folder.bcp");

    const struct {
        std::string path;
        bool save;
        const char* says;
    } rows[] = {
        {folder / "missing.bcp", false, "Die Datei oder ihr Ordner existiert nicht."},
        {folder / "folder.bcp", false, "Das ist ein Ordner, keine Datei."},
        {folder / "page.svg", false, "Die Datei ist kein Barcode-Profil."},
        {folder / "cut.bcp", false, "Die Datei ist beschädigt oder unvollständig."},
        {folder / "newer.bcp", false, "Die Datei stammt aus einer neueren Programmversion."},
        {folder / "kein Ordner/p.bcp", true, "Die Datei oder ihr Ordner existiert nicht."},
        {folder / "folder.bcp", true, "Das ist ein Ordner, keine Datei."},
        {folder / "locked.bcp", true, "Die Datei oder ihr Ordner ist schreibgeschützt."},
        {full / "p.bcp", true, "Das Laufwerk ist voll."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        ApplicationScene scene;
        scene.Start();
        // The chosen path is handed to the load or save-as file dialog that the pressed button
        // opens.
        scene.host.FileDialogs().Choose(row.path);
        scene.dialogs.ExpectModal(apptest::kProfileDialog)
            .Press(row.save ? kSaveAsItem : kLoadItem)
            .Press(host::kCancelItem);
        // The error alert opens while the profile dialog is still up, so its expectation is queued
        // after the profile dialog's.
        scene.dialogs.ExpectModal(apptest::kErrorDialog).Press(host::kOkItem);
        EditProfile(scene);
        // Two modal runs are logged, the profile dialog and then the alert at index 1.
        ASSERT_EQ(scene.dialogs.ModalLog().size(), 2u);
        const auto& alert = scene.dialogs.ModalLog()[1].texts;
        // Item 2 of the alert holds the heading, the path and the reason on three lines, for
        // example "Das Profil kann nicht gesichert werden:", the locked path and the
        // write-protection text.
        EXPECT_EQ(alert.at(2), std::string(row.save ? "Das Profil kann nicht gesichert werden:"
                                                    : "Das Profil kann nicht geladen werden:") +
                                   "\n" + row.path + "\n" + row.says);
        // Item 3 of the alert reads "SAVE" or "LOAD" to match the action.
        EXPECT_EQ(alert.at(3), row.save ? "SAVE" : "LOAD");
        scene.ExpectBalancedAndClean();
    }
    // Failed saves must not touch the locked file, create the missing folder or leave a partial
    // file on the full disk.
    EXPECT_EQ(ReadFile(folder / "locked.bcp"), text);
    EXPECT_FALSE(std::filesystem::exists(folder / "kein Ordner"));
    EXPECT_FALSE(std::filesystem::exists(full / "p.bcp"));
}

}  // namespace
