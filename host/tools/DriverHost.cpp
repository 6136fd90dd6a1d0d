/*
 * Runs one session of the plug-in inside the host for a driver command. Start reads the
 * preferences, loads the library and starts it. OpenNew or Open then supplies the document,
 * palettes are reached the way a user reaches them, and Save and Finish write the results. After
 * each step that can make the plug-in show something, Report passes on what appeared in the host's
 * logs since its last call, keeping one counter per log so each entry is printed once. Marks taken
 * with Mark let a command ask what happened between two moments, and LastTexts and
 * LastErrorMessage read the texts of the newest run of a dialog.
 */
#include "DriverHost.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "PreferenceFile.h"
#include "SvgReader.h"
#include "SvgWriter.h"
#include "host/HostErrors.h"
#include "host/HostMessages.h"

namespace driver {

namespace {

// Name of the modal dialog that carries the plug-in's error alert; ErrorShownSince and
// LastErrorMessage look for runs of this name.
constexpr const char* kErrorDialog = "Error";
// One-based position of the message among that dialog's texts, so LastErrorMessage reads index 1.
constexpr std::size_t kErrorMessageItem = 2;
constexpr const char* kPluginFileName = "strivelo-cs3.so";

// A code as the plug-in's error alert shows it: its four characters when
// they are printable, else its number.
std::string CodeText(host::Error code) {
    // FourCharCodeChars yields characters only for a printable code, which is then shown in single
    // quotes; any other code is shown as its decimal number.
    if (const auto chars = host::FourCharCodeChars(code)) {
        std::string text(1, '\'');
        text.append(chars->begin(), chars->end());
        return text += '\'';
    }
    return std::to_string(code);
}

// Buttons say nothing the user needs to read.
bool IsButtonText(const std::string& text) {
    // Report leaves these two labels out of a dialog's texts.
    return text == "OK" || text == "Abbrechen";
}

}  // namespace

DriverHost::DriverHost(std::ostream& messages) : messages_(messages) {}

// Only a host that was started gets the shutdown message. Finish clears started_, so the message
// is not sent a second time here.
DriverHost::~DriverHost() {
    if (host_ && started_) {
        host_->SendInterface(host::kSelectorShutdown);
    }
}

std::string DriverHost::Start(const std::string& pluginPath, const std::string& preferencesPath) {
    const standin::PreferenceFileRead read =
        standin::LoadPreferenceFile(preferencesPath, preferences_);
    // A file that exists but cannot be read stops the start. A missing file gives an empty error,
    // and the preferences stay as constructed.
    if (!read.error.empty()) {
        return read.error;
    }
    preferencesPath_ = preferencesPath;
    // Damaged preferences never stop the program: it starts from the
    // defaults, and the file is kept for whoever wants to look at it.
    if (!read.damage.empty()) {
        std::string aside;
        if (const std::string error = standin::KeepAside(preferencesPath, aside); error.empty()) {
            Say() << read.damage << "; kept as " << aside << ", starting from the defaults\n";
        } else {
            Say() << read.damage << "; " << error
                  << "; starting from the defaults, which are not saved\n";
            // With the path cleared, Finish saves nothing, so the damaged file, which could not be
            // moved, is not written over.
            preferencesPath_.clear();
        }
    }
    host_ = std::make_unique<standin::StandInHost>(
        standin::StandInHostOptions{host::Generation::kCs3, &preferences_});
    // Set before the library is loaded and started, so that dialogs run during start-up are
    // answered too.
    host_->Dialogs().AnswerWithDefaultButton(true);
    std::string reason;
    if (!host_->LoadLibrary(pluginPath, &reason)) {
        return "cannot load the plug-in: " + reason;
    }
    const host::Error error = host_->Start();
    // started_ is set even when the plug-in reports an error, so Finish or the destructor still
    // sends it shutdown. Report runs before returning, so the alerts of a failed start are passed
    // on.
    started_ = true;
    Report();
    if (error != host::kNoError) {
        return "the plug-in did not start (error " + CodeText(error) + ")";
    }
    return {};
}

void DriverHost::OpenNew(const std::string& layerName) {
    document_ = host_->Documents().OpenNew(
        {"", standin::kDefaultPageWidthPoints, standin::kDefaultPageHeightPoints, {{layerName}}});
    Report();
}

std::string DriverHost::Open(const std::string& path) {
    const standin::SvgOpened opened =
        standin::OpenSvgDocument(host_->Documents(), host_->Fonts(), path);
    // The path is put in front only when the error text does not already contain it, so every
    // message names its file once.
    if (!opened.document) {
        return opened.error.find(path) == std::string::npos ? path + ": " + opened.error
                                                            : opened.error;
    }
    document_ = opened.document;
    // Skipped elements and style rules are only reported; the document still opens and becomes the
    // current one.
    if (opened.skippedElements > 0) {
        Say() << path << ": " << opened.skippedElements
              << " elements print that the host does not draw (the file keeps them)\n";
    }
    if (opened.skippedStyleRules > 0) {
        Say() << path << ": " << opened.skippedStyleRules
              << " style sheet selectors or rules the host does not read\n";
    }
    Report();
    return {};
}

std::ostream& DriverHost::Say() {
    return messages_ << "strivelo-host: ";
}

std::string DriverHost::Save(const std::string& path) {
    return standin::SaveSvgDocument(host_->Documents(), host_->Fonts(), document_, path);
}

std::string DriverHost::Finish() {
    if (!started_) {
        return {};
    }
    // Cleared before the shutdown, so a second Finish or the destructor does nothing more.
    started_ = false;
    host_->SendInterface(host::kSelectorShutdown);
    Report();
    // An empty path here means Start found the file damaged and could not keep it aside, so the
    // defaults are not saved.
    if (preferencesPath_.empty()) {
        return {};
    }
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(preferencesPath_).parent_path();
    // The preferences folder is made when it is missing; an error from this is not reported, and
    // only the save's result is returned.
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
    }
    return standin::SavePreferenceFile(preferencesPath_, preferences_);
}

