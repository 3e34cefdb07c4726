// The engine's JSON serialiser of plain records: compact text with members in declaration
// order, enumerations as integers, and reading that names the member at fault.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/JsonError.h"
#include "engine/json/JsonRecord.h"

namespace engine::Json {

using Value = nlohmann::ordered_json;

// Supported members: bool, every integer width, float, double, enumerations, std::string,
// records, std::vector, std::array, C arrays, std::optional (null when empty) and Value
// (kept as it is). Dictionaries are not records: store them as a vector of Key/Value records.
//
// Writing: floats are written as the shortest text that reads back to the same 32-bit value,
// whole numbers with ".0" (1.5f is 1.5, 2.0f is 2.0, 0.1f is 0.1); non-finite numbers and
// strings that are not UTF-8 raise JsonError, since JSON has no form for them.
// Reading: members are matched by name; absent members keep their value, unknown ones are
// ignored; a value of the wrong kind or out of range raises JsonError naming the member
// path, e.g. "member 'Stats[2].Damage': expected number, got string". An integer member
// also accepts a whole number written with a fraction or exponent (4.0, 1e3).
template <class T> Value ToValue(const T& value);
template <class T> std::string ToJson(const T& value);

// context names the value's own place in the caller's terms (e.g. "data"); it starts
// every member path in error messages.
template <class T> T FromValue(const Value& value, std::string_view context = "");
template <class T> T FromJson(std::string_view text, std::string_view context = "");

// Reads into an existing record: members present in the text replace the record's values
// (nested records merge member by member; arrays, vectors and optionals are replaced whole),
// absent ones stay. On any error the record is left exactly as it was.
template <class T> void FromValueOverwrite(const Value& value, T& record, std::string_view context = "");
template <class T> void FromJsonOverwrite(std::string_view text, T& record, std::string_view context = "");

// Reads into the record in place, without FromValueOverwrite's copy; on error the record
// may be partly changed, so this is for fresh objects that are dropped when reading fails.
template <class T> void ReadInto(const Value& value, T& record, std::string_view context = "");

// Parses JSON text; a syntax error raises JsonError with the byte offset and nlohmann's account.
// Arrays and objects may nest MaxDepth levels deep: a deeper text raises JsonError naming the
// offset and the path of the value too deep, since copying, comparing and writing a value
// recurse once per level and a text nested 100,000 deep would overflow a thread's stack.
inline constexpr std::size_t MaxDepth = 256;
Value Parse(std::string_view text);
// Compact text of a value.
std::string Dump(const Value& value);

namespace detail {

// Where a value sits inside the value being read or written. Built on the stack as the
// walk descends and turned into text only when an error is raised.
struct Path {
    static constexpr std::size_t NoIndex = static_cast<std::size_t>(-1);
    const Path* parent = nullptr;
    std::string_view member;  // a member name, or the caller's context at the root
    std::size_t index = NoIndex;
};

// "Stats[2].Damage"; empty at a root without context.
std::string FormatPath(const Path& at);
[[noreturn]] void Fail(const Path& at, std::string_view message);
[[noreturn]] void FailExpected(const Path& at, std::string_view expected, const Value& got);

Value FloatValue(float value, const Path& at);
Value DoubleValue(double value, const Path& at);
void CheckUtf8(std::string_view text, const Path& at);

// The text writer behind ToJson: the same text as Dump(ToValue(...)) without building the tree.
void AppendFloat(std::string& out, float value, const Path& at);
void AppendDouble(std::string& out, double value, const Path& at);
void AppendSigned(std::string& out, std::int64_t value);
void AppendUnsigned(std::string& out, std::uint64_t value);
void AppendString(std::string& out, std::string_view text, const Path& at);
void AppendValue(std::string& out, const Value& value);

float ReadFloat(const Value& value, const Path& at);
double ReadDouble(const Value& value, const Path& at);
std::int64_t ReadSigned(const Value& value, const Path& at, std::int64_t min, std::int64_t max);
std::uint64_t ReadUnsigned(const Value& value, const Path& at, std::uint64_t max);
bool ReadBool(const Value& value, const Path& at);
void ReadString(const Value& value, const Path& at, std::string& out);
void ExpectArray(const Value& value, const Path& at, std::size_t requiredSize);
// Finds a member by name, starting after the last match so that texts written in
// declaration order are read in one pass. Null when absent.
const Value* FindMember(const Value::object_t& object, std::string_view name, std::size_t& cursor);

struct CountingVisitor {
    std::size_t count = 0;
    void operator()(std::string_view, const auto&) { ++count; }
};

template <class T> inline constexpr bool DependentFalse = false;

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStdArray : std::false_type {};
template <class T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
concept Record = requires(T& record, const T& constRecord, CountingVisitor& visitor) {
    EngineJsonVisit(record, visitor);
    EngineJsonVisit(constRecord, visitor);
};

template <class T>
concept MapLike = requires { typename T::key_type; typename T::mapped_type; };

template <class T> void Write(const T& value, Value& out, const Path& at);
template <class T> void Read(const Value& value, T& out, const Path& at);

template <class T> void WriteElements(const T& elements, std::size_t size, Value& out, const Path& at) {
    out = Value::array();
    auto& array = out.get_ref<Value::array_t&>();
    array.resize(size);
    std::size_t i = 0;
    for (const auto& element : elements) {
        Write(element, array[i], Path{&at, {}, i});
        ++i;
    }
}

template <class T> void Write(const T& value, Value& out, const Path& at) {
    if constexpr (std::is_same_v<T, bool>) {
        out = value;
    } else if constexpr (std::is_enum_v<T>) {
        Write(static_cast<std::underlying_type_t<T>>(value), out, at);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>)
            out = static_cast<std::int64_t>(value);
        else
            out = static_cast<std::uint64_t>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        out = FloatValue(value, at);
    } else if constexpr (std::is_same_v<T, double>) {
        out = DoubleValue(value, at);
    } else if constexpr (std::is_same_v<T, std::string>) {
        CheckUtf8(value, at);
        out = value;
    } else if constexpr (std::is_same_v<T, Value>) {
        out = value;
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            Write(*value, out, at);
        else
            out = nullptr;
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        WriteElements(value, value.size(), out, at);
    } else if constexpr (std::is_array_v<T>) {
        WriteElements(value, std::extent_v<T>, out, at);
    } else if constexpr (Record<T>) {
        CountingVisitor counter;
        EngineJsonVisit(value, counter);
        out = Value::object();
        auto& members = out.get_ref<Value::object_t&>();
        members.reserve(counter.count);
        EngineJsonVisit(value, [&](std::string_view name, const auto& field) {
            // Appended directly: the member order is the declaration order by construction.
            auto& slot = members.emplace_back(std::string(name), Value()).second;
            Write(field, slot, Path{&at, name});
        });
    } else if constexpr (MapLike<T>) {
        static_assert(DependentFalse<T>, "engine::Json: dictionaries are not records; store a vector of Key/Value records");
    } else {
        static_assert(DependentFalse<T>, "engine::Json: unsupported member type; declare its fields with ENGINE_JSON_RECORD");
    }
}

template <class T> void WriteText(const T& value, std::string& out, const Path& at);

template <class T> void WriteTextElements(const T& elements, std::string& out, const Path& at) {
    out += '[';
    std::size_t i = 0;
    for (const auto& element : elements) {
        if (i) out += ',';
        WriteText(element, out, Path{&at, {}, i});
        ++i;
    }
    out += ']';
}

template <class T> void WriteText(const T& value, std::string& out, const Path& at) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        WriteText(static_cast<std::underlying_type_t<T>>(value), out, at);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>)
            AppendSigned(out, value);
        else
            AppendUnsigned(out, value);
    } else if constexpr (std::is_same_v<T, float>) {
        AppendFloat(out, value, at);
    } else if constexpr (std::is_same_v<T, double>) {
        AppendDouble(out, value, at);
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendString(out, value, at);
    } else if constexpr (std::is_same_v<T, Value>) {
        AppendValue(out, value);
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            WriteText(*value, out, at);
        else
            out += "null";
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value || std::is_array_v<T>) {
        WriteTextElements(value, out, at);
    } else if constexpr (Record<T>) {
        out += '{';
        bool first = true;
        EngineJsonVisit(value, [&](std::string_view name, const auto& field) {
            if (!first) out += ',';
            first = false;
            Path child{&at, name};
            AppendString(out, name, child);
            out += ':';
            WriteText(field, out, child);
        });
        out += '}';
    } else {
        // Write() names what is wrong with the type.
        Value ignored;
        Write(value, ignored, at);
    }
}

