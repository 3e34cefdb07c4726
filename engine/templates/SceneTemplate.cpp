// Reading a scene template's tree with every check up front, and building copies of it.
#include "engine/templates/SceneTemplate.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/assets/AssetTypes.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/math/MathJson.h"

namespace engine {
namespace {

using JsonPath = Json::detail::Path;

// Turns a JSON tree into a flat list of object plans and builds scene objects from that list as
// often as asked. Read drives the Reader: ReadObject records objects, ids and component types,
// then ReadFields turns the field values into stored setters. _Build creates the objects in list
// order and then runs those setters, keeping the root inactive until the end. Reader and _Build
// number components alike, an object's transform first and then its own components, and references
// resolved while reading rely on that match. AsideCopy holds a copy built ahead until Place hands
// it over.
constexpr std::array<std::string_view, 10> ObjectMembers = {"Id",       "Name",     "Tag",   "Layer",      "Active",
                                                            "Position", "Rotation", "Scale", "Components", "Children"};
constexpr std::array<std::string_view, 4> ComponentMembers = {"Type", "Id", "Enabled", "Fields"};

template <std::size_t N>
void CheckMembers(const Json::Value& value, const JsonPath& at, const std::array<std::string_view, N>& allowed,
                  std::string_view what) {
    if (!value.is_object()) Json::detail::FailExpected(at, "object", value);
    for (const auto& member : value.items()) {
        if (std::find(allowed.begin(), allowed.end(), member.key()) != allowed.end()) continue;
        std::string list;
        // Joins the names for the message: the four component members come out as "Type, Id,
        // Enabled and Fields".
        for (std::size_t i = 0; i < N; ++i) list += (i == 0 ? "" : i + 1 == N ? " and " : ", ") + std::string(allowed[i]);
        Json::detail::Fail(JsonPath{&at, member.key()}, "unknown member (" + std::string(what) + " has " + list + ")");
    }
}

// Returns false and leaves out untouched when the member is absent, so a default set beforehand
// survives. A member that is present but of the wrong kind fails instead of counting as absent.
template <class T>
bool ReadMember(const Json::Value& object, std::string_view name, const JsonPath& at, T& out) {
    auto found = object.find(name);
    if (found == object.end()) return false;
    JsonPath member{&at, name};
    Json::detail::Read(*found, out, member);
    detail::CheckTemplateMembers<T>(*found, member);
    return true;
}

// The result points into the document and is null only for an absent member; an empty array is
// returned like any other.
const Json::Value* FindArray(const Json::Value& object, std::string_view name, const JsonPath& at) {
    auto found = object.find(name);
    if (found == object.end()) return nullptr;
    Json::detail::ExpectArray(*found, JsonPath{&at, name}, JsonPath::NoIndex);
    return &*found;
}

}  // namespace

// Reads in two passes: the tree with its ids and component types first, then the fields,
// whose references may name any id of the file.
class SceneTemplate::Reader {
public:
    explicit Reader(SceneTemplate& target) : _target(target) {}

