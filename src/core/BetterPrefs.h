// BetterPrefs: the one facade through which player data reaches the platform key-value store,
// with the fixed store keys, type tags and JSON forms of booleans, records and collections.
#pragma once

#include <any>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/fwd.hpp>

#include "engine/core/Object.h"
#include "engine/json/Json.h"
#include "src/core/BetterPrefsTypeTag.h"
#include "src/core/Types/OrderedMap.h"

namespace engine {
class SceneObject;
class Transform;
struct Bounds;
struct IntBounds;
struct Color;
struct Plane;
struct Ray;
struct Ray2D;
struct Rect;
struct IntRect;
}  // namespace engine

// Static and stateless: every call builds one store key and reads, writes, tests or deletes
// exactly that key at once. Main thread only. Store refusals (engine::StoreError) and reader
// failures on texts the facade did not write (engine::JsonError, std::invalid_argument for a
// key stored twice) reach the caller.
class BetterPrefs {
public:
    BetterPrefs() = delete;

    // The spellings are the stored ones and must stay as they are.
    static constexpr std::string_view NAME_SEPERATOR = "|~*~|";
    static constexpr std::string_view DECLERATION_BOOL = "B";
    static constexpr std::string_view DECLERATION_STRCUT = "S";

    // The dictionary type of the collection operations and the live dictionaries.
    template <class K, class V>
    using Dictionary = OrderedMap<K, V>;

    // Stored form of every array and list: {"data":[...]}. Absent data (none) is written as
    // {"data":null}; the program only ever writes present, possibly empty, data.
    template <class T>
    struct ArrayWrapper {
        std::optional<std::vector<T>> data;

        ArrayWrapper() = default;
        explicit ArrayWrapper(std::vector<T> elements) : data(std::move(elements)) {}
        explicit ArrayWrapper(const std::optional<std::vector<T>>& elements) : data(elements) {}

        std::optional<std::vector<T>> ToArray() const { return data; }
        std::optional<std::vector<T>> ToList() const { return data; }

        ENGINE_JSON_RECORD(ArrayWrapper, data)
    };

    // Stored form of every dictionary: {"data":[{"Key":...,"Value":...},...]} in the order the
    // dictionary enumerates.
    template <class K, class V>
    struct DictionaryWrapper {
        struct DictionaryWrapperPair {
            K Key{};
            V Value{};
            ENGINE_JSON_RECORD(DictionaryWrapperPair, Key, Value)
        };

        std::optional<std::vector<DictionaryWrapperPair>> data;

        DictionaryWrapper() = default;
        explicit DictionaryWrapper(const Dictionary<K, V>& dictionary) : data(std::in_place) {
            data->reserve(static_cast<std::size_t>(dictionary.Count()));
            for (const auto& [key, value] : dictionary) data->push_back(DictionaryWrapperPair{key, value});
        }

        // Pairs are added in stored order; a key stored twice throws std::invalid_argument.
        std::optional<Dictionary<K, V>> ToDictionary() const {
            if (!data) return std::nullopt;
            Dictionary<K, V> dictionary;
            dictionary.Reserve(data->size());
            for (const auto& pair : *data) dictionary.Add(pair.Key, pair.Value);
            return dictionary;
        }

        ENGINE_JSON_RECORD(DictionaryWrapper, data)
    };

    // A stored type chosen at run time, for the record operations that take the type as an
    // argument. Records travel as std::any holding exactly the described type.
    class StoredType {
    public:
        template <class T>
        static const StoredType& Of();

        const std::string& Tag() const { return _tag; }
        const std::type_info& Type() const { return *_type; }
        // Throws std::invalid_argument when the record is not of this type.
        std::string ToJson(const std::any& record) const { return _toJson(record, *this); }
        std::any FromJson(std::string_view text, std::string_view context) const { return _fromJson(text, context); }

    private:
        StoredType() = default;

