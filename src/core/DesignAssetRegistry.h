// DesignAssetRegistry: the table, filled once at start-up, of every design-data asset that
// carries a content label, grouped by the asset's exact type.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <type_traits>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Routine.h"

class DesignAssetRegistry {
public:
    // Start-up runs this with "AutoLoad" before anything looks assets up.
    static constexpr const char* AutoLoadLabel = "AutoLoad";

    // A routine that loads every asset carrying the label and merges them into the table:
    // the newly delivered assets of a type come first, then its earlier ones that were not
    // delivered again. Ends at once, loading nothing, while another load runs.
    static engine::Routine LoadAssets(std::string label);

    // The first asset registered under exactly type T (an asset of a class derived from T
    // is registered under its own type); none before any load and when T has no assets.
    template <class T>
    static std::shared_ptr<T> GetItem();
    // A new array of every asset registered under exactly type T, in table order; none in
    // the same cases as GetItem.
    template <class T>
    static std::optional<std::vector<std::shared_ptr<T>>> GetItems();

    static bool IsLoading();
    // Forgets the table, for tests; a load still running no longer counts as running.
    static void ResetForTests();

private:
    using Entry = std::vector<std::shared_ptr<engine::Asset>>;
    // The entry of exactly that type; none when absent or empty.
    static const Entry* _FindEntry(std::type_index type);
};

template <class T>
std::shared_ptr<T> DesignAssetRegistry::GetItem() {
    static_assert(std::is_base_of_v<engine::Asset, T>, "design data derive from engine::Asset");
    const Entry* entry = _FindEntry(typeid(T));
    if (!entry) return nullptr;
    // The entry holds exactly T, so no dynamic check is needed.
    return std::static_pointer_cast<T>(entry->front());
}

template <class T>
std::optional<std::vector<std::shared_ptr<T>>> DesignAssetRegistry::GetItems() {
    static_assert(std::is_base_of_v<engine::Asset, T>, "design data derive from engine::Asset");
    const Entry* entry = _FindEntry(typeid(T));
    if (!entry) return std::nullopt;
    std::vector<std::shared_ptr<T>> items;
    items.reserve(entry->size());
    for (const auto& asset : *entry) items.push_back(std::static_pointer_cast<T>(asset));
    return items;
}
