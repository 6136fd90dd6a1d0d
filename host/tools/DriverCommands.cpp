/*
 * Drives the plug-in through the host's dialog manager as a user would, for the driver's make,
 * read, check, profile, change-bwr, fix-deviation and types commands. Most Run functions check
 * their options first, then open or create a document, show a palette through DriverHost, and act
 * on it through PaletteUser or through modal expectations and file-dialog answers queued before
 * the action that opens them. Success is judged by marks taken just before an action: beeps, error
 * alerts, dialogs that ran and file answers left pending. Results go to out, progress and refusals
 * to host.Say(). Refuse flushes the host's messages and returns kExitRefused.
 */
#include "DriverCommands.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "M7LBarcodePaletteItems.h"
#include "M7LCheckPaletteItems.h"
#include "M7LSymbologies.h"
#include "M7LUnits.h"
#include "host/AdmSuites.h"
#include "host/HostMessages.h"

namespace driver {

namespace {

// Bars of heights closer than this, in points, are of one height.
constexpr double kHeightStepPoints = 1e-3;

// What the user sees and touches of the plug-in: its tools, menu items,
// palettes with their items, and its modal dialogs.
constexpr const char* kCreateTool = "Mor7Lant Barcode Create Tool";
// The measure tool reads a barcode along a dragged line into the barcode palette; RunRead uses it.
constexpr const char* kMeasureTool = "Mor7Lant Barcode Measure Tool";
constexpr const char* kBarcodeMenuItem = "Barcode Readout";
constexpr const char* kCheckMenuItem = "Check Readout";
// Document-wide actions sent through the host's menus by RunGlobalAction; each must show
// kActionResultDialog to count as done.
constexpr const char* kChangeBwrMenuItem = "Filter Change BWR";
constexpr const char* kFixDeviationMenuItem = "Filter Fix Deviation";

constexpr const char* kBarcodePalette = "BarcodeDialog";
// Item numbers of the barcode palette, taken from the plug-in's own header so they follow its
// layout.
constexpr std::int32_t kSideMenuItem = M7LBarcodePaletteItems::kSideMenuItem;
constexpr std::int32_t kTypeItem = M7LBarcodePaletteItems::kTypePopUpItem;
constexpr std::int32_t kTryAgainItem = M7LBarcodePaletteItems::kTryAgainItem;
constexpr std::int32_t kCodeItem = M7LBarcodePaletteItems::kCodeItem;
constexpr std::int32_t kCodeWarningItem = M7LBarcodePaletteItems::kCodeWarningItem;
constexpr std::int32_t kBwrItem = M7LBarcodePaletteItems::kBarWidthReductionItem;
constexpr std::int32_t kMagnificationItem = M7LBarcodePaletteItems::kMagnificationItem;
constexpr std::int32_t kHeightItem = M7LBarcodePaletteItems::kBarHeightItem;
constexpr std::int32_t kRatioItem = M7LBarcodePaletteItems::kRatioItem;
constexpr std::int32_t kMaxDeviationItem = M7LBarcodePaletteItems::kMaxDeviationItem;
constexpr std::int32_t kMeanDeviationItem = M7LBarcodePaletteItems::kMeanDeviationItem;
constexpr std::int32_t kOcrbItem = M7LBarcodePaletteItems::kOcrbItem;
constexpr std::int32_t kQuietZoneItem = M7LBarcodePaletteItems::kQuietZoneItem;
constexpr std::int32_t kBearerBarsItem = M7LBarcodePaletteItems::kBearerBarsItem;
constexpr std::int32_t kTextScaleItem = M7LBarcodePaletteItems::kTextScalingItem;
constexpr std::int32_t kEndBarsItem = M7LBarcodePaletteItems::kEndBarsItem;
constexpr std::int32_t kCenterTextItem = M7LBarcodePaletteItems::kTextAlignItem;
// Side menu entries, matched by their exact text in the menu; if the plug-in's wording differs,
// SetMenuMark fails and make refuses.
constexpr const char* kSelfCheckEntry = "Selbstüberprüfung";
constexpr const char* kAllowIllegalEntry = "Ungültige Werte zulassen";
constexpr const char* kEraseBoxEntry = "Weißen Hintergrund hinzufügen";
constexpr const char* kOutlinesEntry = "Text In Zeichenpfade wandeln";
// A run of either dialog since the mark means the create tool refused the settings or its own
// check of the symbol.
constexpr const char* kIllegalParamsDialog = "Alert Illegal Params Dialog";
constexpr const char* kSelfCheckFailedDialog = "Mor7Lant_SelfCheckFailed";

constexpr const char* kCheckPalette = "CheckDialog";
// Item numbers of the check palette; the three icons are also the values StatusWord turns into
// words.
constexpr std::int32_t kResultListItem = M7LCheckPalette::kListItem;
constexpr std::int32_t kCheckItem = M7LCheckPalette::kCheckItem;
constexpr std::int32_t kTransferItem = M7LCheckPalette::kTransferItem;
constexpr std::int32_t kCountItem = M7LCheckPalette::kCountItem;
constexpr std::int32_t kStatusItem = M7LCheckPalette::kStatusItem;
constexpr const char* kEditProfileEntry = "Profil bearbeiten";
constexpr const char* kReportSettingsEntry = "Report-Einstellungen bearbeiten";
constexpr std::int32_t kStatusPassedIcon = M7LCheckPalette::kStatusOKIcon;
constexpr std::int32_t kStatusFailedIcon = M7LCheckPalette::kStatusErrorIcon;
constexpr std::int32_t kStatusFixedIcon = M7LCheckPalette::kStatusFixedIcon;

constexpr const char* kProfileDialog = "EditProfileDialog";
// Item numbers of the profile editor dialog, used by the scripts queued before it opens.
constexpr std::int32_t kProfileNameItem = 4;
constexpr std::int32_t kProfileLoadItem = 5;
constexpr std::int32_t kProfileSaveItem = 6;
constexpr std::int32_t kProfileSaveAsItem = 7;
constexpr std::int32_t kProfileSavedItem = 9;
constexpr std::int32_t kProfileCheckSumItem = 11;
constexpr std::int32_t kProfileCodeItem = 18;
constexpr std::int32_t kProfileTypeItem = 20;
constexpr std::int32_t kProfileOverprintOnlyItem = 45;
// Marks "no such item" in kProfileTests; PrintProfile, ReadProfileChanges and ProfileChangeMistake
// skip or reject it.
constexpr std::int32_t kNoItem = 0;
constexpr const char* kReportSettingsDialog = "ReportSettingsDialog";
// The report settings popups are set by index into kReportFormats and kReportUnits, so those
// arrays must list entries in the popups' order.
constexpr std::int32_t kReportFormatItem = 4;
constexpr std::int32_t kReportUnitsItem = 6;
constexpr std::int32_t kReportOnCheckItem = 11;

constexpr const char* kBwrChangeDialog = "Mor7Lant Global BWR Change";
// Number box of the change dialog; its value is in points, converted from millimetres by
// RunChangeBwr.
constexpr std::int32_t kNewBwrItem = 3;
constexpr const char* kActionResultDialog = "Mor7Lant Performed Global Action Dialog";
// Items of the result dialog, numbered from 1; RunGlobalAction reads its texts at item - 1.
constexpr std::int32_t kActionNameItem = 2;
constexpr std::int32_t kActionFoundItem = 3;
constexpr std::int32_t kActionChangedItem = 4;
constexpr std::int32_t kActionCoveredItem = 9;

// The profile editor's tests as the profile command names them: the test's
// check box, its fix's, the number boxes of its limits, and the other item
// of its row with the word it is printed with.
struct ProfileTest {
    // The name used by --tests, --fixes and their --no- forms, and printed by PrintProfile.
    std::string_view name;
    std::int32_t item;
    // kNoItem when the test has no fix; ReadProfileChanges then refuses --fixes for it.
    std::int32_t fixItem;
    // Up to two limit boxes, a minimum and a maximum; each must appear in kProfileNumbers because
    // NumberBox dereferences its search result unchecked.
    std::array<std::int32_t, 2> limitItems;
    std::int32_t otherItem;
    // Printed before the other item's value; empty prints the value alone.
    std::string_view otherWord;
};

// PrintProfile prints the tests in this order. Every limit item here (16, 23, 26, 29, 32, 34, 36,
// 38, 41) has a row in kProfileNumbers.
constexpr ProfileTest kProfileTests[] = {
    {"all-equal", 13, kNoItem, {kNoItem, kNoItem}, kNoItem, ""},
    {"count", 14, kNoItem, {16, kNoItem}, kNoItem, ""},
    {"code", 17, kNoItem, {kNoItem, kNoItem}, kProfileCodeItem, "pattern"},
    {"type", 19, kNoItem, {kNoItem, kNoItem}, kProfileTypeItem, ""},
    {"bwr", 21, 24, {23, kNoItem}, kNoItem, ""},
    {"magnification", 25, kNoItem, {26, 29}, kNoItem, ""},
    {"height", 31, kNoItem, {32, 34}, kNoItem, ""},
    {"ratio", 35, kNoItem, {36, 38}, kNoItem, ""},
    {"deviation", 39, 42, {41, kNoItem}, kNoItem, ""},
    {"one-colour", 43, kNoItem, {kNoItem, kNoItem}, kNoItem, ""},
    {"overprint", 44, 46, {kNoItem, kNoItem}, kProfileOverprintOnlyItem, "overprint only"},
};

// A number box of the profile editor, the option that sets it, and how a
// value of the option is shown there.
struct ProfileNumber {
    std::string_view option;
    std::int32_t item;
    // For example --bwr 0.02 puts 0.02 * kPointsPerMillimetre into box 23, and ShownNumber divides
    // it back out.
    double perUnit;  // the box's value for one unit of the option
    // The digits ShownNumber prints, and the digits RunProfile compares when it checks that a
    // value was taken.
    int decimals;
    std::string_view unit;
};

// Options of the profile command that type into number boxes; ReadProfileChanges queues them in
// this order.
constexpr ProfileNumber kProfileNumbers[] = {
    {"--count", 16, 1.0, 0, ""},
    {"--bwr", 23, kPointsPerMillimetre, 4, " mm"},
    {"--mag-min", 26, 1.0, 2, " %"},
    {"--mag-max", 29, 1.0, 2, " %"},
    {"--height-min", 32, kPointsPerMillimetre, 3, " mm"},
    {"--height-max", 34, kPointsPerMillimetre, 3, " mm"},
    {"--ratio-min", 36, 1.0, 3, ""},
    {"--ratio-max", 38, 1.0, 3, ""},
    {"--deviation", 41, kPointsPerMillimetre, 5, " mm"},
};

// The other readings of one barcode that --next shows at most.
constexpr int kMostReadings = 32;
// A long check tells its progress after each so many rows.
constexpr std::size_t kProgressRows = 100;
// The layer of a new document.
constexpr const char* kNewLayerName = "Ebene 1";
// Where the create tool clicks unless told: an inch in from the page's
// bottom left, as points.
constexpr host::RealPoint kDefaultClick{72.0f, 72.0f};

// One symbology the driver accepts: the code typed on the command line and the popup text it is
// chosen by.
struct TypeName {
    std::string_view code;
    std::string_view name;  // as the barcode palette's type popup shows it
};

// Counted at compile time so kTypeNames is sized to the non-separator entries exactly.
constexpr std::size_t kTypeCount = static_cast<std::size_t>(
    std::count_if(std::begin(kM7LSymbologies), std::end(kM7LSymbologies),
                  [](const M7LSymbology& symbology) { return !M7LIsSeparator(symbology); }));

// Filled in kM7LSymbologies order, skipping separators; TypeOfCode and TypeOfName return the first
// match if a code or name repeats.
constexpr auto kTypeNames = [] {
    std::array<TypeName, kTypeCount> types{};
    std::size_t type = 0;
    for (const M7LSymbology& symbology : kM7LSymbologies) {
        if (!M7LIsSeparator(symbology)) {
            types[type++] = {symbology.code, symbology.name};
        }
    }
    return types;
}();

// The report's formats and units as the report settings' popups list them.
constexpr std::array<std::string_view, 3> kReportFormats = {"txt", "html", "xml"};
constexpr std::array<std::string_view, 5> kReportUnits = {"mm", "cm", "in", "pt", "mil"};

// A finite number: from_chars also takes "inf" and "nan".
std::optional<double> ParseReal(std::string_view text) {
    // from_chars takes no leading '+' or blanks, so " 5" and "+5" are refused too.
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used: "12mm" stops before "mm" and is refused; "1e400" is out of
    // range and gives an error.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Numbers separated by commas, exactly count of them.
std::optional<std::vector<float>> ParseReals(std::string_view text, std::size_t count) {
    // Each piece between commas is parsed as a double and narrowed to float. For "10,20" with
    // count 2: "10" is taken, the rest is "20", which has no comma and ends the loop with two
    // values.
    std::vector<float> values;
    for (bool more = true; more;) {
        const std::size_t comma = text.find(',');
        const std::optional<double> value = ParseReal(text.substr(0, comma));
        // Checked before the push, so "1,2,3" with count 2 fails on its third value; an empty
        // piece, as in "1,,2" or a trailing comma, fails ParseReal.
        if (!value || values.size() == count) {
            return std::nullopt;
        }
        values.push_back(static_cast<float>(*value));
        more = comma != std::string_view::npos;
        text.remove_prefix(more ? comma + 1 : text.size());
    }
    if (values.size() != count) {
        return std::nullopt;
    }
    return values;
}

std::string Fixed(double value, int decimals) {
    // A value that rounds to zero shows without a sign.
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) {
        value = 0;
    }
    std::ostringstream text;
    // The classic locale keeps a '.' decimal point whatever the global locale, so output and
    // comparisons with typed values match.
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

// Linear search of kTypeNames by command-line code; nullptr when none.
const TypeName* TypeOfCode(std::string_view code) {
    const auto found = std::find_if(std::begin(kTypeNames), std::end(kTypeNames),
                                    [&](const TypeName& type) { return type.code == code; });
    return found != std::end(kTypeNames) ? &*found : nullptr;
}

// Reverse lookup by popup text; nullptr when the text is not a listed type, which the printers
// show as "?" or "none".
const TypeName* TypeOfName(std::string_view name) {
    const auto found = std::find_if(std::begin(kTypeNames), std::end(kTypeNames),
                                    [&](const TypeName& type) { return type.name == name; });
    return found != std::end(kTypeNames) ? &*found : nullptr;
}

// The index of the entry of a popup or menu item with the text; -1 when
// there is none.
int EntryIndex(const standin::ItemSnapshot& item, std::string_view text) {
    // The first entry with exactly that text wins.
    for (std::size_t i = 0; i < item.entries.size(); ++i) {
        if (item.entries[i].text == text) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The palette, shown, and a view of it; the user's actions go through
// the host's dialog manager as clicks and typing do.
class PaletteUser {
public:
    // name_ views the caller's text, which must outlive the object; the callers here pass the
    // palette name constants.
    PaletteUser(DriverHost& host, std::string_view name) : host_(host), name_(name) {}

    // Each call takes a fresh snapshot, so Item and Has after an action see its effect; Item
    // throws through at() if the palette has no such item.
    standin::DialogSnapshot View() { return Dialogs().View(Dialog()); }
    standin::ItemSnapshot Item(std::int32_t item) { return View().items.at(item); }
    bool Has(std::int32_t item) { return View().items.count(item) != 0; }

    bool Choose(std::int32_t item, std::string_view entry) {
        // An item or entry that is not there gives -1, and nothing is selected.
        const int index = Has(item) ? EntryIndex(Item(item), entry) : -1;
        return index >= 0 && Select(item, index);
    }
    bool Select(std::int32_t item, int index) {
        return Dialogs().UserSelectEntry(Dialog(), item, index);
    }
    bool Type(std::int32_t item, const std::string& text) {
        return Dialogs().UserSetText(Dialog(), item, text);
    }
    // Sets a toggle to the state; true when it is in that state afterwards.
    bool Toggle(std::int32_t item, bool on) {
        // The change is sent only when the state differs; if the manager does not take it, the
        // re-read shows the old state and false is returned.
        if (Item(item).boolean != on) {
            Dialogs().UserSetBoolean(Dialog(), item, on);
        }
        return Item(item).boolean == on;
    }
    // A checked entry of the side menu, set to the state by choosing it.
    bool SetMenuMark(std::string_view entry, bool on) {
        // Choosing a checked entry flips its mark, so it is chosen only when the mark differs;
        // choosing it again would undo the change. The menu is read again to confirm.
        const standin::ItemSnapshot menu = Item(kSideMenuItem);
        const int index = EntryIndex(menu, entry);
        if (index < 0) {
            return false;
        }
        if (menu.entries[static_cast<std::size_t>(index)].checked != on) {
            Dialogs().UserSelectEntry(Dialog(), kSideMenuItem, index);
        }
        return Item(kSideMenuItem).entries[static_cast<std::size_t>(index)].checked == on;
    }
    bool Press(std::int32_t item) { return Dialogs().UserPress(Dialog(), item); }
    // Looked up through the host on each call rather than kept.
    host::Dialog Dialog() const { return host_.Palette(name_); }

private:
    standin::DialogManager& Dialogs() { return host_.Dialogs(); }

    DriverHost& host_;
    std::string_view name_;
};

// What the barcode palette shows, a field a line; the bar height measured
// on the drawing where one is given.
void PrintBarcodePalette(PaletteUser& palette, std::ostream& out,
                         std::optional<double> barHeightMm = std::nullopt) {
    // One snapshot for the whole printout, so all fields come from the same state.
    const standin::DialogSnapshot view = palette.View();
    const standin::ItemSnapshot& popup = view.items.at(kTypeItem);
    // No active entry gives an empty name, which TypeOfName does not find, so the type prints as
    // "?".
    const std::string name =
        popup.activeEntry >= 0 ? popup.entries.at(static_cast<std::size_t>(popup.activeEntry)).text
                               : std::string();
    const TypeName* type = TypeOfName(name);
    out << "type: " << (type != nullptr ? type->code : "?") << " (" << name << ")\n";
    out << "code: " << view.items.at(kCodeItem).text << '\n';
    // The palette holds lengths in points; shown in millimetres with the given digits.
    const auto millimetres = [&](std::int32_t item, int decimals) {
        return Fixed(view.items.at(item).number / kPointsPerMillimetre, decimals) + " mm";
    };
    out << "bar width reduction: " << millimetres(kBwrItem, 4) << '\n';
    out << "magnification: " << Fixed(view.items.at(kMagnificationItem).number, 2) << " %\n";
    out << "bar height: "
        << (barHeightMm ? Fixed(*barHeightMm, 3) + " mm" : millimetres(kHeightItem, 3)) << '\n';
    // The ratio is printed only while its box is enabled.
    if (view.items.at(kRatioItem).enabled) {
        out << "wide/narrow ratio: " << Fixed(view.items.at(kRatioItem).number, 3) << '\n';
    }
    // The deviation boxes are printed only while visible.
    if (view.items.at(kMaxDeviationItem).visible) {
        out << "max deviation: " << millimetres(kMaxDeviationItem, 4) << '\n';
        out << "mean deviation: " << millimetres(kMeanDeviationItem, 4) << '\n';
    }
    // Apart from kCodeWarningItem, the warning mark of each value is read from the item numbered
    // one above that value's box; a visible mark prints a warning line.
    for (const auto& [item, what] :
         {std::pair{kCodeWarningItem, "the code"},
          std::pair{kBwrItem + 1, "the bar width reduction"},
          std::pair{kMagnificationItem + 1, "the magnification"},
          std::pair{kHeightItem + 1, "the bar height"}, std::pair{kRatioItem + 1, "the ratio"}}) {
        if (view.items.at(item).visible) {
            out << "warning: the palette marks " << what << " as outside the type's limits\n";
        }
    }
}

int Refuse(DriverHost& host, const std::string& why) {
    // Reports pending host messages before the reason, so the reason comes last in the output.
    host.Report();
    host.Say() << why << '\n';
    return kExitRefused;
}

// The art in the layers' groups, by token.
std::set<std::uint64_t> LayerArt(DriverHost& host) {
    // Only the direct children of each layer's group are listed, by token; RunMake compares these
    // sets before and after the click to find the new art.
    standin::DocumentStore& store = host.Documents();
    std::set<std::uint64_t> art;
    for (const host::Layer layer : store.Document(host.Document()).layers) {
        for (const host::Art child : store.PeekArt(store.PeekLayer(layer)->group)->children) {
            art.insert(child.token);
        }
    }
    return art;
}

// The heights, in points, of the upright rectangles within the art.
void CollectBarHeights(const standin::DocumentStore& store, host::Art art,
                       std::map<long long, int>& heights) {
    // Children are visited first, so bars inside groups and compound art are found too.
    const standin::ArtRecord& record = *store.PeekArt(art);
    for (const host::Art child : record.children) {
        CollectBarHeights(store, child, heights);
    }
    // Only closed paths with four anchors can be a rectangle.
    if (record.type != host::ArtType::kPath || !record.closed || record.segments.size() != 4) {
        return;
    }
    std::set<float> xs;
    std::set<float> ys;
    for (const host::PathSegment& segment : record.segments) {
        xs.insert(segment.anchor.h);
        ys.insert(segment.anchor.v);
    }
    // Two distinct x values and two distinct y values make an upright rectangle; a rotated one has
    // more and is skipped. It counts as a bar only when taller than wide.
    if (xs.size() == 2 && ys.size() == 2 &&
        *ys.rbegin() - *ys.begin() > *xs.rbegin() - *xs.begin()) {
        // The height is counted in steps of kHeightStepPoints: 22.8504 pt becomes key 22850, so
        // heights differing by float noise share a key.
        ++heights[std::llround((*ys.rbegin() - *ys.begin()) / kHeightStepPoints)];
    }
}

// The bar height of the new art in millimetres, as a ruler shows it: the
// height most of its bars have (guard bars, add-ons and bearer bars
// differ); 0 when it has no bars.
double MadeBarHeight(DriverHost& host, const std::set<std::uint64_t>& before) {
    // Only art added since before is measured, so bars already on the layers do not count.
    std::map<long long, int> heights;
    for (const std::uint64_t art : LayerArt(host)) {
        if (before.count(art) == 0) {
            CollectBarHeights(host.Documents(), host::Art{art}, heights);
        }
    }
    // max_element returns the first of equal counts, and the map is ordered by height, so a tie
    // goes to the lower height. For 30 bars at key 22850 and 4 guard bars at 24500, key 22850
    // wins.
    const auto most =
        std::max_element(heights.begin(), heights.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    // The key times the step gives points again, divided into millimetres.
    return most == heights.end()
               ? 0.0
               : static_cast<double>(most->first) * kHeightStepPoints / kPointsPerMillimetre;
}

// Makes the named layer current, adding it on top when there is none.
void UseLayer(DriverHost& host, const std::string& name) {
    standin::DocumentStore& store = host.Documents();
    // The first layer with the name is used.
    for (const host::Layer layer : store.Document(host.Document()).layers) {
        if (store.PeekLayer(layer)->name == name) {
            store.SetCurrentLayer(layer);
            return;
        }
    }
    // No layer had the name: a new one is added and made current, so the create tool draws into
    // it.
    store.SetCurrentLayer(store.AddLayer(host.Document(), {name}));
}

// Whether the palette's spelling of a code carries what was entered: the
// same characters, apart from hyphens and blanks, and perhaps check
// characters added at the end.
bool SpellsTheSameData(std::string_view entered, std::string_view shown) {
    // Hyphens and blanks are dropped from both spellings before comparing.
    const auto data = [](std::string_view code) {
        std::string kept;
        for (const char c : code) {
            if (c != '-' && c != ' ') {
                kept += c;
            }
        }
        return kept;
    };
    // A prefix test: check characters appended at the end pass, any change within the data fails.
    // For entered "400-638" and shown "400 6382", "400638" starts "4006382", so it passes. An
    // empty entry always passes.
    return data(shown).starts_with(data(entered));
}

// The barcode palette set as the options say: type, options, values, code.
// Empty, or why the palette does not take them.
std::string SetUpBarcode(const DriverOptions& options, PaletteUser& palette, const TypeName& type) {
    // The type is chosen first; every later step is judged against it, as the refusals name the
    // type.
    if (!palette.Choose(kTypeItem, type.name)) {
        return "the barcode palette has no type " + std::string(type.name);
    }
    const struct {
        const char* option;
        std::int32_t item;
    } toggles[] = {
        {"--ocrb", kOcrbItem},
        {"--qz-marks", kQuietZoneItem},
        {"--bearer-bars", kBearerBarsItem},
        {"--end-bars", kEndBarsItem},
        {"--center-text", kCenterTextItem},
    };
    // Every toggle is set, to off when its option is absent; one that cannot be switched is an
    // error only when it was asked for.
    for (const auto& toggle : toggles) {
        const bool on = options.Has(toggle.option);
        if (!palette.Toggle(toggle.item, on) && on) {
            return "the barcode palette does not offer " + std::string(toggle.option) + " for " +
                   std::string(type.name);
        }
    }
    const struct {
        const char* option;
        std::int32_t item;
        const char* fallback;
        const char* unit;
    } values[] = {
        {"--bwr", kBwrItem, "0", " mm"},
        {"--mag", kMagnificationItem, "100", ""},
        {"--height", kHeightItem, nullptr, " mm"},
        {"--ratio", kRatioItem, nullptr, ""},
        {"--text-scale", kTextScaleItem, nullptr, ""},
    };
    // --bwr and --mag are always typed, with "0" and "100" when absent, so earlier palette values
    // do not carry over; height, ratio and text scale keep the palette's value unless given.
    for (const auto& value : values) {
        if (!options.Has(value.option) && value.fallback == nullptr) {
            continue;
        }
        const std::string text =
            options.Has(value.option) ? options.Value(value.option) : value.fallback;
        // Checked before typing, so the palette is never given text that is not a number.
        if (!ParseReal(text)) {
            return std::string(value.option) + " takes a number, not \"" + text + "\"";
        }
        // The unit is appended as the palette's boxes show it: --height 20 is typed as "20 mm".
        if (!palette.Type(value.item, text + value.unit)) {
            return "the barcode palette does not take " + std::string(value.option) + " " + text +
                   " for " + std::string(type.name);
        }
    }
    // Self-check and the white background are on unless turned off; allowing illegal values and
    // text as outlines are off unless asked for.
    const struct {
        const char* entry;
        bool on;
    } marks[] = {
        {kSelfCheckEntry, !options.Has("--no-self-check")},
        {kAllowIllegalEntry, options.Has("--allow-illegal")},
        {kEraseBoxEntry, !options.Has("--no-erase-box")},
        {kOutlinesEntry, options.Has("--outlines")},
    };
    for (const auto& mark : marks) {
        if (!palette.SetMenuMark(mark.entry, mark.on)) {
            return "the barcode palette's menu does not set \"" + std::string(mark.entry) + "\"";
        }
    }
    const std::string& entered = options.Value("--code");
    // The code is typed after the type and settings, then read back at once.
    if (!palette.Type(kCodeItem, entered)) {
        return "the barcode palette does not take the code";
    }
    // The palette spells a code its own way and may complete it with its
    // check characters; any other change, such as a corrected check digit,
    // would put other data into the bars than the user asked for.
    const std::string& shown = palette.Item(kCodeItem).text;
    if (!SpellsTheSameData(entered, shown)) {
        return "the barcode palette changed the code \"" + entered + "\" to \"" + shown +
               "\"; nothing is made";
    }
    return {};
}

// What a list entry's draw procedure drew, read back: the texts, and the
// status icon.
struct DrawnRow {
    // Texts in drawn order; icon stays 0 when no icon line was drawn.
    std::vector<std::string> texts;
    std::int32_t icon = 0;
};

// The line past its first `words` words and the blanks before each.
std::string_view AfterWords(std::string_view line, int words) {
    // Each round skips blanks and then one word. For "text 1 2 3 4 Hello" and 5 words the result
    // is " Hello", with the blank before it kept.
    for (int i = 0; i < words; ++i) {
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        line.remove_prefix(std::min(line.find(' '), line.size()));
    }
    return line;
}

// What a result row drew; read for every row of a check, so without a
// stream per line.
DrawnRow ReadDrawnRow(const standin::DisplayList& drawn) {
    constexpr std::string_view kText = "text ";
    constexpr std::string_view kIcon = "icon ";
    // "text left top right bottom TEXT", as the host draws an entry.
    constexpr int kTextWords = 5;
    DrawnRow row;
    // Texts keep their drawn order; RunCheck takes the first as the barcode's name and the rest as
    // label and value pairs.
    for (const std::string& line : drawn) {
        if (line.starts_with(kText)) {
            std::string_view text = AfterWords(line, kTextWords);
            // Exactly one separating blank is removed, so blanks that start the text itself are
            // kept.
            text.remove_prefix(std::min<std::size_t>(1, text.size()));
            // Only the first line of a text with a newline is kept.
            row.texts.emplace_back(text.substr(0, text.find('\n')));
        } else if (line.starts_with(kIcon)) {
            // For "icon 3 ..." this leaves " 3 ..."; blanks are skipped and from_chars reads the
            // digits. A line without digits leaves the icon as it was, and a later icon line
            // overrides an earlier one.
            const std::string_view icon = AfterWords(line, 1);
            const std::size_t digits = std::min(icon.find_first_not_of(' '), icon.size());
            std::from_chars(icon.data() + digits, icon.data() + icon.size(), row.icon);
        }
    }
    return row;
}

// A fix the palette made lives in the document in memory; it is fixed only
// once the document is saved.
std::string_view StatusWord(std::int32_t icon, bool fixesSaved) {
    // A zero icon, such as a disabled status, or any unknown icon reads "not tested".
    switch (icon) {
        case kStatusPassedIcon:
            return "passed";
        case kStatusFailedIcon:
            return "failed";
        case kStatusFixedIcon:
            return fixesSaved ? "fixed" : "fixable, not saved";
        default:
            return "not tested";
    }
}

std::string ReportFormat(const DriverOptions& options) {
    // An explicit --format wins even when invalid; RunCheck rejects it through IndexIn.
    if (options.Has("--format")) {
        return options.Value("--format");
    }
    // Otherwise the report path's extension decides, case-insensitively: ".HTM" gives "html",
    // anything else not ".xml" gives "txt".
    std::string ending = std::filesystem::path(options.Value("--report")).extension().string();
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ending == ".html" || ending == ".htm") {
        return "html";
    }
    return ending == ".xml" ? "xml" : "txt";
}

// Works on any container with begin and end, such as the report arrays; -1 when the value is not
// listed.
int IndexIn(std::string_view value, const auto& choices) {
    const auto found = std::find(choices.begin(), choices.end(), value);
    return found != choices.end() ? static_cast<int>(found - choices.begin()) : -1;
}

// Normalised, so the path given to the file dialog is the same text RunCheck looks for in an
// alert; when absolute fails, the path is returned as given.
std::string Absolute(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// The document opened from the file, or refused.
std::optional<int> OpenDocument(DriverHost& host, const std::string& path) {
    // The optional holds an exit code only when refused; callers return it with if (auto refused =
    // ...).
    if (const std::string error = host.Open(path); !error.empty()) {
        return Refuse(host, error);
    }
    return std::nullopt;
}

// Runs a document-wide action from the Filter menu and prints its result.
int RunGlobalAction(const DriverOptions& options, DriverHost& host, std::ostream& out,
                    const char* menuItem) {
    // files[0] is read and files[1] written, only after the action succeeds.
    if (const auto refused = OpenDocument(host, options.files[0])) {
        return *refused;
    }
    // Checked before sending, so an unregistered menu item refuses with its name.
    if (host.Host().Menus().FindItem(menuItem) == nullptr) {
        return Refuse(host, "the plug-in has no menu item \"" + std::string(menuItem) + "\"");
    }
    const DriverHost::Marks marks = host.Mark();
    // Any dialog the action shows must already be queued by the caller, as RunChangeBwr does for
    // its change dialog.
    host.Host().SendMenu(menuItem, host::kSelectorGo);
    host.Report();
    // Done means no error alert and the result dialog ran since the marks.
    if (host.ErrorShownSince(marks) || !host.RanSince(marks, kActionResultDialog)) {
        return Refuse(host, "the action was not done; " + options.files[1] + " is not written");
    }
    const std::vector<std::string> texts = host.LastTexts(kActionResultDialog);
    const auto text = [&](std::int32_t item) {
        // Items are numbered from 1; an item past the texts prints empty. kActionCoveredItem 9
        // needs at least 9 texts.
        return static_cast<std::size_t>(item) <= texts.size() ? texts[item - 1] : std::string();
    };
    out << "action: " << text(kActionNameItem) << '\n'
        << "barcodes found: " << text(kActionFoundItem) << '\n'
        << "barcodes changed: " << text(kActionChangedItem) << '\n'
        << "barcodes covered, left alone: " << text(kActionCoveredItem) << '\n';
    if (const std::string error = host.Save(options.files[1]); !error.empty()) {
        return Refuse(host, error);
    }
    return kExitDone;
}

}  // namespace

int RunMake(const DriverOptions& options, DriverHost& host, std::ostream& out) {
    // Type and code are checked before any document is opened or created.
    const TypeName* type = TypeOfCode(options.Value("--type"));
    if (type == nullptr) {
        return Refuse(host, options.Has("--type")
                                ? "unknown type \"" + options.Value("--type") + "\" (see types)"
                                : std::string("make needs --type"));
    }
    if (!options.Has("--code")) {
        return Refuse(host, "make needs --code");
    }
    // Without --at the click lands at kDefaultClick, in points.
    host::RealPoint at = kDefaultClick;
    if (options.Has("--at")) {
        const auto point = ParseReals(options.Value("--at"), 2);
        if (!point) {
            return Refuse(host, "--at takes X,Y, not \"" + options.Value("--at") + "\"");
        }
        at = {(*point)[0], (*point)[1]};
    }
    // --into adds to an existing document; otherwise a new one is made whose first layer takes the
    // --layer name or kNewLayerName.
    if (options.Has("--into")) {
        if (const auto refused = OpenDocument(host, options.Value("--into"))) {
            return *refused;
        }
    } else {
        host.OpenNew(options.Value("--layer", kNewLayerName));
    }
    // For a new document the layer already exists and is only made current; for --into it may be
    // added.
    if (options.Has("--layer")) {
        UseLayer(host, options.Value("--layer"));
    }
    // Opens the barcode palette together with the create tool.
    if (const std::string error = host.ShowPalette(kBarcodePalette, kCreateTool, kBarcodeMenuItem);
        !error.empty()) {
        return Refuse(host, error);
    }
    PaletteUser palette(host, kBarcodePalette);
    if (const std::string error = SetUpBarcode(options, palette, *type); !error.empty()) {
        return Refuse(host, error);
    }
    // Setup messages are reported and the marks and art taken after setup, so only what the click
    // does is judged.
    host.Report();
    const DriverHost::Marks marks = host.Mark();
    const std::set<std::uint64_t> before = LayerArt(host);
    // A press and release at one point is a click; only the release's error is checked.
    host.Host().SendTool(kCreateTool, host::kSelectorMouseDown, at);
    const host::Error error = host.Host().SendTool(kCreateTool, host::kSelectorMouseUp, at);
    host.Report();
    // The palette shows 0 for the symbology's own height; the drawing shows
    // what the symbol got.
    PrintBarcodePalette(palette, out, MadeBarHeight(host, before));
    // Any of these means no barcode: a tool error, a beep, either refusal dialog, or no new art on
    // the layers.
    if (error != host::kNoError || host.BeepedSince(marks) ||
        host.RanSince(marks, kIllegalParamsDialog) ||
        host.RanSince(marks, kSelfCheckFailedDialog) || LayerArt(host) == before) {
        return Refuse(host, "no barcode made of \"" + options.Value("--code") + "\" as " +
                                std::string(type->name) + "; " + options.files[0] +
                                " is not written");
    }
    // Written only once a barcode was made.
    if (const std::string saveError = host.Save(options.files[0]); !saveError.empty()) {
        return Refuse(host, saveError);
    }
    return kExitDone;
}

namespace {

// What the barcode palette shows after a reading since the marks, and with
// --next its other readings; false when it read nothing.
bool PrintReading(const DriverOptions& options, DriverHost& host, PaletteUser& palette,
                  const DriverHost::Marks& marks, std::ostream& out) {
    // Pending messages are reported first; a beep or an empty code field means nothing was read.
    host.Report();
    if (host.BeepedSince(marks) || palette.Item(kCodeItem).text.empty()) {
        out << "no barcode read\n";
        return false;
    }
    PrintBarcodePalette(palette, out);
    if (options.Has("--next")) {
        int others = 0;
        // At most kMostReadings more readings, stopping when try again is disabled or its press is
        // not taken; each press replaces the palette's fields.
        while (others < kMostReadings && palette.Item(kTryAgainItem).enabled &&
               palette.Press(kTryAgainItem)) {
            out << "next reading:\n";
            PrintBarcodePalette(palette, out);
            ++others;
        }
        if (others == 0) {
            out << "no other reading\n";
        }
    }
    return true;
}

// Drags the measure tool along the line; whether it read a barcode.
bool ReadAlongLine(const DriverOptions& options, DriverHost& host, PaletteUser& palette,
                   const std::vector<float>& line, std::ostream& out) {
    // The line holds X1,Y1,X2,Y2 in points, as ParseReals read them.
    const host::RealPoint from{line[0], line[1]};
    const host::RealPoint to{line[2], line[3]};
    out << "line " << Fixed(from.h, 2) << ',' << Fixed(from.v, 2) << ' ' << Fixed(to.h, 2) << ','
        << Fixed(to.v, 2) << '\n';
    const DriverHost::Marks marks = host.Mark();
    // Press at one end, drag to the other, release there: the measure tool reads along that line.
    host.Host().SendTool(kMeasureTool, host::kSelectorMouseDown, from);
    host.Host().SendTool(kMeasureTool, host::kSelectorMouseDrag, to);
    host.Host().SendTool(kMeasureTool, host::kSelectorMouseUp, to);
    return PrintReading(options, host, palette, marks, out);
}

// Presses check in the check palette, then for each row of its list selects
// the row and presses the transfer button, which reads that barcode into the
// barcode palette. Empty, or why not; read counts the barcodes read.
std::string ReadListedBarcodes(const DriverOptions& options, DriverHost& host, PaletteUser& palette,
                               std::ostream& out, std::size_t* read) {
    // The barcode palette stays open; transfers fill it in.
    if (const std::string error = host.ShowPalette(kCheckPalette, {}, kCheckMenuItem);
        !error.empty()) {
        return error;
    }
    PaletteUser check(host, kCheckPalette);
    // The palette asks where to write its report when its settings say so;
    // reading writes none.
    host.Host().FileDialogs().Cancel();
    const DriverHost::Marks marks = host.Mark();
    const bool pressed = check.Press(kCheckItem);
    host.Report();
    if (!pressed || host.ErrorShownSince(marks)) {
        return "the check palette did not find the barcodes of " + options.files[0];
    }
    // Rows are counted once, after the check filled the list.
    const std::size_t rows = check.Item(kResultListItem).entries.size();
    for (std::size_t row = 0; row < rows; ++row) {
        out << "barcode " << row + 1 << '\n';
        // A mark per row, so a beep on one row does not count against the next.
        const DriverHost::Marks transfer = host.Mark();
        // The row must be selected before transfer, which acts on the selection.
        if (!check.Select(kResultListItem, static_cast<int>(row)) || !check.Press(kTransferItem)) {
            return "the check palette does not transfer barcode " + std::to_string(row + 1);
        }
        *read += PrintReading(options, host, palette, transfer, out) ? 1 : 0;
    }
    return {};
}

// Opens the profile editor from the check palette's side menu; the user
// does there what the script says and answers its file dialogs with the
// paths, in order. Whether it ran to its end without an error alert.
bool UseProfileEditor(DriverHost& host, PaletteUser& palette,
                      const std::function<void(standin::ModalExpectation&)>& script,
                      const std::vector<std::string>& paths) {
    // The editor is modal, so its script and file answers must be queued before the menu entry
    // opens it.
    const DriverHost::Marks marks = host.Mark();
    script(host.Dialogs().ExpectModal(kProfileDialog));
    for (const std::string& path : paths) {
        // Answers are queued in order and given absolute, one to each file dialog the editor
        // opens.
        host.Host().FileDialogs().Choose(Absolute(path));
    }
    const bool chosen = palette.Choose(kSideMenuItem, kEditProfileEntry);
    host.Report();
    // Every queued path must have been asked for; a pending answer means a load or save dialog
    // never came.
    return chosen && host.RanSince(marks, kProfileDialog) && !host.ErrorShownSince(marks) &&
           host.Host().FileDialogs().Pending() == 0;
}

}  // namespace

int RunRead(const DriverOptions& options, DriverHost& host, std::ostream& out) {
    // --line reads along one line; without it every barcode the check palette lists is read, and
    // --all only excludes --line.
    std::optional<std::vector<float>> line;
    if (options.Has("--line")) {
        if (options.Has("--all")) {
            return Refuse(host, "read takes --line or --all, not both");
        }
        // Checked before the document is opened.
        line = ParseReals(options.Value("--line"), 4);
        if (!line) {
            return Refuse(host,
                          "--line takes X1,Y1,X2,Y2, not \"" + options.Value("--line") + "\"");
        }
    }
    if (const auto refused = OpenDocument(host, options.files[0])) {
        return *refused;
    }
    // Opens the barcode palette together with the measure tool, which ReadAlongLine drags.
    if (const std::string error = host.ShowPalette(kBarcodePalette, kMeasureTool, kBarcodeMenuItem);
        !error.empty()) {
        return Refuse(host, error);
    }
    PaletteUser palette(host, kBarcodePalette);
    std::size_t read = 0;
    if (line) {
        read = ReadAlongLine(options, host, palette, *line, out) ? 1 : 0;
    } else if (const std::string error = ReadListedBarcodes(options, host, palette, out, &read);
               !error.empty()) {
        return Refuse(host, error);
    }
    // A document with no readable barcode refuses even when every step ran.
    if (read == 0) {
        return Refuse(host, "nothing to read in " + options.files[0]);
    }
    return kExitDone;
}

int RunCheck(const DriverOptions& options, DriverHost& host, std::ostream& out) {
    const bool reportWanted = options.Has("--report");
    // Format and units are checked before opening; --units defaults to mm.
    const int format = IndexIn(ReportFormat(options), kReportFormats);
    const int units = IndexIn(options.Value("--units", "mm"), kReportUnits);
    if (format < 0) {
        return Refuse(host, "--format takes txt, html or xml");
    }
    if (units < 0) {
        return Refuse(host, "--units takes mm, cm, in, pt or mil");
    }
    if (const auto refused = OpenDocument(host, options.files[0])) {
        return *refused;
    }
    if (const std::string error = host.ShowPalette(kCheckPalette, {}, kCheckMenuItem);
        !error.empty()) {
        return Refuse(host, error);
    }
    PaletteUser palette(host, kCheckPalette);
    // The load button's file dialog takes the one path; OK closes the editor with that profile in
    // place.
    if (options.Has("--profile") &&
        !UseProfileEditor(host, palette,
                          [](standin::ModalExpectation& editor) {
                              editor.Press(kProfileLoadItem).Press(host::kOkItem);
                          },
                          {options.Value("--profile")})) {
        return Refuse(host,
                      "the check palette did not load the profile " + options.Value("--profile"));
    }
    // Queued before the side menu entry opens the dialog, and set on every run, so report on check
    // is off when no report was asked for.
    host.Dialogs()
        .ExpectModal(kReportSettingsDialog)
        .SelectEntry(kReportFormatItem, format)
        .SelectEntry(kReportUnitsItem, units)
        .SetBoolean(kReportOnCheckItem, reportWanted)
        .Press(host::kOkItem);
    if (!palette.Choose(kSideMenuItem, kReportSettingsEntry)) {
        return Refuse(host, "the check palette does not take the report settings");
    }
    if (reportWanted) {
        // The report path answers the file dialog the check opens to write it.
        host.Host().FileDialogs().Choose(Absolute(options.Value("--report")));
    }
    host.Say() << "checking the barcodes of " << options.files[0] << '\n';
    const host::Item list = palette.Item(kResultListItem).handle;
    // Reports progress each time the result list reaches a multiple of kProgressRows rows, e.g. at
    // 100 and 200.
    host.Dialogs().WatchEntries([&host, list](host::Item item, std::size_t rows) {
        if (item == list && rows % kProgressRows == 0) {
            host.Say() << rows << " barcodes checked\n";
        }
    });
    const DriverHost::Marks marks = host.Mark();
    // Only the press is timed; the check runs within it.
    const auto start = std::chrono::steady_clock::now();
    const bool pressed = palette.Press(kCheckItem);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // Cleared at once, so later list changes print nothing.
    host.Dialogs().WatchEntries({});
    host.Report();
    host.Say() << "the check took " << Fixed(took.count(), 3) << " s\n";
    // An alert that names the report tells that only the report was not
    // written: the rows are still shown, and nothing more is saved.
    const bool reportFailed =
        reportWanted && host.ErrorShownSince(marks) &&
        host.LastErrorMessage().find(Absolute(options.Value("--report"))) != std::string::npos;
    // A pending answer means the check never asked where to write the report.
    if (!pressed || (host.ErrorShownSince(marks) && !reportFailed) ||
        host.Host().FileDialogs().Pending() > 0) {
        return Refuse(host, "the check did not run to its end" +
                                (reportWanted ? "; " + options.Value("--report") + " is not written"
                                              : std::string()));
    }
    // Saving is skipped when the report failed; fixesSaved is true only for a written --fixed
    // file.
    const std::string saveError = options.Has("--fixed") && !reportFailed
                                      ? host.Save(options.Value("--fixed"))
                                      : std::string();
    const bool fixesSaved = options.Has("--fixed") && saveError.empty();
    // Drawing runs each list entry's draw procedure, whose display list ReadDrawnRow reads from
    // the snapshot taken next.
    host.Dialogs().Draw(palette.Dialog());
    const standin::DialogSnapshot view = palette.View();
    for (const standin::EntrySnapshot& entry : view.items.at(kResultListItem).entries) {
        const DrawnRow row = ReadDrawnRow(entry.drawn);
        // Rows that drew no text are skipped.
        if (row.texts.empty()) {
            continue;
        }
        out << "barcode " << row.texts[0];
        if (row.icon != 0) {
            out << ": " << StatusWord(row.icon, fixesSaved);
        }
        out << '\n';
        // Texts after the first come in label and value pairs: 1 with 2, 3 with 4; an odd last
        // text is dropped.
        for (std::size_t i = 1; i + 1 < row.texts.size(); i += 2) {
            out << "  " << row.texts[i] << ' ' << row.texts[i + 1] << '\n';
        }
    }
    const standin::ItemSnapshot& status = view.items.at(kStatusItem);
    // A disabled status icon counts as not tested.
    const std::int32_t overall = status.enabled ? status.picture : 0;
    out << "barcodes found: " << view.items.at(kCountItem).text << '\n'
        << "overall: " << StatusWord(overall, fixesSaved) << '\n';
    // A failed report refuses after the rows are printed; --fixed was not saved then.
    if (reportFailed) {
        return Refuse(
            host, options.Value("--report") + " is not written" +
                      (options.Has("--fixed") ? "; " + options.Value("--fixed") + " is not written"
                                              : std::string()));
    }
    if (!saveError.empty()) {
        return Refuse(host, saveError);
    }
    // Fixes that were not saved leave the file failing as it was.
    return overall == kStatusFailedIcon || (overall == kStatusFixedIcon && !fixesSaved)
               ? kExitCheckFailed
               : kExitDone;
}

namespace {

std::string_view OnOff(bool on) {
    return on ? "on" : "off";
}

// Dereferences the search result unchecked; only called with limit items of kProfileTests, all of
// which are in kProfileNumbers.
const ProfileNumber& NumberBox(std::int32_t item) {
    return *std::find_if(std::begin(kProfileNumbers), std::end(kProfileNumbers),
                         [item](const ProfileNumber& number) { return number.item == item; });
}

// The number box's value in the option's units, as the box shows it.
std::string ShownNumber(const standin::DialogSnapshot& view, const ProfileNumber& number) {
    // The box value divided by perUnit, e.g. a ratio box holding 2.5 shows "2.500".
    return Fixed(view.items.at(number.item).number / number.perUnit, number.decimals) +
           std::string(number.unit);
}

// What the profile editor shows, a test a line.
void PrintProfile(const standin::DialogSnapshot& view, std::ostream& out) {
    // Throws through at() if the snapshot lacks an item, such as when the editor was not
    // inspected.
    const auto item = [&](std::int32_t id) -> const standin::ItemSnapshot& {
        return view.items.at(id);
    };
    // The name, saved and check sum fields are printed as text, as shown.
    out << "name: " << item(kProfileNameItem).text << '\n'
        << "saved: " << item(kProfileSavedItem).text << '\n'
        << "check sum: " << item(kProfileCheckSumItem).text << '\n';
    for (const ProfileTest& test : kProfileTests) {
        // Each line starts with the test's box, e.g. "magnification: on, 90.00 % to 110.00 %";
        // with one limit there is no " to ".
        out << test.name << ": " << OnOff(item(test.item).boolean);
        const char* between = ", ";
        for (const std::int32_t limit : test.limitItems) {
            if (limit != kNoItem) {
                out << between << ShownNumber(view, NumberBox(limit));
                between = " to ";
            }
        }
        if (test.otherItem != kNoItem) {
            const standin::ItemSnapshot& other = item(test.otherItem);
            out << ", " << test.otherWord << (test.otherWord.empty() ? "" : " ");
            // The other item prints by its kind: a check box as on or off, a popup as code and
            // name, else as quoted text. The overprint row thus reads "overprint: on, overprint
            // only off, fix on".
            if (other.kind == host::ItemKind::kCheckBox) {
                out << OnOff(other.boolean);
            } else if (other.kind == host::ItemKind::kPopup) {
                const std::string name =
                    other.activeEntry >= 0
                        ? other.entries.at(static_cast<std::size_t>(other.activeEntry)).text
                        : std::string();
                const TypeName* type = TypeOfName(name);
                // A popup entry that is not a listed type prints "none" before the shown name.
                out << (type != nullptr ? type->code : "none") << " (" << name << ')';
            } else {
                out << '"' << other.text << '"';
            }
        }
        if (test.fixItem != kNoItem) {
            out << ", fix " << OnOff(item(test.fixItem).boolean);
        }
        out << '\n';
    }
}

// The tests a list of names separated by commas names; none when a name is
// not a test's.
std::optional<std::vector<const ProfileTest*>> NamedTests(std::string_view list) {
    // Names must match exactly; an empty list or an empty name between commas is refused, and a
    // repeated name is kept twice.
    std::vector<const ProfileTest*> tests;
    for (bool more = true; more;) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        const auto found =
            std::find_if(std::begin(kProfileTests), std::end(kProfileTests),
                         [name](const ProfileTest& test) { return test.name == name; });
        if (found == std::end(kProfileTests)) {
            return std::nullopt;
        }
        tests.push_back(found);
        more = comma != std::string_view::npos;
        // Past the last name, the text is emptied and the loop ends.
        list.remove_prefix(more ? comma + 1 : list.size());
    }
    return tests;
}

// Lists the test names in table order, for error messages.
std::string TestNames() {
    std::string names;
    for (const ProfileTest& test : kProfileTests) {
        names += (names.empty() ? "" : ", ") + std::string(test.name);
    }
    return names;
}

// What the profile command is asked to change, read from its options.
struct ProfileChanges {
    // Check boxes of tests and fixes, each to its state.
    std::map<std::int32_t, bool> tests;
    // Fix boxes keyed by their item; tests and fixes are keyed by box, so naming one twice keeps
    // one entry.
    std::map<std::int32_t, bool> fixes;
    // Values in option units, in kProfileNumbers order, converted to box units when scripted.
    std::vector<std::pair<const ProfileNumber*, double>> numbers;
    const TypeName* type = nullptr;
    // Empty when --overprint-only was not given.
    std::optional<bool> overprintOnly;
};

// The changes, or why the options do not say one.
std::string ReadProfileChanges(const DriverOptions& options, ProfileChanges& changes) {
    // Both tests and fixes can be switched on or off; each option names a list of tests.
    for (const auto& [option, fixes, on] :
         {std::tuple{"--tests", false, true}, std::tuple{"--no-tests", false, false},
          std::tuple{"--fixes", true, true}, std::tuple{"--no-fixes", true, false}}) {
        if (!options.Has(option)) {
            continue;
        }
        const auto tests = NamedTests(options.Value(option));
        if (!tests) {
            return std::string(option) + " takes test names separated by commas (" + TestNames() +
                   "), not \"" + options.Value(option) + "\"";
        }
        for (const ProfileTest* test : *tests) {
            // Only tests with a fix box can take --fixes or --no-fixes.
            if (fixes && test->fixItem == kNoItem) {
                return std::string(option) + ": the " + std::string(test->name) +
                       " test has no fix (bwr, deviation and overprint have one)";
            }
            std::map<std::int32_t, bool>& boxes = fixes ? changes.fixes : changes.tests;
            const std::int32_t box = fixes ? test->fixItem : test->item;
            // Naming a box twice in one state is fine; "--tests bwr --no-tests bwr" is refused.
            if (const auto [at, added] = boxes.emplace(box, on); !added && at->second != on) {
                return "the " + std::string(test->name) + (fixes ? " fix" : " test") +
                       " is both switched on and off";
            }
        }
    }
    // Each number option present must parse, or the whole command is refused.
    for (const ProfileNumber& number : kProfileNumbers) {
        const std::string option(number.option);
        if (options.Has(option)) {
            const std::optional<double> value = ParseReal(options.Value(option));
            if (!value) {
                return option + " takes a number, not \"" + options.Value(option) + "\"";
            }
            changes.numbers.emplace_back(&number, *value);
        }
    }
    // An unknown type is refused before the editor opens.
    if (options.Has("--type")) {
        changes.type = TypeOfCode(options.Value("--type"));
        if (changes.type == nullptr) {
            return "unknown type \"" + options.Value("--type") + "\" (see types)";
        }
    }
    if (options.Has("--overprint-only")) {
        const std::string value = options.Value("--overprint-only");
        if (value != "on" && value != "off") {
            return "--overprint-only takes on or off, not \"" + value + "\"";
        }
        changes.overprintOnly = value == "on";
    }
    return {};
}

// Why the changes cannot be made in the editor that shows what shown
// shows, or empty; typeEntry is the type popup's entry to choose, or -1.
std::string ProfileChangeMistake(const ProfileChanges& changes,
                                 const standin::DialogSnapshot& shown, int& typeEntry) {
    // -1 unless a type was asked for and found in the editor's popup.
    typeEntry = -1;
    if (changes.type != nullptr) {
        // The popup is searched by name, as shown.
        typeEntry = EntryIndex(shown.items.at(kProfileTypeItem), changes.type->name);
        if (typeEntry < 0) {
            return "the profile editor has no type " + std::string(changes.type->code);
        }
    }
    // A fix's box is enabled only while its test is on: when fixes are
    // set, tests are switched on and none is switched off yet.
    for (const ProfileTest& test : kProfileTests) {
        // Keyed by fix item; tests without a fix use kNoItem, which fixes never holds, so the find
        // misses.
        const auto fix = changes.fixes.find(test.fixItem);
        const auto switched = changes.tests.find(test.item);
        // The test counts as on when the file has it on or the command switches it on.
        const bool tested = shown.items.at(test.item).boolean ||
                            (switched != changes.tests.end() && switched->second);
        // Only a fix whose state would change needs its box enabled; a fix asked for in its
        // current state passes even with the test off. For a file with bwr off, --fixes bwr fails
        // unless --tests bwr is given.
        if (fix != changes.fixes.end() && fix->second != shown.items.at(test.fixItem).boolean &&
            !tested) {
            return "the " + std::string(test.name) +
                   " fix can be changed only while its test is on (--tests " +
                   std::string(test.name) + ")";
        }
    }
    return {};
}

// Queues the changes as the user makes them in the editor that shows what
// shown shows: tests switched on first, then fixes, then tests switched off.
void ScriptProfileChanges(const DriverOptions& options, const ProfileChanges& changes,
                          const standin::DialogSnapshot& shown, int typeEntry,
                          standin::ModalExpectation& editor) {
    // The name is typed first, before any boxes.
    if (options.Has("--name")) {
        editor.SetText(kProfileNameItem, options.Value("--name"));
    }
    // The first pass switches tests on, then changes fixes while their tests are on; the second
    // switches tests off. Fixes are changed only in the first pass.
    for (const bool on : {true, false}) {
        for (const auto& [box, state] : changes.tests) {
            if (state == on) {
                editor.SetBoolean(box, state);
            }
        }
        for (const auto& [box, state] : changes.fixes) {
            // Fixes already in the asked state are not touched, since their box may be disabled.
            if (on && state != shown.items.at(box).boolean) {
                editor.SetBoolean(box, state);
            }
        }
    }
    for (const auto& [number, value] : changes.numbers) {
        // Converted to the box's units, e.g. --height-min 20 becomes 20 * kPointsPerMillimetre
        // points, narrowed to float.
        editor.SetNumber(number->item, static_cast<float>(value * number->perUnit));
    }
    if (typeEntry >= 0) {
        // The popup entry found by ProfileChangeMistake in the same shown state.
        editor.SelectEntry(kProfileTypeItem, typeEntry);
    }
    if (options.Has("--code")) {
        editor.SetText(kProfileCodeItem, options.Value("--code"));
    }
    if (changes.overprintOnly) {
        editor.SetBoolean(kProfileOverprintOnlyItem, *changes.overprintOnly);
    }
}

// Options of the profile command that change the profile.
bool AsksForChanges(const DriverOptions& options) {
    // Options that change the profile; without one, the command only prints the file.
    for (const char* option : {"--name", "--tests", "--no-tests", "--fixes", "--no-fixes", "--type",
                               "--code", "--overprint-only"}) {
        if (options.Has(option)) {
            return true;
        }
    }
    return std::any_of(
        std::begin(kProfileNumbers), std::end(kProfileNumbers),
        [&](const ProfileNumber& number) { return options.Has(std::string(number.option)); });
}

}  // namespace

// path is the profile file, read and, when changes are asked for, written.
int RunProfile(const DriverOptions& options, DriverHost& host, std::ostream& out) {
    const std::string& path = options.files[0];
    ProfileChanges changes;
    // Option errors refuse before any palette opens.
    if (const std::string error = ReadProfileChanges(options, changes); !error.empty()) {
        return Refuse(host, error);
    }
    const bool change = AsksForChanges(options);
    std::error_code error;
    // An error testing the path counts as no file.
    const bool exists = std::filesystem::exists(path, error);
    if (!exists && !change) {
        return Refuse(host, "there is no profile " + path + " to print");
    }
    if (const std::string shown = host.ShowPalette(kCheckPalette, {}, kCheckMenuItem);
        !shown.empty()) {
        return Refuse(host, shown);
    }
    PaletteUser palette(host, kCheckPalette);
    const std::vector<std::string> file{path};
    standin::DialogSnapshot shown;
    // Queues an inspection that copies the editor's view into shown when the script reaches it.
    const auto look = [&shown](standin::ModalExpectation& editor) -> standin::ModalExpectation& {
        return editor.Inspect([&shown](const standin::DialogSnapshot& view) { shown = view; });
    };
    if (change) {
        // As a user does: look at what the editor shows, then change it.
        if (!UseProfileEditor(
                host, palette,
                [&](standin::ModalExpectation& editor) {
                    if (exists) {
                        editor.Press(kProfileLoadItem);
                    }
                    // Cancel closes the editor without saving; only the view is kept.
                    look(editor).Press(host::kCancelItem);
                },
                exists ? file : std::vector<std::string>{})) {
            return Refuse(host, "the profile editor did not load " + path + "; it is not written");
        }
        int typeEntry = -1;
        // Judged against what the editor showed, before anything is written.
        if (const std::string mistake = ProfileChangeMistake(changes, shown, typeEntry);
            !mistake.empty()) {
            return Refuse(host, mistake + "; " + path + " is not written");
        }
        // Opens the editor again, loading the file once more so the changes start from its values.
        if (!UseProfileEditor(
                host, palette,
                [&](standin::ModalExpectation& editor) {
                    if (exists) {
                        editor.Press(kProfileLoadItem);
                    }
                    ScriptProfileChanges(options, changes, shown, typeEntry, editor);
                    // Save for an existing file, Save As for a new one; the one queued path
                    // answers the load dialog or the Save As dialog.
                    editor.Press(exists ? kProfileSaveItem : kProfileSaveAsItem)
                        .Press(host::kCancelItem);
                },
                file)) {
            return Refuse(host, "the profile editor did not save " + path);
        }
    }
    // What the file holds, as the editor shows it once loaded.
    if (!UseProfileEditor(
            host, palette,
            [&](standin::ModalExpectation& editor) {
                look(editor.Press(kProfileLoadItem)).Press(host::kCancelItem);
            },
            file)) {
        return Refuse(host, "the profile editor did not load " + path);
    }
    PrintProfile(shown, out);
    // Each number is compared as printed: --bwr 0.02 must show "0.0200 mm". A box that rounded or
    // limited the value differs and refuses.
    for (const auto& [number, value] : changes.numbers) {
        if (ShownNumber(shown, *number) !=
            Fixed(value, number->decimals) + std::string(number->unit)) {
            return Refuse(host, "the profile did not take " + std::string(number->option) + " " +
                                    options.Value(std::string(number->option)) + "; " + path +
                                    " holds " + ShownNumber(shown, *number));
        }
    }
    return kExitDone;
}

int RunChangeBwr(const DriverOptions& options, DriverHost& host, std::ostream& out) {
    // A missing --bwr also fails parsing, so the message tells whether --bwr was absent or was not
    // a number.
    const std::optional<double> bwr = ParseReal(options.Value("--bwr"));
    if (!bwr) {
        return Refuse(host, options.Has("--bwr") ? "--bwr takes a number of millimetres, not \"" +
                                                       options.Value("--bwr") + "\""
                                                 : std::string("change-bwr needs --bwr"));
    }
    // Queued before RunGlobalAction sends the menu item, which opens this dialog; millimetres
    // become points.
    host.Dialogs()
        .ExpectModal(kBwrChangeDialog)
        .SetNumber(kNewBwrItem, static_cast<float>(*bwr * kPointsPerMillimetre))
        .Press(host::kOkItem);
    return RunGlobalAction(options, host, out, kChangeBwrMenuItem);
}

int RunFixDeviation(const DriverOptions& options, DriverHost& host, std::ostream& out) {
    // No dialog is queued; the menu item runs directly.
    return RunGlobalAction(options, host, out, kFixDeviationMenuItem);
}

int RunTypes(std::ostream& out) {
    // Printed in kM7LSymbologies order, code then palette name, without separators.
    for (const TypeName& type : kTypeNames) {
        out << type.code << "  " << type.name << '\n';
    }
    return kExitDone;
}

}  // namespace driver