        std::string _tag;
        const std::type_info* _type = nullptr;
        std::string (*_toJson)(const std::any&, const StoredType&) = nullptr;
        std::any (*_fromJson)(std::string_view, std::string_view) = nullptr;
    };

    // Live collections and their concrete forms (LiveDictionary.h, LiveList.h,
    // BetterPrefsDictionary.h, BetterPrefsListString.h).
    template <class K, class V>
    class LiveDictionary;
    template <class T>
    class LiveList;
    class BetterPrefsDictionary_Boolean;
    class BetterPrefsDictionary_Int;
    class BetterPrefsDictionary_Float;
    class BetterPrefsDictionary_String;
    template <class T>
    class BetterPrefsDictionary_Struct;
    class BetterPrefsListString;
    // The errors the live collections raise themselves (LiveCollection.h).
    class KeyNotFoundError;
    class IndexOutOfRangeError;
    // Stored records of math values (Types/ValueWrappers.h) and of scene state
    // (Types/TransformState.h, Types/ObjectState.h).
    struct Vector2IntWrapper;
    struct Vector3IntWrapper;
    struct ColorWrapper;
    struct RectWrapper;
    struct RectIntWrapper;
    struct BoundsWrapper;
    struct BoundsIntWrapper;
    struct Matrix4x4Wrapper;
    struct PlaneWrapper;
    struct RayWrapper;
    struct Ray2DWrapper;
    struct TransformState;
    struct ObjectState;

