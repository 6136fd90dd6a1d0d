/*
 * Keeps the books on what plug-ins hold from the host: acquisition and release counts for each
 * suite name and version, the blocks allocated to them, and access counts for each plug-in token.
 * A freed block stays in the map, marked as freed and still owning its memory. This lets a second
 * free be told apart from the free of an unknown address, and keeps that address from being handed
 * out again. Block memory is filled with a poison pattern when it is allocated and when it is
 * freed. Imbalance reports whatever is still outstanding.
 */
#include "Ledger.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <sstream>

namespace standin {

// Each block is unpoisoned before its memory goes back to the allocator, including blocks that
// were freed earlier.
Ledger::~Ledger() {
    for (auto& [address, block] : blocks_) {
        ASAN_UNPOISON_MEMORY_REGION(block.memory.get(), block.size);
    }
}

void Ledger::SuiteAcquired(std::string_view name, std::int32_t version) {
    // A suite seen for the first time gets an entry with zero counts before the increment.
    ++suites_[{std::string(name), version}].acquired;
}

bool Ledger::SuiteReleased(std::string_view name, std::int32_t version) {
    const auto found = suites_.find(std::pair(name, version));
    // A release that would exceed the acquisitions is refused and changes nothing; with 1 acquired
    // and 1 released, the answer is false.
    if (found == suites_.end() || found->second.released >= found->second.acquired) {
        return false;
    }
    ++found->second.released;
    return true;
}

const Ledger::SuiteHolding* Ledger::FindCounts(std::string_view name, std::int32_t version) const {
    const auto found = suites_.find(std::pair(name, version));
    return found == suites_.end() ? nullptr : &found->second;
}

int Ledger::Acquisitions(std::string_view name, std::int32_t version) const {
    const SuiteHolding* counts = FindCounts(name, version);
    return counts ? counts->acquired : 0;
}

int Ledger::Releases(std::string_view name, std::int32_t version) const {
    const SuiteHolding* counts = FindCounts(name, version);
    return counts ? counts->released : 0;
}

std::vector<SuiteCount> Ledger::Suites() const {
    std::vector<SuiteCount> result;
    for (const auto& [key, counts] : suites_) {
        // Entries that only Holding created have no acquisitions, and they are left out here.
        if (counts.acquired != 0) {
            result.push_back({key.first, key.second, counts.acquired, counts.released});
        }
    }
    return result;
}

// The reference that is returned stays valid as other suites are added, so callers can keep it. A
// suite never acquired gets an entry with zero counts.
const Ledger::SuiteHolding& Ledger::Holding(std::string_view name, std::int32_t version) {
    if (const auto found = suites_.find(std::pair(name, version)); found != suites_.end()) {
        return found->second;
    }
    return suites_.try_emplace({std::string(name), version}).first->second;
}

void* Ledger::AllocateBlock(std::size_t size, std::string_view debugName) {
    // The memory starts out uninitialised and is then filled with the new-block pattern, so a read
    // made before any write sees that pattern.
    auto memory = std::make_unique_for_overwrite<std::byte[]>(size);
    std::fill_n(memory.get(), size, kNewBlockPoison);
    void* address = memory.get();
    blocks_.emplace(address, Block{std::move(memory), size, std::string(debugName), {}});
    return address;
}

Ledger::FreeResult Ledger::FreeBlock(const void* block) {
    const auto found = blocks_.find(block);
    if (found == blocks_.end()) {
        return FreeResult::kNotABlock;
    }
    Block& freed = found->second;
    if (freed.freed) {
        return FreeResult::kAlreadyFreed;
    }
    freed.freed = true;
    // A freed block loses its holder, so it can no longer be excused as held.
    freed.holder.clear();
    std::fill_n(freed.memory.get(), freed.size, kFreedBlockPoison);
    // With the sanitizer, a read or write of the freed block is reported.
    ASAN_POISON_MEMORY_REGION(freed.memory.get(), freed.size);
    return FreeResult::kFreed;
}

bool Ledger::HoldBlock(const void* block, std::string_view holder) {
    const auto found = blocks_.find(block);
    // An unknown or freed block cannot be given a holder.
    if (found == blocks_.end() || found->second.freed) {
        return false;
    }
    found->second.holder = holder;
    return true;
}

std::vector<BlockInfo> Ledger::LiveBlocks() const {
    std::vector<BlockInfo> result;
    for (const auto& [address, block] : blocks_) {
        if (!block.freed) {
            result.push_back({address, block.size, block.debugName, block.holder});
        }
    }
    return result;
}

void Ledger::AccessAcquired(host::PluginRef plugin) {
    ++access_[plugin.token];
}

bool Ledger::AccessReleased(host::PluginRef plugin) {
    const auto found = access_.find(plugin.token);
    // A release below zero holdings is refused.
    if (found == access_.end() || found->second == 0) {
        return false;
    }
    --found->second;
    return true;
}

int Ledger::AccessHeld(host::PluginRef plugin) const {
    const auto found = access_.find(plugin.token);
    return found == access_.end() ? 0 : found->second;
}

std::string Ledger::Imbalance() const {
    std::ostringstream out;
    for (const auto& [key, counts] : suites_) {
        if (counts.acquired != counts.released) {
            out << "suite \"" << key.first << "\" " << key.second << ": " << counts.acquired
                << " acquired, " << counts.released << " released\n";
        }
    }
    for (const BlockInfo& block : LiveBlocks()) {
        // A live block with a holder is treated as kept on purpose and is not reported.
        if (block.holder.empty()) {
            out << "block \"" << block.debugName << "\" of " << block.size << " bytes\n";
        }
    }
    for (const auto& [plugin, held] : access_) {
        if (held != 0) {
            out << "plug-in " << plugin << ": access held " << held << " times\n";
        }
    }
    return out.str();
}

}  // namespace standin