void DriverHost::Report() {
    const auto& modals = host_->Dialogs().ModalLog();
    // Each reported counter holds how many entries of its log were already passed on, so this loop
    // prints only the ones added since, in log order.
    for (; reportedModals_ < modals.size(); ++reportedModals_) {
        const standin::ModalRun& run = modals[reportedModals_];
        messages_ << "dialog \"" << run.name << "\":";
        for (const auto& [item, text] : run.texts) {
            // Empty texts and button labels are dropped; a run named Info with texts "", "Saved"
            // and "OK" prints: dialog "Info": Saved
            if (!text.empty() && !IsButtonText(text)) {
                messages_ << ' ' << text;
            }
        }
        messages_ << '\n';
    }
    const auto& alerts = host_->Dialogs().ErrorAlerts();
    for (; reportedAlerts_ < alerts.size(); ++reportedAlerts_) {
        messages_ << "alert: " << alerts[reportedAlerts_] << '\n';
    }
    for (; reportedBeeps_ < host_->Platform().Beeps(); ++reportedBeeps_) {
        messages_ << "beep\n";
    }
    const auto& violations = host_->Core().GetViolations().All();
    for (; reportedViolations_ < violations.size(); ++reportedViolations_) {
        messages_ << "host: the plug-in made a mistake: " << violations[reportedViolations_]
                  << '\n';
    }
}

// Only modal runs and beeps are counted; alerts and violations have no mark.
DriverHost::Marks DriverHost::Mark() const {
    return {host_->Dialogs().ModalLog().size(), host_->Platform().Beeps()};
}

bool DriverHost::ErrorShownSince(const Marks& marks) const {
    return RanSince(marks, kErrorDialog);
}

bool DriverHost::BeepedSince(const Marks& marks) const {
    return host_->Platform().Beeps() > marks.beeps;
}

// Only runs logged at or after the mark count, matched by exact name.
bool DriverHost::RanSince(const Marks& marks, std::string_view dialog) const {
    const auto& modals = host_->Dialogs().ModalLog();
    for (std::size_t i = marks.modals; i < modals.size(); ++i) {
        if (modals[i].name == dialog) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> DriverHost::LastTexts(std::string_view dialog) const {
    const auto& modals = host_->Dialogs().ModalLog();
    // Searched from the newest run backwards, so the texts are those of the most recent run of
    // that name, in the order run->texts holds them.
    for (auto run = modals.rbegin(); run != modals.rend(); ++run) {
        if (run->name == dialog) {
            std::vector<std::string> texts;
            for (const auto& [item, text] : run->texts) {
                texts.push_back(text);
            }
            return texts;
        }
    }
    return {};
}

std::string DriverHost::ShowPalette(std::string_view name, std::string_view tool,
                                    std::string_view menuItem) {
    // The tool is selected only when the host knows it; the palette is looked up afterwards either
    // way.
    if (!tool.empty() && host_->Tools().FindTool(tool) != nullptr) {
        host_->SendTool(tool, host::kSelectorSelect);
    }
    host::Dialog palette = Palette(name);
    // The menu item is sent only for a palette that exists but is hidden, and the palette is
    // looked up again after the menu has run.
    if (palette && !host_->Dialogs().View(palette).visible && !menuItem.empty() &&
        host_->Menus().FindItem(menuItem) != nullptr) {
        host_->SendMenu(menuItem, host::kSelectorGo);
        palette = Palette(name);
    }
    Report();
    // A palette that is missing, or still hidden after both routes, is an error.
    if (!palette || !host_->Dialogs().View(palette).visible) {
        return "the plug-in shows no palette \"" + std::string(name) + "\"";
    }
    return {};
}

std::string DefaultPluginPath(const std::string& programPath) {
    std::error_code error;
    // The program path is resolved through its links first. For /opt/x/bin/strivelo-host the
    // library looked for is /opt/x/lib with the plug-in's file name.
    const std::filesystem::path program = std::filesystem::canonical(programPath, error);
    if (!error) {
        const std::filesystem::path installed =
            program.parent_path().parent_path() / "lib" / kPluginFileName;
        if (std::filesystem::exists(installed, error)) {
            return installed.string();
        }
    }
    // Any failure to resolve the program, or an installed library that is not there, falls back to
    // the path fixed when the program was built.
    return STRIVELO_BUILT_PLUGIN_PATH;
}

std::string DefaultPreferencesPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path folder;
    // XDG_CONFIG_HOME counts only when it is an absolute path. A relative or empty value falls
    // through to HOME, and with no usable HOME the current folder is used.
    if (config != nullptr && config[0] == '/') {
        folder = config;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != 0) {
        folder = std::filesystem::path(home) / ".config";
    } else {
        folder = ".";
    }
    return (folder / "strivelo-host" / "prefs").string();
}

std::string DriverHost::LastErrorMessage() const {
    const std::vector<std::string> texts = LastTexts(kErrorDialog);
    // No run of the error dialog, or a run with fewer than two texts, gives an empty message.
    return texts.size() >= kErrorMessageItem ? texts[kErrorMessageItem - 1] : std::string();
}

}  // namespace driver