    // Plain values, under the caller's key unchanged.
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue);
    static bool HasKey(std::string_view key);
    // Only this key: a boolean or record stored under the same caller's key stays.
    static void DeleteKey(std::string_view key);

    // Booleans, as the integers 1 and 0 under key + "|~*~|B"; only a stored 1 reads as true.
    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue);
    static bool HasBool(std::string_view key);

    // Records, as JSON under key + "|~*~|S<" + tag + ">". An absent or empty text reads as
    // the zero record T{}.
    template <class T>
    static void SetStruct(std::string_view key, const T& data);
    template <class T>
    static T GetStruct(std::string_view key);
    template <class T>
    static bool HasStruct(std::string_view key);

    // The same with the type chosen at run time; GetStruct gives an empty std::any (none)
    // for an absent or empty text.
    static void SetStruct(std::string_view key, const std::any& data, const StoredType& type);
    static std::any GetStruct(std::string_view key, const StoredType& type);
    static bool HasStruct(std::string_view key, const StoredType& type);

    // Arrays and lists share one stored form and one key: either reads what the other wrote.
    // The getters give none when nothing is stored, and always a fresh copy.
    template <class T>
    static void SetArray(std::string_view key, const std::vector<T>& array);
    template <class T>
    static std::optional<std::vector<T>> GetArray(std::string_view key);
    template <class T>
    static bool HasArray(std::string_view key);
    template <class T>
    static void SetList(std::string_view key, const std::vector<T>& list);
    template <class T>
    static std::optional<std::vector<T>> GetList(std::string_view key);
    template <class T>
    static bool HasList(std::string_view key);

    template <class K, class V>
    static void SetDictionary(std::string_view key, const Dictionary<K, V>& dictionary);
    template <class K, class V>
    static std::optional<Dictionary<K, V>> GetDictionary(std::string_view key);
    template <class K, class V>
    static bool HasDictionary(std::string_view key);

    // Math values, each through the record operations of its stored record. With nothing
    // stored every value is all zeros: the quaternion (0, 0, 0, 0), the zero matrix, a plane
    // or ray with a zero normal or direction. Planes and rays read back normalised.
    static void SetVector2(std::string_view key, const glm::vec2& value);
    static glm::vec2 GetVector2(std::string_view key);
    static bool HasVector2(std::string_view key);
    static void SetVector3(std::string_view key, const glm::vec3& value);
    static glm::vec3 GetVector3(std::string_view key);
    static bool HasVector3(std::string_view key);
    static void SetVector4(std::string_view key, const glm::vec4& value);
    static glm::vec4 GetVector4(std::string_view key);
    static bool HasVector4(std::string_view key);
    static void SetQuaternion(std::string_view key, const glm::quat& value);
    static glm::quat GetQuaternion(std::string_view key);
    static bool HasQuaternion(std::string_view key);
    static void SetVector2Int(std::string_view key, const glm::ivec2& value);
    static glm::ivec2 GetVector2Int(std::string_view key);
    static bool HasVector2Int(std::string_view key);
    static void SetVector3Int(std::string_view key, const glm::ivec3& value);
    static glm::ivec3 GetVector3Int(std::string_view key);
    static bool HasVector3Int(std::string_view key);
    static void SetColor(std::string_view key, const engine::Color& value);
    static engine::Color GetColor(std::string_view key);
    static bool HasColor(std::string_view key);
    static void SetRect(std::string_view key, const engine::Rect& value);
    static engine::Rect GetRect(std::string_view key);
    static bool HasRect(std::string_view key);
    static void SetRectInt(std::string_view key, const engine::IntRect& value);
    static engine::IntRect GetRectInt(std::string_view key);
    static bool HasRectInt(std::string_view key);
    static void SetBounds(std::string_view key, const engine::Bounds& value);
    static engine::Bounds GetBounds(std::string_view key);
    static bool HasBounds(std::string_view key);
    static void SetBoundsInt(std::string_view key, const engine::IntBounds& value);
    static engine::IntBounds GetBoundsInt(std::string_view key);
    static bool HasBoundsInt(std::string_view key);
    static void SetMatrix4x4(std::string_view key, const glm::mat4& value);
    static glm::mat4 GetMatrix4x4(std::string_view key);
    static bool HasMatrix4x4(std::string_view key);
    static void SetPlane(std::string_view key, const engine::Plane& value);
    static engine::Plane GetPlane(std::string_view key);
    static bool HasPlane(std::string_view key);
    static void SetRay(std::string_view key, const engine::Ray& value);
    static engine::Ray GetRay(std::string_view key);
    static bool HasRay(std::string_view key);
    static void SetRay2D(std::string_view key, const engine::Ray2D& value);
    static engine::Ray2D GetRay2D(std::string_view key);
    static bool HasRay2D(std::string_view key);

    // Scene state. An absent (null or destroyed) node or object stores the default record;
    // the Get operations give the zero record when nothing is stored; the Restore operations
    // (node or object first, key second) do nothing for an absent node or object or when
    // nothing is stored.
    static void SetTransformState(std::string_view key, const engine::Ref<engine::Transform>& node, bool local);
    static TransformState GetTransformState(std::string_view key);
    static bool HasTransformState(std::string_view key);
    static void RestoreTransformState(const engine::Ref<engine::Transform>& node, std::string_view key);
    static void SetObjectState(std::string_view key, const engine::Ref<engine::SceneObject>& object, bool local);
    static ObjectState GetObjectState(std::string_view key);
    static bool HasObjectState(std::string_view key);
    static void RestoreObjectState(const engine::Ref<engine::SceneObject>& object, std::string_view key);

private:
    class LiveCollection;  // what the live collections share (LiveCollection.h)

    static std::string _GetBoolKey(std::string_view key);
    template <class T>
    static std::string _GetStructKey(std::string_view key) {
        return _GetStructKey(key, StoredType::Of<T>());
    }
    static std::string _GetStructKey(std::string_view key, const StoredType& type);

    // The store's text under the record key, "" when absent.
    static std::string _ReadText(const std::string& recordKey);
    static void _WriteText(const std::string& recordKey, const std::string& text);
    // A reader failure with the store key in front, so that a bad value can be found.
    static std::string _ReadFailure(std::string_view recordKey, const std::exception& error);

    template <class T>
    static std::string _Encode(const T& data) {
        return engine::Json::ToJson(data);
    }
    template <class T>
    static T _Decode(const std::string& recordKey, std::string_view text) {
        try {
            return engine::Json::FromJson<T>(text);
        } catch (const engine::JsonError& error) {
            throw engine::JsonError(_ReadFailure(recordKey, error));
        }
    }
};

