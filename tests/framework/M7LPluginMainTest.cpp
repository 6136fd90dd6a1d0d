/*
 * Drives the plug-in entry point through the scripted host of PluginScene and checks what each
 * message answers, which alerts and failure reports it raises, and that every suite and access
 * hold it takes is given back. The factory defined here is the one the entry point calls to make
 * the plug-in object, and the tests steer it through the frameworktest globals it counts, rethrows
 * or returns. Each case builds a fresh scene and calls Load before sending anything, and arms
 * every expected modal dialog before the message that shows it. Wrappers are made through
 * MakeWrapper with the suites acquired around the call, as during start-up. Most cases end with
 * ExpectBalancedAndClean.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "M7LFailure.h"
#include "M7LPluginMain.h"
#include "M7LResources.h"
#include "PluginScene.h"
#include "WrapperScene.h"
#include "host/AiSuites.h"

// Counts every call, so a test can tell how often the entry point asked for the object. A stored
// exception is rethrown instead of making an object, which is how the tests make the factory fail;
// otherwise the prepared object is returned.
M7LAIPlugin* CreateBarcodePlugin() {
    ++frameworktest::gFactoryCalls;
    if (frameworktest::gFactoryThrows) {
        std::rethrow_exception(frameworktest::gFactoryThrows);
    }
    return frameworktest::gMadePlugin;
}

namespace {

using frameworktest::FamilyMenuItem;
using frameworktest::PluginScene;
using Log = std::vector<std::string>;

// The error that failing operations and menu items are told to answer; results are compared with
// it to see whether a failure was passed on or swallowed.
constexpr host::Error kFailure = host::FourCharCode("FAIL");
// Acquisitions of this one suite, in its cs3 version, are counted in place of the whole table: a
// difference of 1 across a message means the message acquired the table once.
constexpr const char* kOneSuite = "AI Menu Suite";
constexpr const char* kErrorDialog = "Error";
// Resource id of the error dialog; it is checked against the modal log, so a different dialog
// would not pass.
constexpr std::int32_t kErrorDialogId = 16051;
// Resource list of the menu item texts. Items name this list with index 1, and the group test
// replaces string kItemList + 1 to see that text reach the host.
constexpr std::int32_t kItemList = 26000;

// One message to a plug-in that has not started, so that every suite it
// acquires must be released by its end.
TEST(PluginMainDispatch, AnswersAlertsAndReleasesPerMessage) {
    // One message per case. `answer` goes both to the named plug-in operation and to the menu
    // item's Go, and `result` is what the host must get back. For example, "about fails" answers
    // kFailure yet the host gets 0, and "menu of no handle" never reaches the item, so its
    // kFailure does not show.
    struct Case {
        const char* what;
        std::function<host::Error(PluginScene&, host::MenuItem item)> send;
        const char* operation;  // of the plug-in object, or null
        host::Error answer;     // of the operation or the menu item
        host::Error result;
        bool alert;
        bool suitesAcquired;
        bool itemGoes;  // the menu item's Go runs
    };
    // Builds the send step for each caller; only the menu one uses the item handle, the others
    // ignore it.
    const auto menu = [](const char* selector) {
        return [selector](PluginScene& s, host::MenuItem item) {
            return s.host.SendMenu(item, selector);
        };
    };
    const auto interface = [](const char* selector) {
        return
            [selector](PluginScene& s, host::MenuItem) { return s.host.SendInterface(selector); };
    };
    const auto access = [](const char* selector) {
        return [selector](PluginScene& s, host::MenuItem) { return s.host.SendAccess(selector); };
    };
    const Case cases[] = {
        {"menu succeeds", menu(host::kSelectorGo), nullptr, 0, 0, false, true, true},
        {"menu cancelled", menu(host::kSelectorGo), nullptr, host::kErrorCancel, host::kErrorCancel,
         false, true, true},
        {"menu misses a suite", menu(host::kSelectorGo), nullptr, host::kErrorSuiteNotFound,
         host::kErrorSuiteNotFound, false, true, true},
        {"menu fails", menu(host::kSelectorGo), nullptr, host::kErrorNoMemory, host::kErrorNoMemory,
         true, true, true},
        {"menu of no handle",
         [](PluginScene& s, host::MenuItem) {
             // A handle that no wrapper owns: the message is answered 0 and runs no item's Go,
             // though it still acquires the suite table once.
             return s.host.SendMenu(host::MenuItem{0xBAD}, host::kSelectorGo);
         },
         nullptr, kFailure, 0, false, true, false},
        {"unknown caller",
         [](PluginScene& s, host::MenuItem) {
             // A caller the entry point does not know is answered 0, yet it still acquires the
             // suite table once.
             host::InterfaceMessage message{};
             return s.host.Send("AI Something", host::kSelectorGo, message);
         },
         nullptr, 0, 0, false, true, false},
        {"about fails", interface(host::kSelectorAbout), "About", kFailure, 0, false, true, false},
        {"unknown interface selector", interface("Other"), nullptr, 0, 0, false, true, false},
        {"unload fails", access(host::kSelectorUnload), "Unload", kFailure, 0, false, false, false},
        {"reload fails", access(host::kSelectorReload), "Reload", kFailure, kFailure, false, false,
         false},
        {"unknown access selector", access("Other"), nullptr, 0, 0, false, false, false},
    };
    // Each case needs a fresh scene, since counters, plug-in logs and holds from one message would
    // otherwise carry into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PluginScene scene;
        scene.Load();
        // Lives for the whole iteration, because the item reads its Go answer through the pointer
        // passed below.
        host::Error answer = c.answer;
        if (c.operation != nullptr) {
            scene.plugin.answers[c.operation] = c.answer;
        }
        // The wrapper's constructor needs the suites, so they are acquired around it and released
        // before the message; the acquisition count taken below starts after this.
        ASSERT_EQ(AcquireSuites(&scene.host.Core().GetBasicSuite()[0]), host::kNoError);
        FamilyMenuItem* item =
            MakeWrapper<FamilyMenuItem>(scene.Header(), "Item", false, kItemList, 1, &answer);
        ASSERT_EQ(ReleaseSuites(scene.host.Core().GetBasicSuite()), host::kNoError);
        ASSERT_NE(item, nullptr);
        // Only a failure other than cancel or a missing suite raises the error dialog, and its
        // press must be scripted before the send that shows it.
        if (c.alert) {
            scene.dialogs.ExpectModal(kErrorDialog).Press(host::kOkItem);
        }
        // Taken after the wrapper set-up, so the difference below counts only what this one
        // message acquired.
        const int acquiredBefore =
            scene.host.Core().GetLedger().Acquisitions(kOneSuite, host::kAiMenuSuite.cs3);

        EXPECT_EQ(c.send(scene, item->GetHandle()), c.result);
        EXPECT_EQ(scene.dialogs.ModalLog().size(), c.alert ? 1u : 0u);
        if (c.alert) {
            EXPECT_EQ(scene.dialogs.ModalLog()[0].resourceId, kErrorDialogId);
        }
        // Access messages (unload, reload, unknown selector) acquire no suite; interface and menu
        // messages acquire the table exactly once.
        EXPECT_EQ(scene.host.Core().GetLedger().Acquisitions(kOneSuite, host::kAiMenuSuite.cs3) -
                      acquiredBefore,
                  c.suitesAcquired ? 1 : 0);
        EXPECT_EQ(scene.plugin.log, c.operation ? Log{c.operation} : Log{});
        if (c.operation != nullptr) {
            // The operation ran with the suites held exactly when the message had acquired them.
            EXPECT_EQ(scene.plugin.held, std::vector<bool>{c.suitesAcquired});
        }
        EXPECT_EQ(item->heldDuringGo, c.itemGoes ? std::vector<bool>{true} : std::vector<bool>{});
        // Whatever the message acquired or held must have been given back by its end.
        scene.ExpectBalancedAndClean();
    }
}

// The first message of any kind makes the plug-in object, once; a property
// request acquires no suite of the table.
TEST(PluginMainDispatch, MakesThePluginObjectOnTheFirstMessage) {
    PluginScene scene;
    scene.Load();
    // A property message asking for the vendor's exported suites; the plug-in must fill in
    // `property` without acquiring the suite table.
    host::PropertiesMessage property{
        {}, host::kPropertyVendor, host::kPropertyExportedSuites, 0, nullptr, 0};
    ASSERT_EQ(scene.host.SendProperties(host::kSelectorAcquire, property), host::kNoError);
    // The first message, even a property request, makes the object, and it is the one the factory
    // handed out.
    EXPECT_EQ(gPlugin, &scene.plugin);
    EXPECT_NE(property.property, nullptr);
    EXPECT_EQ(scene.Outstanding(kOneSuite), 0);
    EXPECT_EQ(scene.host.Core().GetLedger().Acquisitions(kOneSuite, host::kAiMenuSuite.cs3), 0);
    ASSERT_EQ(scene.host.SendProperties(host::kSelectorRelease, property), host::kNoError);
    // A later message of another kind reuses the object, so the factory still counts a single
    // call.
    EXPECT_EQ(scene.host.SendInterface("Other"), host::kNoError);
    EXPECT_EQ(frameworktest::gFactoryCalls, 1);
    scene.ExpectBalancedAndClean();
}

// Without a plug-in object, the messages that need it answer '!MEM'; the
// factory is asked again by each message.
TEST(PluginMainDispatch, AnswersNoMemoryWithoutAPluginObject) {
    struct Case {
        const char* what;
        std::function<host::Error(PluginScene&)> send;
        host::Error result;
        bool alert;
    };
    // Startup, shutdown and application started answer '!MEM' and show the error dialog; about
    // answers 0 with no dialog; reload and unload answer '!MEM' silently.
    const Case cases[] = {
        {"startup", [](PluginScene& s) { return s.host.SendInterface(host::kSelectorStartup); },
         host::kErrorNoMemory, true},
        {"shutdown", [](PluginScene& s) { return s.host.SendInterface(host::kSelectorShutdown); },
         host::kErrorNoMemory, true},
        {"about", [](PluginScene& s) { return s.host.SendInterface(host::kSelectorAbout); }, 0,
         false},
        {"reload", [](PluginScene& s) { return s.host.SendAccess(host::kSelectorReload); },
         host::kErrorNoMemory, false},
        {"unload", [](PluginScene& s) { return s.host.SendAccess(host::kSelectorUnload); },
         host::kErrorNoMemory, false},
        {"application started",
         [](PluginScene& s) {
             // No start-up runs here, so the notifier is registered by hand with the suites held;
             // the first answer of the notification is the result.
             EXPECT_EQ(AcquireSuites(s.host.Core().GetBasicSuite()), host::kNoError);
             EXPECT_NE(MakeWrapper<ApplicationStartedNotifier>(s.Header()), nullptr);
             EXPECT_EQ(ReleaseSuites(s.host.Core().GetBasicSuite()), host::kNoError);
             return s.host.Notify(host::kApplicationStartedNotifier).at(0);
         },
         host::kErrorNoMemory, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With false, gPlugin stays null through every message, as checked below, so each message
        // asks the factory again.
        PluginScene scene(false);
        scene.Load();
        if (c.alert) {
            scene.dialogs.ExpectModal(kErrorDialog).Press(host::kOkItem);
        }
        EXPECT_EQ(c.send(scene), c.result);
        EXPECT_EQ(gPlugin, nullptr);
        // No access hold survives a message that found no object.
        EXPECT_EQ(scene.host.Core().GetLedger().AccessHeld(scene.host.Plugin()), 0);
        scene.ExpectBalancedAndClean();
    }
}

// A notifier that notes whether the message before its own claimed its
// document changes, then does the test's action.
class ClaimWatcher : public M7LAIWrapperNotifier {
public:
    // `seen` is not owned and must outlive the watcher; every notification appends one entry to
    // it.
    ClaimWatcher(const host::MessageHeader& message, const char* type, std::function<void()> action,
                 std::vector<bool>* seen)
        : M7LAIWrapperNotifier(message, type, type), action_(std::move(action)), seen_(seen) {}

    host::Error Notify(host::NotifierMessage*) override {
        // Read before the action runs, so the claiming notifier's own entry shows the state before
        // its claim.
        seen_->push_back(gPlugin->DocumentChangesWereOwn());
        action_();
        return host::kNoError;
    }

private:
    std::function<void()> action_;
    std::vector<bool>* seen_;
};

// The changes a message claims as the plug-in's own are known as such to the
// next message only; a message sent inside the claiming one is part of it.
TEST(PluginMainDispatch, KnowsClaimedChangesInTheNextMessageOnly) {
    constexpr const char* kClaiming = "claiming";
    constexpr const char* kWatching = "watching";
    struct Case {
        const char* what;
        bool claim;
        bool inside;  // the claiming message sends a watching one after its claim
        std::vector<bool> seen;
    };
    // Three notifications go out in order: claiming, watching, watching. With a claim, only the
    // first watcher after it sees true. With a send inside, that inner watcher sees false because
    // it belongs to the claiming message, and the next outer message still sees true, giving
    // {false, false, true, false}.
    const Case cases[] = {
        {"no claim", false, false, {false, false, false}},
        {"a claim", true, false, {false, true, false}},
        {"a claim, then a message inside", true, true, {false, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PluginScene scene;
        scene.Load();
        std::vector<bool> seen;
        ASSERT_EQ(AcquireSuites(scene.host.Core().GetBasicSuite()), host::kNoError);
        // Both wrappers are made with the suites held by hand, and `seen` gets one entry per
        // notification in the order they run.
        MakeWrapper<ClaimWatcher>(
            scene.Header(), kClaiming,
            [&] {
                if (c.claim) {
                    gPlugin->ClaimDocumentChanges();
                }
                if (c.inside) {
                    // Sent while the claiming notification is still running, so it counts as part
                    // of that message.
                    scene.host.Notify(kWatching);
                }
            },
            &seen);
        MakeWrapper<ClaimWatcher>(
            scene.Header(), kWatching, [] {}, &seen);
        ASSERT_EQ(ReleaseSuites(scene.host.Core().GetBasicSuite()), host::kNoError);

        scene.host.Notify(kClaiming);
        scene.host.Notify(kWatching);
        scene.host.Notify(kWatching);

        EXPECT_EQ(seen, c.seen);
        scene.ExpectBalancedAndClean();
    }
}

// What the plug-in's code throws stays inside the plug-in: running out of
// memory answers '!MEM' as that code's answer would; anything else goes to
// the failure report and answers the internal failure. Either way the
// message gives back what it took, and shutdown gives back what start-up
// took.
TEST(PluginMainDispatch, KeepsExceptionsAwayFromTheHost) {
    const auto kaputt = std::make_exception_ptr(std::runtime_error("kaputt"));
    const auto outOfMemory = std::make_exception_ptr(std::bad_alloc());
    constexpr const char* kKaputtReport = "message = kaputt,";
    // A null thrower arms the factory instead of an operation, so the same cases cover both places
    // an exception can come from.
    struct Case {
        const char* what;
        bool started;         // before the message
        const char* thrower;  // the plug-in object's operation, or null for the factory
        std::exception_ptr exception;
        std::function<host::Error(PluginScene&)> send;
        host::Error result;
        bool errorAlert;     // the error dialog for the result
        const char* report;  // in the failure report, or null for none
    };
    const auto interface = [](const char* selector) {
        return [selector](PluginScene& s) { return s.host.SendInterface(selector); };
    };
    const auto access = [](const char* selector) {
        return [selector](PluginScene& s) { return s.host.SendAccess(selector); };
    };
    // bad_alloc maps to '!MEM', with the error dialog only for startup; any other throw, even a
    // value such as 7 that is no exception class, maps to kErrorInternalFailure plus a failure
    // report. Shutdown answers 0 even when it throws, yet still reports.
    const Case cases[] = {
        {"the factory runs out of memory", false, nullptr, outOfMemory, interface("Other"),
         host::kErrorNoMemory, false, nullptr},
        {"startup runs out of memory", false, "Startup", outOfMemory,
         interface(host::kSelectorStartup), host::kErrorNoMemory, true, nullptr},
        {"startup throws", false, "Startup", kaputt, interface(host::kSelectorStartup),
         kErrorInternalFailure, false, kKaputtReport},
        {"startup throws what is no exception class", false, "Startup", std::make_exception_ptr(7),
         interface(host::kSelectorStartup), kErrorInternalFailure, false,
         "message = an exception of unknown type,"},
        {"about throws", true, "About", kaputt, interface(host::kSelectorAbout),
         kErrorInternalFailure, false, kKaputtReport},
        {"unload runs out of memory", true, "Unload", outOfMemory, access(host::kSelectorUnload),
         host::kErrorNoMemory, false, nullptr},
        {"reload throws", true, "Reload", kaputt, access(host::kSelectorReload),
         kErrorInternalFailure, false, kKaputtReport},
        {"shutdown throws", true, "Shutdown", kaputt, interface(host::kSelectorShutdown), 0, false,
         kKaputtReport},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PluginScene scene;
        scene.Load();
        // Operations that run only in a started plug-in get a start-up first, so the throw happens
        // after it.
        if (c.started) {
            ASSERT_EQ(scene.host.Start(), host::kNoError);
        }
        if (c.thrower != nullptr) {
            scene.plugin.throws[c.thrower] = c.exception;
        } else {
            frameworktest::gFactoryThrows = c.exception;
        }
        if (c.errorAlert) {
            scene.dialogs.ExpectModal(kErrorDialog).Press(host::kOkItem);
        }

        EXPECT_EQ(c.send(scene), c.result);
        EXPECT_EQ(scene.dialogs.ModalLog().size(), c.errorAlert ? 1u : 0u);
        if (c.report != nullptr) {
            // The report goes to the host's error alert rather than the modal log, and for a
            // thrown exception it carries errID 0.
            EXPECT_THAT(scene.dialogs.ErrorAlerts(),
                        testing::ElementsAre(testing::AllOf(
                            testing::StartsWith("Can't Happen Failed Failed: errID = 0, "),
                            testing::HasSubstr(c.report))));
        } else {
            EXPECT_TRUE(scene.dialogs.ErrorAlerts().empty());
        }

        // Disarms both throwers so the closing shutdown runs normally and the scene can be checked
        // clean.
        scene.plugin.throws.clear();
        frameworktest::gFactoryThrows = nullptr;
        // Once more after the shutdown case, which must give back nothing twice.
        EXPECT_EQ(scene.host.SendInterface(host::kSelectorShutdown), host::kNoError);
        // Whether start-up ran, failed or never happened, no access hold is left after shutdown.
        EXPECT_EQ(scene.host.Core().GetLedger().AccessHeld(scene.host.Plugin()), 0);
        scene.ExpectBalancedAndClean();
    }
}

TEST(PluginLifecycle, StartsUpAndShutsDownInOrder) {
    PluginScene scene;
    scene.Load();
    // Start sends start-up and then the application-started notification, so the log ends with the
    // two application-started steps.
    ASSERT_EQ(scene.host.Start(), host::kNoError);
    EXPECT_EQ(scene.plugin.log,
              (Log{"Startup", "PostStartup", "ApplicationStarted", "ApplicationStartedDone"}));
    EXPECT_EQ(GetResourceModule(), scene.resources.Module());
    // From start-up to shutdown the plug-in keeps one access hold, one nesting level and one hold
    // on the suites.
    EXPECT_EQ(scene.host.Core().GetLedger().AccessHeld(scene.host.Plugin()), 1);
    EXPECT_EQ(gSuiteNestingCounter, 1);
    EXPECT_EQ(scene.Outstanding(kOneSuite), 1);
    // Start-up registers the application-started notifier itself; it is the only notifier so far.
    ASSERT_EQ(NotifierRegistry().size(), 1u);
    EXPECT_EQ(scene.host.Notifiers().Notifiers().at(0).name, kApplicationStartedNotifierName);

    // The failure handler shows the report in the host's alert.
    ReportCantHappen(7, "m", "f", 42);
    // The report format: errID, message, file, line and an empty cond, shown through the host's
    // error alert.
    EXPECT_EQ(
        scene.dialogs.ErrorAlerts(),
        std::vector<std::string>{"Can't Happen Failed Failed: errID = 7, message = m,file = f, "
                                 "line = 42, cond = <>"});

    // Messages between start-up and shutdown acquire nothing afresh.
    EXPECT_EQ(scene.host.SendInterface("Other"), host::kNoError);
    // Still only the single acquisition made at start-up.
    EXPECT_EQ(scene.host.Core().GetLedger().Acquisitions(kOneSuite, host::kAiMenuSuite.cs3), 1);

    // Wrappers as the application makes them, deleted by kind at shutdown.
    Log deleted;
    const host::MessageHeader header = scene.Header();
    // Each recording wrapper appends "~" and its name to `deleted` when destroyed, so the log
    // shows the order of deletion.
    MakeWrapper<frameworktest::RecordingNotifier>(header, "N", "Test Notifier", deleted, 0);
    MakeWrapper<frameworktest::RecordingTool>(header, "T", deleted, 0);
    MakeWrapper<frameworktest::RecordingMenuItem>(header, "M", deleted, 0);
    ASSERT_EQ(deleted, Log{});

    scene.plugin.log.clear();
    ASSERT_EQ(scene.host.SendInterface(host::kSelectorShutdown), host::kNoError);
    EXPECT_EQ(scene.plugin.log, Log{"Shutdown"});
    // Shutdown deletes menu items first, then tools, then notifiers, and empties all three
    // registries.
    EXPECT_EQ(deleted, (Log{"~M", "~T", "~N"}));
    EXPECT_TRUE(MenuItemRegistry().empty());
    EXPECT_TRUE(ToolRegistry().empty());
    EXPECT_TRUE(NotifierRegistry().empty());
    EXPECT_EQ(scene.host.Core().GetLedger().AccessHeld(scene.host.Plugin()), 0);
    // After shutdown the failure handler no longer reaches the alert, so the count stays at one.
    ReportCantHappen(7, "m", "f", 42);
    EXPECT_EQ(scene.dialogs.ErrorAlerts().size(), 1u);
    scene.ExpectBalancedAndClean();
}

TEST(PluginLifecycle, TellsThePluginOfTheStartedApplicationOnlyUntilAFailure) {
    PluginScene scene;
    scene.plugin.answers["ApplicationStarted"] = kFailure;
    scene.Load();
    // Start-up alone, not Start, so the notification can be sent separately and its answer seen.
    ASSERT_EQ(scene.host.SendInterface(host::kSelectorStartup), host::kNoError);
    // The dialog comes from the failed notification, not from start-up, so its press is scripted
    // only now.
    scene.dialogs.ExpectModal(kErrorDialog).Press(host::kOkItem);
    EXPECT_EQ(scene.host.Notify(host::kApplicationStartedNotifier),
              std::vector<host::Error>{kFailure});
    // ApplicationStartedDone is missing, because the failure stops the plug-in being told any
    // further.
    EXPECT_EQ(scene.plugin.log, (Log{"Startup", "PostStartup", "ApplicationStarted"}));
    ASSERT_EQ(scene.host.SendInterface(host::kSelectorShutdown), host::kNoError);
    scene.ExpectBalancedAndClean();
}

// Irregular lives: whatever happens, the counter never wraps and nothing is
// released that start-up did not take.
TEST(PluginLifecycle, ShutsDownAfterIrregularStartups) {
    struct Case {
        const char* what;
        std::function<void(PluginScene&)> arrange;
        host::Error startup;
        bool startupAlert;
        Log startupLog;
        bool reload;
        host::Error shutdown;
        int forgottenHolds;  // acquisitions of a suite that no release matches
    };
    // A failed start-up still lets shutdown answer 0. A reload in between leaves one suite hold
    // that no release matches. A missing suite fails start-up before the plug-in's Startup runs,
    // and shutdown answers the same error.
    const Case cases[] = {
        {"regular", [](PluginScene&) {}, 0, false, {"Startup", "PostStartup"}, false, 0, 0},
        {"startup fails",
         [](PluginScene& s) { s.plugin.answers["Startup"] = kFailure; },
         kFailure,
         true,
         {"Startup"},
         false,
         0,
         0},
        {"reload between", [](PluginScene&) {}, 0, false, {"Startup", "PostStartup"}, true, 0, 1},
        {"a missing suite",
         [](PluginScene& s) { s.host.Core().GetFaults().RemoveSuite("ATE Story Suite"); },
         host::kErrorSuiteNotFound,
         false,
         {},
         false,
         host::kErrorSuiteNotFound,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PluginScene scene;
        c.arrange(scene);
        scene.Load();
        if (c.startupAlert) {
            scene.dialogs.ExpectModal(kErrorDialog).Press(host::kOkItem);
        }
        EXPECT_EQ(scene.host.SendInterface(host::kSelectorStartup), c.startup);
        EXPECT_EQ(scene.plugin.log, c.startupLog);
        if (c.reload) {
            EXPECT_EQ(scene.host.SendAccess(host::kSelectorReload), host::kNoError);
            // The reload brings the nesting counter to 0; the shutdown that follows must not take
            // it lower, and the start-up hold stays outstanding.
            EXPECT_EQ(gSuiteNestingCounter, 0);
        }
        EXPECT_EQ(scene.host.SendInterface(host::kSelectorShutdown), c.shutdown);
        EXPECT_EQ(gSuiteNestingCounter, 0);
        EXPECT_EQ(scene.host.Core().GetLedger().AccessHeld(scene.host.Plugin()), 0);
        EXPECT_EQ(scene.Outstanding(kOneSuite), c.forgottenHolds);
        // The host recorded no misuse of its interface in any of these lives.
        EXPECT_TRUE(scene.host.Core().GetViolations().Empty())
            << testing::PrintToString(scene.host.Core().GetViolations().All());
        // With a forgotten hold the scene cannot balance, so that check is skipped for that case.
        if (c.forgottenHolds == 0) {
            scene.ExpectBalancedAndClean();
        }
    }
}

// Items of the plug-in family's groups, made during start-up as the
// application does.
TEST(FamilyMenuGroups, FileItemsUnderTheFamilyGroups) {
    constexpr const char* kWindowsGroup = "Orvanex Pavrello Windows Group";
    constexpr const char* kFiltersGroup = "Orvanex Pavrello Filters Group";
    // Longer than any family group name, so a long host group name must not hinder finding or
    // making the family's groups.
    constexpr std::size_t kLongGroupNameChars = 300;
    struct Item {
        const char* name;
        bool filters;
    };
    struct Case {
        const char* what;
        std::function<void(PluginScene&)> arrange;
        std::vector<Item> items;
        // Family groups made by the plug-in: name, host group, title.
        std::vector<std::vector<std::string>> groups;
    };
    // A group is made when the first item of its kind is made: windows items under the tool
    // palettes, filter items under filter utilities. A group the host already has is reused and
    // none is made. Removing strings 16998 and 16999 yields the default family names and an empty
    // title.
    const Case cases[] = {
        {"one windows item",
         [](PluginScene&) {},
         {{"W1", false}},
         {{kWindowsGroup, host::kMenuGroupToolPalettes, "Orvanex Pavrello"}}},
        {"two items of each",
         [](PluginScene&) {},
         {{"W1", false}, {"F1", true}, {"W2", false}, {"F2", true}},
         {{kWindowsGroup, host::kMenuGroupToolPalettes, "Orvanex Pavrello"},
          {kFiltersGroup, host::kMenuGroupFilterUtilities, "Orvanex Pavrello"}}},
        {"the group exists already",
         [](PluginScene& s) { s.host.Menus().AddHostGroup(kWindowsGroup); },
         {{"W1", false}},
         {}},
        {"a host group's name is longer than any of ours",
         [](PluginScene& s) { s.host.Menus().AddHostGroup(std::string(kLongGroupNameChars, 'G')); },
         {{"W1", false}},
         {{kWindowsGroup, host::kMenuGroupToolPalettes, "Orvanex Pavrello"}}},
        {"the group exists after a long-named one",
         [](PluginScene& s) {
             s.host.Menus().AddHostGroup(std::string(kLongGroupNameChars, 'G'));
             s.host.Menus().AddHostGroup(kWindowsGroup);
         },
         {{"W1", false}},
         {}},
        {"no family names",
         [](PluginScene& s) { s.resources.RemoveString(16998).RemoveString(16999); },
         {{"W1", false}, {"F1", true}},
         {{"Mor7Lant PluginFamily Windows Group", host::kMenuGroupToolPalettes, ""},
          {"Mor7Lant PluginFamily Filters Group", host::kMenuGroupFilterUtilities, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PluginScene scene;
        // Item text comes from entry kItemList + index, so every item made here should show this
        // text.
        scene.resources.ReplaceString(kItemList + 1, "Eintrag");
        c.arrange(scene);
        scene.Load();
        host::Error answer = 0;
        ASSERT_EQ(scene.host.SendInterface(host::kSelectorStartup), host::kNoError);
        for (const Item& item : c.items) {
            auto* made = MakeWrapper<FamilyMenuItem>(scene.Header(), item.name, item.filters,
                                                     kItemList, 1, &answer);
            ASSERT_NE(made, nullptr) << item.name;
            EXPECT_EQ(made->result, host::kNoError);
        }
        std::vector<std::vector<std::string>> groups;
        // Groups the plug-in made appear as menu items with a submenu; the submenu bears the
        // item's own name and the options are 0.
        for (const standin::MenuItemRecord& record : scene.host.Menus().Items()) {
            if (!record.submenu.empty()) {
                EXPECT_EQ(record.submenu, record.name);
                EXPECT_EQ(record.options, 0);
                groups.push_back({record.name, record.group, record.text});
            }
        }
        EXPECT_EQ(groups, c.groups);
        for (const Item& item : c.items) {
            const standin::MenuItemRecord* record = scene.host.Menus().FindItem(item.name);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->text, "Eintrag");
            EXPECT_EQ(record->options, 1);
            const standin::MenuGroupRecord* group = scene.host.Menus().FindGroup(record->group);
            ASSERT_NE(group, nullptr);
            // An item in a group the plug-in made sits under that group's parent item; in a group
            // the host already had, under none.
            EXPECT_EQ(group->parentItem, c.groups.empty() ? "" : group->name);
        }
        ASSERT_EQ(scene.host.SendInterface(host::kSelectorShutdown), host::kNoError);
        scene.ExpectBalancedAndClean();
    }
}

TEST(FamilyMenuGroups, GivesNoItemWhenTheHostRefusesIt) {
    struct Case {
        const char* what;
        const char* refused;
    };
    const Case cases[] = {
        {"the group's item", "Orvanex Pavrello Windows Group"},
        {"the item", "W1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PluginScene scene;
        // Registration under this name answers kFailure: either the group's own menu item or the
        // item itself.
        scene.host.Core().GetFaults().RefuseRegistration(c.refused, kFailure);
        scene.Load();
        ASSERT_EQ(scene.host.SendInterface(host::kSelectorStartup), host::kNoError);
        host::Error answer = 0;
        host::MenuItem item;
        EXPECT_EQ(AddMenuItemToWindowsGroup(scene.Header(), "W1", kItemList, 1, &item), kFailure);
        // A refused item leaves the out handle empty.
        EXPECT_FALSE(item);
        // MakeWrapper gives no wrapper when its item cannot be added.
        EXPECT_EQ(MakeWrapper<FamilyMenuItem>(scene.Header(), "W1", false, kItemList, 1, &answer),
                  nullptr);
        ASSERT_EQ(scene.host.SendInterface(host::kSelectorShutdown), host::kNoError);
        scene.ExpectBalancedAndClean();
    }
}

}  // namespace
