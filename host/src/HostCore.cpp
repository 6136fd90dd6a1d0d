/*
 * Builds one generation's suite catalogue, in which each row of the suite table points at its own
 * dummy until Provide replaces it. The host makes itself the active one when it is built and gives
 * that role back when it is destroyed. Served looks a suite up first in the catalogue and only
 * then among the suites plug-ins published.
 */
#include "HostCore.h"

#include <stdexcept>
#include <utility>

namespace standin {

namespace {

HostCore* gActive = nullptr;

}  // namespace

// The previous active host is taken before gActive is changed, so that destroying this host can
// hand the role back to it.
HostCore::HostCore(host::Generation generation) : generation_(generation), previous_(gActive) {
    catalogue_.reserve(host::kSuiteTable.size());
    for (std::size_t row = 0; row < host::kSuiteTable.size(); ++row) {
        const host::SuiteVersions& suite = host::kSuiteTable[row];
        dummies_[row].name = suite.name;
        // Each entry points at its own dummy in dummies_, which lives as long as the host, so
        // every unprovided suite has a distinct table address.
        catalogue_.push_back({suite.name, suite.In(generation), &dummies_[row]});
    }
    ProvideSystemSuites();
    // gActive is set last, so while ProvideSystemSuites runs, Active still returns the previous
    // host.
    gActive = this;
}

HostCore::~HostCore() {
    // A host that is no longer the active one leaves gActive alone.
    if (gActive == this) {
        gActive = previous_;
    }
}

HostCore* HostCore::Active() {
    return gActive;
}

host::PluginRef HostCore::AddPlugin(host::Module module) {
    // When the table is full, Issue gives a null reference; Find then records a violation against
    // "loading", no access is made, and the null reference is returned.
    const host::PluginRef plugin = plugins_.Issue({module, {}});
    if (PluginRecord* record = plugins_.Find(plugin, "loading")) {
        record->access = accesses_.Issue({plugin});
    }
    return plugin;
}

bool HostCore::CheckPlugin(host::PluginRef plugin, CallId call) {
    return plugins_.Find(plugin, call) != nullptr;
}

bool HostCore::FindModule(host::PluginRef plugin, CallId call, host::Module* module) {
    const PluginRecord* record = plugins_.Find(plugin, call);
    if (record != nullptr) {
        *module = record->module;
    }
    return record != nullptr;
}

void HostCore::Provide(std::string_view name, const void* table) {
    for (CatalogueEntry& entry : catalogue_) {
        // A matching name with a null table is passed over, so it ends in the throw just like an
        // unknown name.
        if (entry.name == name && table != nullptr) {
            entry.table = table;
            return;
        }
    }
    throw std::invalid_argument("no suite \"" + std::string(name) + "\" to provide");
}

const PublishedSuite* HostCore::FindPublished(std::string_view name,
                                              std::int32_t apiVersion) const {
    for (const PublishedSuite& suite : published_) {
        if (suite.name == name && suite.apiVersion == apiVersion) {
            return &suite;
        }
    }
    return nullptr;
}

const Ledger::SuiteHolding& HostCore::Holding(const host::SuiteVersions& suite) {
    return ledger_.Holding(suite.name, suite.In(generation_));
}

void HostCore::CheckHeld(const host::SuiteVersions& suite) {
    CheckHeld(suite, Holding(suite));
}

void HostCore::CheckHeld(const host::SuiteVersions& suite, const Ledger::SuiteHolding& holding) {
    if (!holding.Held()) {
        violations_.Record(ViolationKind::kSuiteNotHeld, suite.name,
                           "a function called while the plug-in holds no acquisition of it");
    }
}

host::Error HostCore::Injected(const host::SuiteVersions& suite, std::string_view function) {
    // The test compares addresses, so only the basic suite object itself skips the held check.
    if (&suite != &host::kSpBasicSuite) {
        CheckHeld(suite);
    }
    // The failure is counted even when the held check above recorded a violation.
    return faults_.TakeCallFailure(suite.name, function);
}

host::Error HostCore::BadArgument(const host::SuiteVersions& suite, std::string_view function,
                                  std::string detail) {
    violations_.Record(ViolationKind::kBadArgument, CallName(suite, function), std::move(detail));
    return host::kErrorBadArgument;
}

const HostCore::CatalogueEntry* HostCore::FindEntry(std::string_view name) const {
    for (const CatalogueEntry& entry : catalogue_) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

const void* HostCore::Served(std::string_view name, std::int32_t version) const {
    if (const CatalogueEntry* entry = FindEntry(name)) {
        // A name in the catalogue is answered from the catalogue alone: a request at any other
        // version gets null, and published suites are never consulted for that name.
        return entry->version == version ? entry->table : nullptr;
    }
    const PublishedSuite* published = FindPublished(name, version);
    return published ? published->table : nullptr;
}

std::string HostCore::DescribeRequest(std::string_view name, std::int32_t version) const {
    // For a name the catalogue serves at 2 and a request at 3, the text reads: the quoted name,
    // then "version 3, served at version 2".
    std::string text = '"' + std::string(name) + "\" version " + std::to_string(version);
    if (const CatalogueEntry* entry = FindEntry(name)) {
        text += ", served at version " + std::to_string(entry->version);
    }
    return text;
}

}  // namespace standin
