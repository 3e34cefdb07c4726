// The table of asset types by the type name that content files give in "type", each with
// the factory that reads a file's "data" object into a fresh instance.
#pragma once

#include <functional>
#include <memory>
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

    static bool IsRegistered(std::string_view typeName);
    // A new asset of the named type read from data, or null when the name is not registered.
    static std::shared_ptr<Asset> Create(std::string_view typeName, const Json::Value& data, std::string_view context);
};

template <class T> bool AssetTypes::Register(std::string typeName) {
    static_assert(std::is_base_of_v<Asset, T>, "asset types derive from engine::Asset");
    static_assert(Json::Record<T>, "asset types declare their data fields with ENGINE_JSON_RECORD");
    return Register(std::move(typeName), typeid(T), [](const Json::Value& data, std::string_view context) {
        auto asset = std::make_shared<T>();
        // A fresh object that is dropped on failure, so no copy is needed to keep anything intact.
        Json::ReadInto(data, *asset, context);
        return std::shared_ptr<Asset>(std::move(asset));
    });
}

}  // namespace engine

// Registers an asset class under its own (unqualified) name when the program starts; put it
// in the class's .cpp file at namespace scope. A static library keeps that file only when
// something else in it is used, so a class whose file might be dropped should call
// AssetTypes::Register<T>("Name") from start-up code instead.
#define ENGINE_REGISTER_ASSET(Type) ENGINE_REGISTER_ASSET_NAMED(Type, #Type)
#define ENGINE_REGISTER_ASSET_NAMED(Type, name) \
    [[maybe_unused]] static const bool engineAssetRegistered_##Type = ::engine::AssetTypes::Register<Type>(name);
