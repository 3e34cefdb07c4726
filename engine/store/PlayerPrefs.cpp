// The process-wide player prefs facade and its lazily opened default profile.
#include "engine/store/PlayerPrefs.h"

namespace engine {
namespace {

// Forwards prefs calls to one KeyValueStore held in a function-local static pointer. The calls
// reach it through Store(), which opens the default profile when nothing is bound, so no Open has
// to come first. Open and Close replace or drop that store, which ends the life of any reference
// Store() returned before.
std::unique_ptr<KeyValueStore>& Current() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& file) {
    // Opened into a local first: a throw here leaves Current() as it was.
    auto opened = KeyValueStore::Open(file);
    Current() = std::move(opened);
}

void PlayerPrefs::OpenProfile(std::string_view profile) { Open(KeyValueStore::ProfilePath(profile)); }

void PlayerPrefs::Close() { Current().reset(); }

KeyValueStore& PlayerPrefs::Store() {
    auto& store = Current();
    // When this open throws, the pointer stays empty and the next call tries again.
    if (!store) store = KeyValueStore::Open(KeyValueStore::ProfilePath());
    return *store;
}

bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Store().GetInt(key, defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }

void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }

void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }

void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }

}  // namespace engine
