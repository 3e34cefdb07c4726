// The table of asset types by the type name that content files give in "type", each with
// the factory that reads a file's "data" object into a fresh instance.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/assets/Asset.h"
#include "engine/json/Json.h"

namespace engine {

class AssetTypes {
public:
    // Reads the data object into a new asset; raises JsonError naming the member under context.
    using Factory = std::function<std::shared_ptr<Asset>(const Json::Value& data, std::string_view context)>;

    // Registers T under the name; registering the same type again under the same name is
    // harmless, another type under a taken name raises AssetError. Returns true so that it
    // can initialise a static (see ENGINE_REGISTER_ASSET).
    template <class T> static bool Register(std::string typeName);
    static bool Register(std::string typeName, std::type_index type, Factory factory);
    // The same, for registrations made while the program starts (ENGINE_REGISTER_ASSET):
    // those survive ResetForTests, since nothing would register them again.
    template <class T> static bool RegisterAtStart(std::string typeName);

    // Removes the name; false when it was not registered.
    static bool Unregister(std::string_view typeName);
    // Back to the types registered while the program started, so that a test run repeated
    // in one process (--gtest_repeat) starts from the same table.
    static void ResetForTests();

    static bool IsRegistered(std::string_view typeName);
    // The asset's record as its type writes it (every declared member, in declared order),
    // for checks that compare it with the file it came from; none for a type registered
    // without a writer or not registered at all.
    static std::optional<Json::Value> ToValue(const Asset& asset);
    // A new asset of the named type read from data, or null when the name is not registered.
    static std::shared_ptr<Asset> Create(std::string_view typeName, const Json::Value& data, std::string_view context);
};

namespace detail {
using AssetWriter = std::function<Json::Value(const Asset&)>;
bool RegisterAssetType(std::string typeName, std::type_index type, AssetTypes::Factory factory, AssetWriter writer,
                       bool atStart);

template <class T> AssetTypes::Factory AssetFactory() {
    static_assert(std::is_base_of_v<Asset, T>, "asset types derive from engine::Asset");
    static_assert(Json::Record<T>, "asset types declare their data fields with ENGINE_JSON_RECORD");
    return [](const Json::Value& data, std::string_view context) {
        auto asset = std::make_shared<T>();
        // A fresh object that is dropped on failure, so no copy is needed to keep anything intact.
        Json::ReadInto(data, *asset, context);
        return std::shared_ptr<Asset>(std::move(asset));
    };
}

template <class T> AssetWriter AssetToValue() {
    return [](const Asset& asset) { return Json::ToValue(static_cast<const T&>(asset)); };
}
}  // namespace detail

template <class T> bool AssetTypes::Register(std::string typeName) {
    return detail::RegisterAssetType(std::move(typeName), typeid(T), detail::AssetFactory<T>(), detail::AssetToValue<T>(), false);
}

template <class T> bool AssetTypes::RegisterAtStart(std::string typeName) {
    return detail::RegisterAssetType(std::move(typeName), typeid(T), detail::AssetFactory<T>(), detail::AssetToValue<T>(), true);
}

}  // namespace engine

// Registers an asset class under its own (unqualified) name when the program starts; put it
// in the class's .cpp file at namespace scope. A static library keeps that file only when
// something else in it is used, so a class whose file might be dropped should call
// AssetTypes::Register<T>("Name") from start-up code instead.
#define ENGINE_REGISTER_ASSET(Type) ENGINE_REGISTER_ASSET_NAMED(Type, #Type)
#define ENGINE_REGISTER_ASSET_NAMED(Type, name) \
    [[maybe_unused]] static const bool engineAssetRegistered_##Type = ::engine::AssetTypes::RegisterAtStart<Type>(name);
