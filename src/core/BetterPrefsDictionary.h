// The concrete live dictionaries with text keys: flags, counters, floats, texts and records.
#pragma once

#include <string>

#include "src/core/LiveDictionary.h"

// Each adds HasKey, which is exactly ContainsKey: it never looks at the store.
class BetterPrefs::BetterPrefsDictionary_Boolean : public BetterPrefs::LiveDictionary<std::string, bool> {
public:
    using LiveDictionary::LiveDictionary;
    bool HasKey(const std::string& key) const { return ContainsKey(key); }
};

class BetterPrefs::BetterPrefsDictionary_Int : public BetterPrefs::LiveDictionary<std::string, int> {
public:
    using LiveDictionary::LiveDictionary;
    bool HasKey(const std::string& key) const { return ContainsKey(key); }
};

class BetterPrefs::BetterPrefsDictionary_Float : public BetterPrefs::LiveDictionary<std::string, float> {
public:
    using LiveDictionary::LiveDictionary;
    bool HasKey(const std::string& key) const { return ContainsKey(key); }
};

class BetterPrefs::BetterPrefsDictionary_String : public BetterPrefs::LiveDictionary<std::string, std::string> {
public:
    using LiveDictionary::LiveDictionary;
    bool HasKey(const std::string& key) const { return ContainsKey(key); }
};

// T is a stored record (it names its StoredTypeName). Reads give the record read-only: a
// caller copies it, changes the copy and writes it back through the indexer to store it.
template <class T>
class BetterPrefs::BetterPrefsDictionary_Struct : public BetterPrefs::LiveDictionary<std::string, T> {
public:
    using BetterPrefs::LiveDictionary<std::string, T>::LiveDictionary;
    bool HasKey(const std::string& key) const { return this->ContainsKey(key); }
};
