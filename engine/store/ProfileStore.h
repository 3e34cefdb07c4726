// The process-wide player prefs: a static facade over the one open KeyValueStore of the
// current player profile.
#pragma once

#include "engine/store/KeyValueStore.h"

namespace engine {

// Main thread only. Before any Open the default profile is opened at first use.
class ProfileStore {
public:
    ProfileStore() = delete;

    // Binds the facade to the file; the previous store stays bound when opening throws.
    static void Open(const std::filesystem::path& file);
    static void OpenProfile(std::string_view profile = "default");
    // Closes the store; the next use opens the default profile again.
    static void Close();
    static KeyValueStore& Store();

    static bool HasKey(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

}  // namespace engine