// Fixed-size arrays are replaced whole: every element restarts from its default.
template <class T> void Reset(T& value) {
    if constexpr (std::is_array_v<T>) {
        for (auto& element : value) Reset(element);
    } else {
        value = T{};
    }
}

template <class T> void ReadElements(const Value& value, T& elements, std::size_t size, const Path& at) {
    ExpectArray(value, at, size);
    const auto& array = value.get_ref<const Value::array_t&>();
    for (std::size_t i = 0; i < size; ++i) {
        Reset(elements[i]);
        Read(array[i], elements[i], Path{&at, {}, i});
    }
}

template <class T> void Read(const Value& value, T& out, const Path& at) {
    if constexpr (std::is_same_v<T, bool>) {
        out = ReadBool(value, at);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        Read(value, raw, at);
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>)
            out = static_cast<T>(ReadSigned(value, at, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        else
            out = static_cast<T>(ReadUnsigned(value, at, std::numeric_limits<T>::max()));
    } else if constexpr (std::is_same_v<T, float>) {
        out = ReadFloat(value, at);
    } else if constexpr (std::is_same_v<T, double>) {
        out = ReadDouble(value, at);
    } else if constexpr (std::is_same_v<T, std::string>) {
        ReadString(value, at, out);
    } else if constexpr (std::is_same_v<T, Value>) {
        out = value;
    } else if constexpr (IsOptional<T>::value) {
        if (value.is_null()) {
            out.reset();
        } else {
            if (!out) out.emplace();
            Read(value, *out, at);
        }
    } else if constexpr (IsVector<T>::value) {
        ExpectArray(value, at, Path::NoIndex);
        const auto& array = value.get_ref<const Value::array_t&>();
        T elements;
        elements.reserve(array.size());
        for (std::size_t i = 0; i < array.size(); ++i) {
            typename T::value_type element{};
            Read(array[i], element, Path{&at, {}, i});
            elements.push_back(std::move(element));
        }
        out = std::move(elements);
    } else if constexpr (IsStdArray<T>::value) {
        ReadElements(value, out, out.size(), at);
    } else if constexpr (std::is_array_v<T>) {
        ReadElements(value, out, std::extent_v<T>, at);
    } else if constexpr (Record<T>) {
        if (!value.is_object()) FailExpected(at, "object", value);
        const auto& members = value.get_ref<const Value::object_t&>();
        std::size_t cursor = 0;
        EngineJsonVisit(out, [&](std::string_view name, auto& field) {
            if (const Value* member = FindMember(members, name, cursor)) Read(*member, field, Path{&at, name});
        });
    } else if constexpr (MapLike<T>) {
        static_assert(DependentFalse<T>, "engine::Json: dictionaries are not records; store a vector of Key/Value records");
    } else {
        static_assert(DependentFalse<T>, "engine::Json: unsupported member type; declare its fields with ENGINE_JSON_RECORD");
    }
}

}  // namespace detail

// A type whose fields are declared with one of the ENGINE_JSON_ macros.
template <class T>
concept Record = detail::Record<T>;

template <class T> Value ToValue(const T& value) {
    Value out;
    detail::Write(value, out, detail::Path{});
    return out;
}

template <class T> std::string ToJson(const T& value) {
    std::string text;
    detail::WriteText(value, text, detail::Path{});
    return text;
}

template <class T> T FromValue(const Value& value, std::string_view context) {
    T record{};
    detail::Read(value, record, detail::Path{nullptr, context});
    return record;
}

template <class T> T FromJson(std::string_view text, std::string_view context) {
    return FromValue<T>(Parse(text), context);
}

template <class T> void FromValueOverwrite(const Value& value, T& record, std::string_view context) {
    // Read into a copy so that a failure half-way leaves the caller's record untouched.
    T copy = record;
    detail::Read(value, copy, detail::Path{nullptr, context});
    record = std::move(copy);
}

template <class T> void ReadInto(const Value& value, T& record, std::string_view context) {
    detail::Read(value, record, detail::Path{nullptr, context});
}

template <class T> void FromJsonOverwrite(std::string_view text, T& record, std::string_view context) {
    FromValueOverwrite(Parse(text), record, context);
}

}  // namespace engine::Json
