// The facade's typed operations for math values and scene state: each turns the value into its
// stored record and goes through the record operations.
#include "src/core/BetterPrefs.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "src/core/Types/ObjectState.h"
#include "src/core/Types/TransformState.h"
#include "src/core/Types/ValueWrappers.h"

// Values stored as they are.
void BetterPrefs::SetVector2(std::string_view key, const glm::vec2& value) { SetStruct(key, value); }
// The Set, Get and Has of a value type all name the same type to the record operations, because
// that type's tag is part of the record key. A value stored by SetVector2 under "pos" carries the
// tag Vector2, so HasVector3 with "pos" looks for a different record.
glm::vec2 BetterPrefs::GetVector2(std::string_view key) { return GetStruct<glm::vec2>(key); }
bool BetterPrefs::HasVector2(std::string_view key) { return HasStruct<glm::vec2>(key); }

void BetterPrefs::SetVector3(std::string_view key, const glm::vec3& value) { SetStruct(key, value); }
glm::vec3 BetterPrefs::GetVector3(std::string_view key) { return GetStruct<glm::vec3>(key); }
bool BetterPrefs::HasVector3(std::string_view key) { return HasStruct<glm::vec3>(key); }

void BetterPrefs::SetVector4(std::string_view key, const glm::vec4& value) { SetStruct(key, value); }
glm::vec4 BetterPrefs::GetVector4(std::string_view key) { return GetStruct<glm::vec4>(key); }
bool BetterPrefs::HasVector4(std::string_view key) { return HasStruct<glm::vec4>(key); }

// The components are passed on as given; nothing here normalises them.
void BetterPrefs::SetQuaternion(std::string_view key, const glm::quat& value) { SetStruct(key, value); }
// The zero record is (0, 0, 0, 0), not the identity: glm's value-initialised quaternion is all zeros.
glm::quat BetterPrefs::GetQuaternion(std::string_view key) { return GetStruct<glm::quat>(key); }
bool BetterPrefs::HasQuaternion(std::string_view key) { return HasStruct<glm::quat>(key); }

// Values stored through a wrapper record.
#define HEXGUARD_WRAPPED_VALUE(Name, ValueType, Wrapper)                                                          \
    void BetterPrefs::Set##Name(std::string_view key, const ValueType& value) { SetStruct(key, Wrapper(value)); } \
    ValueType BetterPrefs::Get##Name(std::string_view key) { return GetStruct<Wrapper>(key).ToValue(); }          \
    bool BetterPrefs::Has##Name(std::string_view key) { return HasStruct<Wrapper>(key); }

// Each line expands to a Set, Get and Has trio. Set builds the wrapper from the value, Get reads
// the wrapper and turns it back with ToValue, and Has looks for the wrapper. The wrapper, not the
// engine or glm type, is therefore the type behind the record key, and a replacement with another
// tag would hide the values already stored.
HEXGUARD_WRAPPED_VALUE(Vector2Int, glm::ivec2, Vector2IntWrapper)
HEXGUARD_WRAPPED_VALUE(Vector3Int, glm::ivec3, Vector3IntWrapper)
HEXGUARD_WRAPPED_VALUE(Color, engine::Color, ColorWrapper)
HEXGUARD_WRAPPED_VALUE(Rect, engine::Rect, RectWrapper)
HEXGUARD_WRAPPED_VALUE(Bounds, engine::Bounds, BoundsWrapper)
HEXGUARD_WRAPPED_VALUE(Matrix4x4, glm::mat4, Matrix4x4Wrapper)
HEXGUARD_WRAPPED_VALUE(Plane, engine::Plane, PlaneWrapper)
HEXGUARD_WRAPPED_VALUE(Ray, engine::Ray, RayWrapper)
HEXGUARD_WRAPPED_VALUE(Ray2D, engine::Ray2D, Ray2DWrapper)

#undef HEXGUARD_WRAPPED_VALUE

// The integer rectangle and box keep the stored names the facade gives them.
void BetterPrefs::SetRectInt(std::string_view key, const engine::IntRect& value) { SetStruct(key, RectIntWrapper(value)); }
engine::IntRect BetterPrefs::GetRectInt(std::string_view key) { return GetStruct<RectIntWrapper>(key).ToValue(); }
bool BetterPrefs::HasRectInt(std::string_view key) { return HasStruct<RectIntWrapper>(key); }

void BetterPrefs::SetBoundsInt(std::string_view key, const engine::IntBounds& value) {
    SetStruct(key, BoundsIntWrapper(value));
}
engine::IntBounds BetterPrefs::GetBoundsInt(std::string_view key) { return GetStruct<BoundsIntWrapper>(key).ToValue(); }
bool BetterPrefs::HasBoundsInt(std::string_view key) { return HasStruct<BoundsIntWrapper>(key); }

// What is stored is what Record makes of the node during this call; later moves of the node reach
// the store only through another call.
void BetterPrefs::SetTransformState(std::string_view key, const engine::Ref<engine::Transform>& node, bool local) {
    SetStruct(key, TransformState::Record(node, local));
}

BetterPrefs::TransformState BetterPrefs::GetTransformState(std::string_view key) {
    return GetStruct<TransformState>(key);
}

bool BetterPrefs::HasTransformState(std::string_view key) { return HasStruct<TransformState>(key); }

// An empty stored text holds no placement either: restoring its zero record would scale the
// node to nothing.
void BetterPrefs::RestoreTransformState(const engine::Ref<engine::Transform>& node, std::string_view key) {
    // With no node to place, the store is not read at all.
    if (!node) return;
    // Works on the text rather than calling GetTransformState, which returns a record by value and
    // so cannot say that nothing was stored. The key must be built for TransformState, the type
    // SetTransformState stores, or the lookup goes to a different record.
    std::string recordKey = _GetStructKey<TransformState>(key);
    std::string text = _ReadText(recordKey);
    if (text.empty()) return;
    _Decode<TransformState>(recordKey, text).Restore(node);
}

void BetterPrefs::SetObjectState(std::string_view key, const engine::Ref<engine::SceneObject>& object, bool local) {
    SetStruct(key, ObjectState::Record(object, local));
}

BetterPrefs::ObjectState BetterPrefs::GetObjectState(std::string_view key) { return GetStruct<ObjectState>(key); }

bool BetterPrefs::HasObjectState(std::string_view key) { return HasStruct<ObjectState>(key); }

// Takes the same steps as RestoreTransformState, with the ObjectState key. The object is passed on
// only in the last step, so an early return leaves it as it was.
void BetterPrefs::RestoreObjectState(const engine::Ref<engine::SceneObject>& object, std::string_view key) {
    if (!object) return;
    std::string recordKey = _GetStructKey<ObjectState>(key);
    std::string text = _ReadText(recordKey);
    if (text.empty()) return;
    _Decode<ObjectState>(recordKey, text).Restore(object);
}