    void ReadObject(const Json::Value& value, const JsonPath& at, std::size_t parent) {
        CheckMembers(value, at, ObjectMembers, "an object");
        // Taken before the plan is appended, so it is the plan's own index. Numbering is depth
        // first: a root with children A and B, where A has a child C, gives root 0, A 1, C 2, B 3.
        // A parent's index is thus lower than its children's.
        std::size_t index = _target._objects.size();
        _target._objects.emplace_back();
        // Gives the object its row in the scope, which AddComponent below looks up by index.
        _scope.AddObject();
        {
            // This reference must not outlive the block: reading the children appends to _objects,
            // which can move the plans.
            ObjectPlan& plan = _target._objects.back();
            plan.parent = parent;
            std::string name;
            if (ReadMember(value, "Name", at, name)) plan.name = std::move(name);
            plan.tag = "Untagged";
            ReadMember(value, "Tag", at, plan.tag);
            // The range is tested only for an authored layer; the default 0 needs no test.
            if (ReadMember(value, "Layer", at, plan.layer) && (plan.layer < 0 || plan.layer >= LayerMask::Count))
                Json::detail::Fail(JsonPath{&at, "Layer"}, "a layer is between 0 and 31, got " + std::to_string(plan.layer));
            ReadMember(value, "Active", at, plan.active);
            ReadMember(value, "Position", at, plan.position);
            Vector3 euler{0.0f};
            // Without the member the plan keeps its identity rotation.
            if (ReadMember(value, "Rotation", at, euler)) plan.rotation = Euler(euler);
            ReadMember(value, "Scale", at, plan.scale);
        }
        // The transform takes the object's first flat index, before its components, matching the
        // order in which _Build fills instance.components.
        std::size_t transform = _scope.AddComponent({index, "Transform", &detail::ThrowPointerOf<Transform>});
        // NoComponent makes the id stand for the object as a whole; a component's id carries its
        // flat index.
        _ReadId(value, at, {index, TemplateScope::NoComponent});

        if (const Json::Value* components = FindArray(value, "Components", at)) {
            JsonPath list{&at, "Components"};
            for (std::size_t i = 0; i < components->size(); ++i) {
                JsonPath entry{&list, {}, i};
                // The components of this object are all numbered before any child is read, so they
                // follow its transform without a gap.
                _ReadComponent((*components)[i], entry, index, i != 0, transform);
            }
        }
        if (const Json::Value* children = FindArray(value, "Children", at)) {
            JsonPath list{&at, "Children"};
            for (std::size_t i = 0; i < children->size(); ++i) ReadObject((*children)[i], JsonPath{&list, {}, i}, index);
        }
    }

    // Runs once the whole tree is known, so a field may refer to an id that stands later in the
    // file.
    void ReadFields() {
        for (const Pending& pending : _pending) {
            ObjectPlan& object = _target._objects[pending.object];
            // The plan vectors no longer grow in this pass, so references into them hold.
            ComponentPlan& plan =
                pending.component == Pending::Transform ? object.transform : object.components[pending.component];
            if (!pending.fields) continue;
            // The path restarts from stored text because the linked JsonPath nodes of the first
            // pass lived on its call stack.
            JsonPath component{nullptr, pending.path};
            JsonPath fields{&component, "Fields"};
            if (!pending.fields->is_object()) Json::detail::FailExpected(fields, "object", *pending.fields);
            for (const auto& member : pending.fields->items()) {
                JsonPath at{&fields, member.key()};
                const TemplateField* field = plan.type->FindField(member.key());
                if (!field) {
                    // Names a base class that is missing from the registry, since the field may
                    // belong to that class.
                    std::string base = plan.type->UnregisteredBase();
                    Json::detail::Fail(at, "the component type " + plan.type->name + " has no such field" +
                                               (base.empty() ? "" : " (its base class " + base + " is not registered)"));
                }
                // Reading checks the value now and yields a setter that _Build runs on each copy.
                plan.fields.push_back(field->read(member.value(), at, _scope));
            }
        }
        // A root with two components and a child with none count (1 + 2) + (1 + 0) = 4.
        _target._componentCount = _componentCount();
    }

private:
    // Fields waiting for the second pass. Objects and components are kept as indices because the
    // plan vectors still grow while these are collected; fields points into the JSON, which must
    // outlive the Reader.
    struct Pending {
        // The largest size_t value, which no real component index reaches.
        static constexpr std::size_t Transform = static_cast<std::size_t>(-1);
        std::size_t object = 0;
        std::size_t component = 0;  // in the object's plan, or its transform
        const Json::Value* fields = nullptr;
        std::string path;
    };

