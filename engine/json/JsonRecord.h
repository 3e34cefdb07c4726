// Field declarations of plain records for the JSON reader and writer: a record lists
// its fields once, in stored order, under their C++ names or under names of their own.
#pragma once

#include <string_view>

// Inside the record (also reaches private fields and works in class templates):
//     struct Foo { int A = 0; std::string B; ENGINE_JSON_RECORD(Foo, A, B) };
//     struct Pair { std::string Key_; int Value_ = 0; ENGINE_JSON_RECORD_NAMED(Pair, (Key_, "Key"), (Value_, "Value")) };
// Outside the record, in the record's own namespace (public fields only):
//     ENGINE_JSON_FIELDS(Foo, A, B)
//     ENGINE_JSON_FIELDS_NAMED(Pair, (Key_, "Key"), (Value_, "Value"))
// Each form defines EngineJsonVisit(record, visit), found by argument-dependent lookup,
// which calls visit(name, field) for every field in declaration order. A derived record
// that declares nothing of its own is read and written as its base.
#define ENGINE_JSON_RECORD(Type, ...) \
    ENGINE_JSON_DETAIL_VISITORS(Type, friend, ENGINE_JSON_DETAIL_FOR_EACH(ENGINE_JSON_DETAIL_FIELD, __VA_ARGS__))
#define ENGINE_JSON_RECORD_NAMED(Type, ...) \
    ENGINE_JSON_DETAIL_VISITORS(Type, friend, ENGINE_JSON_DETAIL_FOR_EACH(ENGINE_JSON_DETAIL_NAMED_FIELD, __VA_ARGS__))
#define ENGINE_JSON_FIELDS(Type, ...) \
    ENGINE_JSON_DETAIL_VISITORS(Type, inline, ENGINE_JSON_DETAIL_FOR_EACH(ENGINE_JSON_DETAIL_FIELD, __VA_ARGS__))
#define ENGINE_JSON_FIELDS_NAMED(Type, ...) \
    ENGINE_JSON_DETAIL_VISITORS(Type, inline, ENGINE_JSON_DETAIL_FOR_EACH(ENGINE_JSON_DETAIL_NAMED_FIELD, __VA_ARGS__))

// The casts keep records without fields free of unused-parameter warnings.
#define ENGINE_JSON_DETAIL_VISITORS(Type, prefix, body)                          \
    prefix void EngineJsonVisit(Type& self, auto&& visit) {                      \
        (void)self;                                                              \
        (void)visit;                                                             \
        body                                                                     \
    }                                                                            \
    prefix void EngineJsonVisit(const Type& self, auto&& visit) {                \
        (void)self;                                                              \
        (void)visit;                                                             \
        body                                                                     \
    }

#define ENGINE_JSON_DETAIL_FIELD(field) visit(std::string_view(#field), self.field);
#define ENGINE_JSON_DETAIL_NAMED_FIELD(pair) ENGINE_JSON_DETAIL_NAMED_FIELD_I pair
#define ENGINE_JSON_DETAIL_NAMED_FIELD_I(field, name) visit(std::string_view(name), self.field);

// Applies a macro to every argument; the nested rescans allow up to 256 fields.
#define ENGINE_JSON_DETAIL_PARENS ()
#define ENGINE_JSON_DETAIL_EXPAND(...) \
    ENGINE_JSON_DETAIL_EXPAND3(ENGINE_JSON_DETAIL_EXPAND3(ENGINE_JSON_DETAIL_EXPAND3(ENGINE_JSON_DETAIL_EXPAND3(__VA_ARGS__))))
#define ENGINE_JSON_DETAIL_EXPAND3(...) \
    ENGINE_JSON_DETAIL_EXPAND2(ENGINE_JSON_DETAIL_EXPAND2(ENGINE_JSON_DETAIL_EXPAND2(ENGINE_JSON_DETAIL_EXPAND2(__VA_ARGS__))))
#define ENGINE_JSON_DETAIL_EXPAND2(...) \
    ENGINE_JSON_DETAIL_EXPAND1(ENGINE_JSON_DETAIL_EXPAND1(ENGINE_JSON_DETAIL_EXPAND1(ENGINE_JSON_DETAIL_EXPAND1(__VA_ARGS__))))
#define ENGINE_JSON_DETAIL_EXPAND1(...) __VA_ARGS__
#define ENGINE_JSON_DETAIL_FOR_EACH(macro, ...) \
    __VA_OPT__(ENGINE_JSON_DETAIL_EXPAND(ENGINE_JSON_DETAIL_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ENGINE_JSON_DETAIL_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(ENGINE_JSON_DETAIL_FOR_EACH_AGAIN ENGINE_JSON_DETAIL_PARENS(macro, __VA_ARGS__))
#define ENGINE_JSON_DETAIL_FOR_EACH_AGAIN() ENGINE_JSON_DETAIL_FOR_EACH_STEP
