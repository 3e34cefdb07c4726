// The fixed type tags that name a stored type inside its record key: "int", "string",
// "PendingStageCompletedData", "DictionaryWrapper<string,int>" and so on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/fwd.hpp>

// A stored record names itself with a constant member:
//     static constexpr std::string_view StoredTypeName = "PendingStageCompletedData";
// Element types and the collection wrappers are named by specialisations of this trait.
// Tags must never change: a changed tag hides every value stored under the old one.
template <class T>
struct BetterPrefsTypeTag {
    static_assert(requires { std::string_view(T::StoredTypeName); },
                  "a stored record needs: static constexpr std::string_view StoredTypeName = \"<its name>\";");
    static std::string Get() { return std::string(T::StoredTypeName); }
};

// Element types keep the short names the stored tags have always used.
#define HEXGUARD_STORED_TYPE_TAG(Type, Name) \
    template <>                              \
    struct BetterPrefsTypeTag<Type> {        \
        static std::string Get() { return Name; } \
    };

HEXGUARD_STORED_TYPE_TAG(bool, "bool")
HEXGUARD_STORED_TYPE_TAG(std::int8_t, "sbyte")
HEXGUARD_STORED_TYPE_TAG(std::uint8_t, "byte")
HEXGUARD_STORED_TYPE_TAG(std::int16_t, "short")
HEXGUARD_STORED_TYPE_TAG(std::uint16_t, "ushort")
HEXGUARD_STORED_TYPE_TAG(std::int32_t, "int")
HEXGUARD_STORED_TYPE_TAG(std::uint32_t, "uint")
HEXGUARD_STORED_TYPE_TAG(std::int64_t, "long")
HEXGUARD_STORED_TYPE_TAG(std::uint64_t, "ulong")
HEXGUARD_STORED_TYPE_TAG(float, "float")
HEXGUARD_STORED_TYPE_TAG(double, "double")
HEXGUARD_STORED_TYPE_TAG(std::string, "string")
// The vectors and the quaternion are stored as they are, under their own names.
HEXGUARD_STORED_TYPE_TAG(glm::vec2, "Vector2")
HEXGUARD_STORED_TYPE_TAG(glm::vec3, "Vector3")
HEXGUARD_STORED_TYPE_TAG(glm::vec4, "Vector4")
HEXGUARD_STORED_TYPE_TAG(glm::ivec2, "Vector2Int")
HEXGUARD_STORED_TYPE_TAG(glm::ivec3, "Vector3Int")
HEXGUARD_STORED_TYPE_TAG(glm::quat, "Quaternion")

#undef HEXGUARD_STORED_TYPE_TAG
