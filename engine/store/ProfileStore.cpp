// The process-wide player prefs facade and its lazily opened default profile.
#include "engine/store/ProfileStore.h"

namespace engine {
namespace {

// Serves static profile calls from one KeyValueStore, kept in a pointer local to this source file
// and so separate from the one behind PlayerPrefs. Reads and writes go through Store(), which
// binds the default profile if the pointer is empty. A reference taken from Store() is good only
// until the next Open or Close.
std::unique_ptr<KeyValueStore>& Current() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

}  // namespace

void ProfileStore::Open(const std::filesystem::path& file) {
    auto opened = KeyValueStore::Open(file);
    // The old store is destroyed here, after the new one has opened, so for a moment both exist.
    Current() = std::move(opened);
}

void ProfileStore::OpenProfile(std::string_view profile) { Open(KeyValueStore::ProfilePath(profile)); }

// Resetting an empty pointer does nothing, so a second Close is harmless.
void ProfileStore::Close() { Current().reset(); }

KeyValueStore& ProfileStore::Store() {
    auto& store = Current();
    if (!store) store = KeyValueStore::Open(KeyValueStore::ProfilePath());
    return *store;
}

bool ProfileStore::HasKey(std::string_view key) { return Store().HasKey(key); }

std::string ProfileStore::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}

std::int32_t ProfileStore::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Store().GetInt(key, defaultValue);
}

float ProfileStore::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }

void ProfileStore::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

void ProfileStore::SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }

void ProfileStore::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }

void ProfileStore::DeleteKey(std::string_view key) { Store().DeleteKey(key); }

void ProfileStore::DeleteAll() { Store().DeleteAll(); }

}  // namespace engine