    // first: whether a component came before this one on the object; transform: the flat
    // index of the object's transform.
    void _ReadComponent(const Json::Value& value, const JsonPath& at, std::size_t object, bool first,
                        std::size_t transform) {
        CheckMembers(value, at, ComponentMembers, "a component");
        std::string typeName;
        if (!ReadMember(value, "Type", at, typeName)) Json::detail::Fail(JsonPath{&at, "Type"}, "missing");
        const TemplateType* type = TemplateTypes::Find(typeName);
        if (!type) Json::detail::Fail(JsonPath{&at, "Type"}, "unknown component type '" + typeName + "'");
        ObjectPlan& plan = _target._objects[object];
        auto fields = value.find("Fields");
        const Json::Value* fieldValues = fields == value.end() ? nullptr : &*fields;
        // A type with create builds the whole object around its own transform, so it replaces the
        // plain transform and adds no component plan.
        if (type->create) {
            // Index 0 passes and any later index fails, so an object has one such entry at most.
            if (first) Json::detail::Fail(JsonPath{&at, "Type"}, "a kind of transform comes first among the components");
            // The member's presence is refused, even with the value true.
            if (value.contains("Enabled")) Json::detail::Fail(JsonPath{&at, "Enabled"}, "a transform is always enabled");
            plan.transform.type = type;
            // Changes the class of the entry made in ReadObject and keeps its flat index, so
            // references see the real transform class and the numbering does not shift.
            _scope.SetComponentClass(transform, type->name, type->throwPointer);
            _ReadId(value, at, {object, transform});
            _pending.push_back({object, Pending::Transform, fieldValues, Json::detail::FormatPath(at)});
            return;
        }
        if (!type->add)
            Json::detail::Fail(JsonPath{&at, "Type"}, "the component type '" + typeName +
                                                          "' cannot be built (it is abstract); name a class derived from it");
        // Valid only while plan.components does not grow, which holds for the rest of this call.
        ComponentPlan& component = plan.components.emplace_back();
        component.type = type;
        ReadMember(value, "Enabled", at, component.enabled);
        std::size_t flat = _scope.AddComponent({object, type->name, type->throwPointer});
        _ReadId(value, at, {object, flat});
        _pending.push_back({object, plan.components.size() - 1, fieldValues, Json::detail::FormatPath(at)});
    }

    // The id is optional; without one, nothing is entered in the scope and no reference can name
    // the target. Objects and components share one set of ids, so a component cannot reuse an
    // object's.
    void _ReadId(const Json::Value& value, const JsonPath& at, TemplateScope::Target target) {
        std::string id;
        if (!ReadMember(value, "Id", at, id)) return;
        JsonPath idPath{&at, "Id"};
        if (id.empty()) Json::detail::Fail(idPath, "an id is not empty");
        std::string where = Json::detail::FormatPath(at);
        // A refused id leaves the first owner's entry in _idPaths, and the message quotes that
        // path.
        if (!_scope.AddId(id, target))
            Json::detail::Fail(idPath, "the id '" + id + "' is already taken by '" + _idPaths[id] + "'");
        _idPaths[id] = std::move(where);
    }

    std::size_t _componentCount() const {
        std::size_t count = 0;
        for (const ObjectPlan& plan : _target._objects) count += 1 + plan.components.size();
        return count;
    }

