// The asset type table: shared by the loading thread and the main thread, hence the lock.
#include "engine/assets/AssetTypes.h"

#include <map>
#include <mutex>
#include <shared_mutex>

#include "engine/assets/AssetError.h"

namespace engine {
namespace {

// Maps type names to the functions that build and write assets, in one process-wide table.
// Registration and removal take the lock exclusively, lookups take it shared. Create and ToValue
// copy the function out under the lock and call it after release, so a factory may use the table
// itself and a concurrent Unregister cannot destroy the function while it runs.
struct Entry {
    std::type_index type;
    AssetTypes::Factory factory;
    detail::AssetWriter writer;
    bool atStart = false;  // kept by ResetForTests
};

struct Table {
    std::shared_mutex mutex;
    std::map<std::string, Entry, std::less<>> entries;
};

// Built on first use so that registrations from static initialisers find it ready.
Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

// Has no writer to pass on, so ToValue finds none through this entry, and ResetForTests drops it.
bool AssetTypes::Register(std::string typeName, std::type_index type, Factory factory) {
    return detail::RegisterAssetType(std::move(typeName), type, std::move(factory), {}, false);
}

bool detail::RegisterAssetType(std::string typeName, std::type_index type, AssetTypes::Factory factory,
                               AssetWriter writer, bool atStart) {
    Table& table = TheTable();
    // Exclusive from the lookup to the insertion, so two threads cannot both find the name free.
    std::unique_lock lock(table.mutex);
    auto found = table.entries.find(typeName);
    if (found != table.entries.end()) {
        if (found->second.type != type)
            throw AssetError("asset type name '" + typeName + "' is already registered for another class");
        // The existing entry stays as it was: the factory, writer and atStart flag of the repeated
        // call are discarded.
        return true;
    }
    table.entries.emplace(std::move(typeName), Entry{type, std::move(factory), std::move(writer), atStart});
    return true;
}

// Assets already created live on, but ToValue can no longer write them unless their type is also
// registered with a writer under another name.
bool AssetTypes::Unregister(std::string_view typeName) {
    Table& table = TheTable();
    std::unique_lock lock(table.mutex);
    auto found = table.entries.find(typeName);
    if (found == table.entries.end()) return false;
    table.entries.erase(found);
    return true;
}

void AssetTypes::ResetForTests() {
    Table& table = TheTable();
    std::unique_lock lock(table.mutex);
    std::erase_if(table.entries, [](const auto& entry) { return !entry.second.atStart; });
}

bool AssetTypes::IsRegistered(std::string_view typeName) {
    Table& table = TheTable();
    std::shared_lock lock(table.mutex);
    return table.entries.find(typeName) != table.entries.end();
}

std::optional<Json::Value> AssetTypes::ToValue(const Asset& asset) {
    detail::AssetWriter writer;
    {
        Table& table = TheTable();
        std::shared_lock lock(table.mutex);
        // The table is keyed by name, so finding a type means a scan. If a type has several names,
        // the first in name order that has a writer is used. The exact type match matters because
        // the writer made by AssetToValue casts to its T unchecked.
        for (const auto& [name, entry] : table.entries) {
            if (entry.type == asset.Type() && entry.writer) {
                writer = entry.writer;
                break;
            }
        }
    }
    if (!writer) return std::nullopt;
    return writer(asset);
}

std::shared_ptr<Asset> AssetTypes::Create(std::string_view typeName, const Json::Value& data,
                                          std::string_view context) {
    Factory factory;
    {
        Table& table = TheTable();
        std::shared_lock lock(table.mutex);
        auto found = table.entries.find(typeName);
        if (found == table.entries.end()) return nullptr;
        // A copy, since the reference to the entry may not be used once the lock is released.
        factory = found->second.factory;
    }
    return factory(data, context);
}

}  // namespace engine