template <class T>
struct BetterPrefsTypeTag<BetterPrefs::ArrayWrapper<T>> {
    static std::string Get() { return "ArrayWrapper<" + BetterPrefsTypeTag<T>::Get() + ">"; }
};

template <class K, class V>
struct BetterPrefsTypeTag<BetterPrefs::DictionaryWrapper<K, V>> {
    static std::string Get() {
        return "DictionaryWrapper<" + BetterPrefsTypeTag<K>::Get() + "," + BetterPrefsTypeTag<V>::Get() + ">";
    }
};

template <class T>
const BetterPrefs::StoredType& BetterPrefs::StoredType::Of() {
    static const StoredType type = [] {
        StoredType made;
        made._tag = BetterPrefsTypeTag<T>::Get();
        made._type = &typeid(T);
        made._toJson = [](const std::any& record, const StoredType& self) {
            const T* typed = std::any_cast<T>(&record);
            if (!typed)
                throw std::invalid_argument("BetterPrefs: a record of type '" + self._tag +
                                            "' was expected, but another type was given");
            return engine::Json::ToJson(*typed);
        };
        made._fromJson = [](std::string_view text, std::string_view context) {
            return std::any(engine::Json::FromJson<T>(text, context));
        };
        return made;
    }();
    return type;
}

template <class T>
void BetterPrefs::SetStruct(std::string_view key, const T& data) {
    _WriteText(_GetStructKey<T>(key), _Encode(data));
}

template <class T>
T BetterPrefs::GetStruct(std::string_view key) {
    std::string recordKey = _GetStructKey<T>(key);
    std::string text = _ReadText(recordKey);
    if (text.empty()) return T{};
    return _Decode<T>(recordKey, text);
}

template <class T>
bool BetterPrefs::HasStruct(std::string_view key) {
    return HasKey(_GetStructKey<T>(key));
}

template <class T>
void BetterPrefs::SetArray(std::string_view key, const std::vector<T>& array) {
    SetStruct(key, ArrayWrapper<T>(array));
}

template <class T>
std::optional<std::vector<T>> BetterPrefs::GetArray(std::string_view key) {
    return GetStruct<ArrayWrapper<T>>(key).ToArray();
}

template <class T>
bool BetterPrefs::HasArray(std::string_view key) {
    return HasStruct<ArrayWrapper<T>>(key);
}

template <class T>
void BetterPrefs::SetList(std::string_view key, const std::vector<T>& list) {
    SetStruct(key, ArrayWrapper<T>(list));
}

template <class T>
std::optional<std::vector<T>> BetterPrefs::GetList(std::string_view key) {
    return GetStruct<ArrayWrapper<T>>(key).ToList();
}

template <class T>
bool BetterPrefs::HasList(std::string_view key) {
    return HasArray<T>(key);
}

template <class K, class V>
void BetterPrefs::SetDictionary(std::string_view key, const Dictionary<K, V>& dictionary) {
    SetStruct(key, DictionaryWrapper<K, V>(dictionary));
}

template <class K, class V>
std::optional<BetterPrefs::Dictionary<K, V>> BetterPrefs::GetDictionary(std::string_view key) {
    auto wrapper = GetStruct<DictionaryWrapper<K, V>>(key);
    try {
        return wrapper.ToDictionary();
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(_ReadFailure(_GetStructKey<DictionaryWrapper<K, V>>(key), error));
    }
}

template <class K, class V>
bool BetterPrefs::HasDictionary(std::string_view key) {
    return HasStruct<DictionaryWrapper<K, V>>(key);
}