    SceneTemplate& _target;
    TemplateScope _scope;
    std::vector<Pending> _pending;
    std::map<std::string, std::string> _idPaths;
};

void SceneTemplate::RegisterType() {
    if (AssetTypes::IsRegistered(AssetTypeName)) return;
    AssetTypes::Register(std::string(AssetTypeName), typeid(SceneTemplate),
                         [](const Json::Value& data, std::string_view context) -> std::shared_ptr<Asset> {
                             return Read(data, context);
                         });
}

// The order of the two passes is fixed: ReadFields works off what ReadObject queued. If either
// raises, the half-filled template is dropped and the caller gets none. The parent index 0 has no
// meaning for the root.
std::shared_ptr<SceneTemplate> SceneTemplate::Read(const Json::Value& data, std::string_view context) {
    auto result = std::make_shared<SceneTemplate>();
    Reader reader(*result);
    reader.ReadObject(data, JsonPath{nullptr, context}, 0);
    reader.ReadFields();
    return result;
}

SceneObject* SceneTemplate::Clone(Transform* parent) const { return _Build(parent, false); }

AsideCopy SceneTemplate::CloneAside() const {
    AsideCopy copy;
    if (_objects.empty()) return copy;
    // Room for one identity per object and per component: 2 objects with 4 components, transforms
    // included, make 6.
    copy._identities.reserve(_componentCount + _objects.size());
    {
        // The inner block ends the scope right after the build, so objects created later do not
        // add to this copy's identities.
        detail::ObjectTable::AsideScope scope(copy._identities);
        copy._root = _Build(nullptr, true);
    }
    return copy;
}

AsideCopy::AsideCopy(AsideCopy&& other) noexcept : _root(other._root), _identities(std::move(other._identities)) {
    // Leaves one holder for the copy; otherwise the moved-from destructor would destroy it too.
    other._root = nullptr;
}

AsideCopy& AsideCopy::operator=(AsideCopy&& other) noexcept {
    if (this == &other) return *this;
    // A copy still waiting in this holder is destroyed before the new one takes its place.
    if (SceneObject* root = Root()) DestroyNow(root);
    _root = other._root;
    _identities = std::move(other._identities);
    other._root = nullptr;
    return *this;
}

AsideCopy::~AsideCopy() {
    // A copy never placed goes with its holder.
    if (SceneObject* root = Root()) DestroyNow(root);
}

SceneObject* AsideCopy::Root() const {
    SceneObject* root = _root.Get();
    // A root that has left the aside scene or is due for destruction counts as gone, which keeps
    // the destructor from destroying an object already in play.
    return root && root->GetScene() == Scenes::AsideScene() && !root->IsDestroyRequested() ? root : nullptr;
}

SceneObject* AsideCopy::Place(Transform* parent) {
    SceneObject* root = Root();
    // With a null parent nothing has changed yet, so the copy keeps waiting and can be placed
    // later.
    if (!root || !parent) return nullptr;
    // Ownership ends before anything wakes: from here on neither Root() nor the destructor finds
    // the object.
    _root = nullptr;
    // The identities are settled before SetParent brings the tree into the live scene.
    PlaceAsideIdentities(_identities);
    _identities.clear();
    root->GetTransform()->SetParent(parent, false);
    return root;
}

// Works in two phases: first all objects and components are created, then the fields are set,
// because a setter may point at an object that comes later in the list.
SceneObject* SceneTemplate::_Build(Transform* parent, bool aside) const {
    if (_objects.empty()) return nullptr;
    TemplateInstance instance;
    instance.objects.reserve(_objects.size());
    instance.components.reserve(_componentCount);
    SceneObject* root = nullptr;
    try {
        for (std::size_t i = 0; i < _objects.size(); ++i) {
            const ObjectPlan& plan = _objects[i];
            // An unnamed root of an asset called "HexCell" becomes "HexCell", an unnamed child
            // "SceneObject". An authored name is kept even when empty.
            std::string name = plan.name ? *plan.name : i == 0 && !Name().empty() ? Name() : "SceneObject";
            SceneObject* object =
                plan.transform.type ? plan.transform.type->create(std::move(name)) : SceneObject::Create(std::move(name));
            Transform* transform = object->GetTransform();
            if (i == 0) {
                // The root holds the tree inactive until every field is set.
                root = object;
                object->SetActive(false);
                if (aside) SetAside(object);
                if (parent) transform->SetParent(parent, false);
            } else {
                // The parent has a lower index, so it is already in instance.objects.
                transform->SetParent(instance.objects[plan.parent]->GetTransform(), false);
                object->SetActive(plan.active);
            }
            transform->SetLocalPosition(plan.position);
            transform->SetLocalRotation(plan.rotation);
            transform->SetLocalScale(plan.scale);
            object->SetTag(plan.tag);
            object->SetLayer(plan.layer);
            instance.objects.push_back(object);
            // The push order here, transform and then components, gives the flat indices that the
            // Reader handed out.
            instance.components.push_back(transform);
            for (const ComponentPlan& component : plan.components) {
                Component* made = component.type->add(*object);
                made->SetEnabled(component.enabled);
                instance.components.push_back(made);
            }
        }
        // Walks in the same order as above: a root with two components uses 0, 1 and 2, and its
        // child's transform is 3.
        std::size_t flat = 0;
        for (const ObjectPlan& plan : _objects) {
            Component& transform = *instance.components[flat++];
            for (const TemplateApply& apply : plan.transform.fields) apply(transform, instance);
            for (const ComponentPlan& component : plan.components) {
                Component& target = *instance.components[flat++];
                for (const TemplateApply& apply : component.fields) apply(target, instance);
            }
        }
    } catch (...) {
        // A failed build leaves no partial tree in the scene, and the caller still gets the
        // exception.
        if (root) DestroyNow(root);
        throw;
    }
    root->SetActive(_objects.front().active);
    return root;
}

}  // namespace engine
