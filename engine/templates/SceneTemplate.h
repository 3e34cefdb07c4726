// SceneTemplate: a tree of scene objects authored as design data (a board, an enemy, a tower
// piece, a projectile), read once from its content file and built into the scene on demand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/SceneObject.h"
#include "engine/json/Json.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/templates/TemplateTypes.h"

namespace engine {

// File form, e.g. content/Templates/Board/HexCell.json, an asset file of type "SceneTemplate"
// whose data is the root object:
//     {"type":"SceneTemplate","data":{
//        "Name":"HexCell", "Layer":8, "Position":{"x":0,"y":0,"z":0},
//        "Components":[{"Type":"SpriteRenderer","Id":"art","Fields":{"sprite":"Board/cell_empty"}}],
//        "Children":[{"Name":"Marker","Active":false}]}}
// An object has "Id", "Name" (the root's defaults to the asset's name, others to
// "SceneObject"), "Tag" ("Untagged"), "Layer" (0 to 31, default 0), "Active" (true), the local
// "Position", "Rotation" (Euler degrees, applied z, x, y) and "Scale", its "Components" and its
// "Children" in order. A component has "Type" (a name registered with TemplateTypes), "Id",
// "Enabled" (true) and "Fields", set by the names its type registered; fields not given keep
// the class's defaults. A registered kind of transform (the interface's "RectNode") may
// come first among the components: the object then carries it as its transform. Ids are unique in the file; a reference field names an id: an object,
// or a component, or for a component field the first component of that class on the object.
//
// Everything is checked when the file is read: an unknown member, component type or field, a
// value of the wrong kind, an id that is missing, taken twice or of the wrong class, and a
// design asset that is missing or of the wrong type raise AssetError naming the file and the
// member, e.g. "content/Templates/x.json: member 'data.Children[0].Components[1].Type': unknown
// component type 'Sprite'". Building a copy then cannot fail on the file's account.
// A copy built ahead of its use and set aside (Scenes::AsideScene): nothing of it wakes, no
// search finds it and its identities come from the set-aside table, so that building it changes
// nothing in play. Placing it puts it in play under a node just as a copy built at that moment
// would be, identities included.
class AsideCopy {
public:
    AsideCopy() = default;
    AsideCopy(AsideCopy&& other) noexcept;
    AsideCopy& operator=(AsideCopy&& other) noexcept;
    AsideCopy(const AsideCopy&) = delete;
    AsideCopy& operator=(const AsideCopy&) = delete;
    ~AsideCopy();

    // The copy's root while it waits; none once placed or destroyed.
    SceneObject* Root() const;
    explicit operator bool() const { return Root() != nullptr; }
    // The root, now under parent (which must be a node of a live scene) and woken as a fresh
    // copy would be; none when there is no copy left or no parent.
    SceneObject* Place(Transform* parent);

private:
    friend class SceneTemplate;
    Ref<SceneObject> _root;
    std::vector<std::uint32_t> _identities;  // in the order they were taken
};

class SceneTemplate : public Asset {
public:
    static constexpr std::string_view AssetTypeName = "SceneTemplate";
    // Registers the asset type; harmless when done already.
    static void RegisterType();

    // Reads and checks a tree (a file's data object); raises JsonError naming the member
    // below context.
    static std::shared_ptr<SceneTemplate> Read(const Json::Value& data, std::string_view context);

    // Builds a copy under parent (with the authored local pose) or at the root of the scene
    // being built, else of the active scene, and returns its root. Handles between the
    // template's own objects point into the copy. Every field is set and every object placed
    // before the copy is activated, so that the components wake with their authored values;
    // a copy whose root is authored inactive stays inactive.
    SceneObject* Clone(Transform* parent = nullptr) const;

    // The copy's root component of class T; none when the root has none (the copy stays).
    template <class T>
    T* Clone(Transform* parent = nullptr) const {
        SceneObject* root = Clone(parent);
        return root ? root->GetComponent<T>() : nullptr;
    }

    // A copy set aside for later placing (see AsideCopy); none for an empty template.
    AsideCopy CloneAside() const;

    std::size_t ObjectCount() const { return _objects.size(); }

private:
    SceneObject* _Build(Transform* parent, bool aside) const;

    struct ComponentPlan {
        const TemplateType* type = nullptr;
        bool enabled = true;
        std::vector<TemplateApply> fields;
    };
    struct ObjectPlan {
        std::optional<std::string> name;
        std::string tag;
        int layer = 0;
        bool active = true;
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 scale{1.0f};
        std::size_t parent = 0;  // an earlier object; unused for the root
        ComponentPlan transform;  // type none: the plain transform
        std::vector<ComponentPlan> components;
    };
    class Reader;

    std::vector<ObjectPlan> _objects;  // depth first, the root first
    std::size_t _componentCount = 0;   // transforms included
};

}  // namespace engine
