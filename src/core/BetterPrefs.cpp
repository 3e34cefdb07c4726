// The untyped half of the persistence facade: plain values, booleans, store keys and the
// run-time-typed record operations.
#include "src/core/BetterPrefs.h"

#include "engine/store/ProfileStore.h"

using engine::ProfileStore;

// Passes plain values straight to ProfileStore under the caller's key, while booleans and records
// first get a suffixed key from _GetBoolKey or _GetStructKey. One caller's key can therefore hold
// a plain value, a boolean and records of several types side by side. Records travel as JSON text
// through _WriteText and _ReadText.
void BetterPrefs::SetString(std::string_view key, std::string_view value) { ProfileStore::SetString(key, value); }

std::string BetterPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return ProfileStore::GetString(key, defaultValue);
}

void BetterPrefs::SetInt(std::string_view key, int value) { ProfileStore::SetInt(key, value); }

int BetterPrefs::GetInt(std::string_view key, int defaultValue) { return ProfileStore::GetInt(key, defaultValue); }

void BetterPrefs::SetFloat(std::string_view key, float value) { ProfileStore::SetFloat(key, value); }

float BetterPrefs::GetFloat(std::string_view key, float defaultValue) {
    return ProfileStore::GetFloat(key, defaultValue);
}

bool BetterPrefs::HasKey(std::string_view key) { return ProfileStore::HasKey(key); }

void BetterPrefs::DeleteKey(std::string_view key) { ProfileStore::DeleteKey(key); }

void BetterPrefs::SetBool(std::string_view key, bool value) { ProfileStore::SetInt(_GetBoolKey(key), value ? 1 : 0); }

bool BetterPrefs::GetBool(std::string_view key, bool defaultValue) {
    // The default goes through the same 1 or 0 form, so an absent key gives back exactly
    // defaultValue.
    return ProfileStore::GetInt(_GetBoolKey(key), defaultValue ? 1 : 0) == 1;
}

bool BetterPrefs::HasBool(std::string_view key) { return ProfileStore::HasKey(_GetBoolKey(key)); }

void BetterPrefs::SetStruct(std::string_view key, const std::any& data, const StoredType& type) {
    // ToJson runs before the write, so a record of the wrong type throws and leaves the stored
    // text as it was.
    _WriteText(_GetStructKey(key, type), type.ToJson(data));
}

std::any BetterPrefs::GetStruct(std::string_view key, const StoredType& type) {
    std::string recordKey = _GetStructKey(key, type);
    std::string text = _ReadText(recordKey);
    if (text.empty()) return {};
    try {
        return type.FromJson(text, "");
    } catch (const engine::JsonError& error) {
        // Rethrown as the same error type, with the store key added, so callers need only one
        // handler.
        throw engine::JsonError(_ReadFailure(recordKey, error));
    }
}

bool BetterPrefs::HasStruct(std::string_view key, const StoredType& type) {
    // Tests the key alone: a stored empty text counts as present here, though GetStruct returns an
    // empty std::any for it.
    return ProfileStore::HasKey(_GetStructKey(key, type));
}

std::string BetterPrefs::_GetBoolKey(std::string_view key) {
    std::string boolKey;
    boolKey.reserve(key.size() + NAME_SEPERATOR.size() + DECLERATION_BOOL.size());
    // The key "sound" becomes "sound|~*~|B". Any change to this form would leave booleans already
    // stored out of reach.
    boolKey.append(key).append(NAME_SEPERATOR).append(DECLERATION_BOOL);
    return boolKey;
}

std::string BetterPrefs::_GetStructKey(std::string_view key, const StoredType& type) {
    const std::string& tag = type.Tag();
    std::string recordKey;
    // The extra 2 are the angle brackets around the tag: key "a" with tag "T" gives "a|~*~|S<T>".
    recordKey.reserve(key.size() + NAME_SEPERATOR.size() + DECLERATION_STRCUT.size() + tag.size() + 2);
    recordKey.append(key).append(NAME_SEPERATOR).append(DECLERATION_STRCUT).append("<").append(tag).append(">");
    return recordKey;
}

std::string BetterPrefs::_ReadText(const std::string& recordKey) { return ProfileStore::GetString(recordKey, ""); }

void BetterPrefs::_WriteText(const std::string& recordKey, const std::string& text) {
    ProfileStore::SetString(recordKey, text);
}

std::string BetterPrefs::_ReadFailure(std::string_view recordKey, const std::exception& error) {
    return "stored value '" + std::string(recordKey) + "' cannot be read: " + error.what();
}
