// The registry of template component types, the id table of a template being read and the
// loading of the design assets templates name.
#include "engine/templates/TemplateTypes.h"

#include <algorithm>
#include <unordered_map>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"

namespace engine {
namespace {

// Stores the component types templates may use, resolves the ids in a template being read and
// loads the assets it names. _Register files each type under its name and its C++ class, and both
// Find overloads read those maps. TemplateScope numbers the components of one template in a flat
// list, and ResolveComponent and ResolveEventTarget turn an id into an index of that list.
// LoadTemplateAsset keeps a list of paths per thread to stop circular references.
struct Registry {
    std::vector<std::unique_ptr<TemplateType>> types;
    std::map<std::string, const TemplateType*, std::less<>> byName;
    std::unordered_map<std::type_index, const TemplateType*> byType;
};

// Filled while the program starts and read-only after, so that templates read on a loading
// thread need no lock.
Registry& TheRegistry() {
    // Built on first use, so types can register during static initialization whatever the order of
    // the source files.
    static Registry registry;
    return registry;
}

}  // namespace

// emplace keeps an existing entry, so a repeated id returns false and still means its first
// target.
bool TemplateScope::AddId(std::string id, Target target) { return _ids.emplace(std::move(id), target).second; }

const TemplateScope::Target* TemplateScope::FindId(std::string_view id) const {
    auto found = _ids.find(id);
    return found == _ids.end() ? nullptr : &found->second;
}

std::size_t TemplateScope::AddComponent(ComponentEntry entry) {
    // The size before the push is the index the entry will get: with three entries present, the
    // new one is 3.
    std::size_t index = _components.size();
    // at() throws for an object that has no row yet, so the object must be added before its
    // components.
    _componentsOf.at(entry.object).push_back(index);
    _components.push_back(std::move(entry));
    return index;
}

// Only the class of the entry changes; its index and its place in the object's list stay.
void TemplateScope::SetComponentClass(std::size_t index, std::string typeName, void (*throwPointer)()) {
    _components[index].typeName = std::move(typeName);
    _components[index].throwPointer = throwPointer;
}

std::size_t TemplateScope::ResolveComponent(std::string_view id, bool (*isA)(void (*)()), std::string_view wanted,
                                            const Json::detail::Path& at) const {
    // The id must already be in the table, since the result is used directly.
    const Target* target = FindId(id);
    if (target->component != NoComponent) {
        const ComponentEntry& entry = _components[target->component];
        // An id on a component is binding: a wrong class fails here and its siblings are not
        // searched.
        if (!isA(entry.throwPointer))
            Json::detail::Fail(at, "'" + std::string(id) + "' is a " + entry.typeName + ", not a " + std::string(wanted));
        return target->component;
    }
    // Goes through the object's components in flat order, so the first match wins: if 4 and 5 both
    // fit, the result is 4.
    for (std::size_t index : _componentsOf[target->object]) {
        if (isA(_components[index].throwPointer)) return index;
    }
    Json::detail::Fail(at, "the object '" + std::string(id) + "' has no " + std::string(wanted));
}

const TemplateField* TemplateType::FindField(std::string_view fieldName) const {
    // Searches the type's own fields before its base's, so a derived class's field hides one of
    // the same name further up. The climb ends at a base that is not registered.
    for (const TemplateType* type = this; type; type = type->base ? TemplateTypes::Find(*type->base) : nullptr) {
        for (const TemplateField& field : type->fields) {
            if (field.name == fieldName) return &field;
        }
    }
    return nullptr;
}

// Follows the bases up to the first one missing from the registry and returns its name, or an
// empty string when the chain is complete.
std::string TemplateType::UnregisteredBase() const {
    for (const TemplateType* type = this; type && type->base;) {
        const TemplateType* next = TemplateTypes::Find(*type->base);
        if (!next) return type->baseName;
        type = next;
    }
    return {};
}

bool TemplateTypes::_IsRegistered(std::string_view name, std::type_index type) {
    const Registry& registry = TheRegistry();
    auto byName = registry.byName.find(name);
    auto byType = registry.byType.find(type);
    if (byName == registry.byName.end() && byType == registry.byType.end()) return false;
    // Registering the same class again under the same name is accepted. A name or class already
    // tied to something else throws, and if both are, the error about the name comes first.
    if (byName != registry.byName.end() && byType != registry.byType.end() && byName->second == byType->second) return true;
    if (byName != registry.byName.end())
        throw std::logic_error("the template type name '" + std::string(name) + "' is taken by another class");
    throw std::logic_error("the component class of '" + std::string(name) + "' is registered for templates as '" +
                           byType->second->name + "'");
}

bool TemplateTypes::_Register(TemplateType type) {
    Registry& registry = TheRegistry();
    // Each type has its own heap allocation, so the pointers in both maps stay valid when the
    // types vector grows.
    auto owned = std::make_unique<TemplateType>(std::move(type));
    // emplace does not replace an existing entry, so _IsRegistered has to be asked beforehand.
    registry.byName.emplace(owned->name, owned.get());
    registry.byType.emplace(owned->type, owned.get());
    registry.types.push_back(std::move(owned));
    return true;
}

const TemplateType* TemplateTypes::Find(std::string_view name) {
    const Registry& registry = TheRegistry();
    auto found = registry.byName.find(name);
    return found == registry.byName.end() ? nullptr : found->second;
}

const TemplateType* TemplateTypes::Find(std::type_index type) {
    const Registry& registry = TheRegistry();
    auto found = registry.byType.find(type);
    return found == registry.byType.end() ? nullptr : found->second;
}

namespace detail {

void FailUnknownMember(const Json::detail::Path& at, const std::vector<std::string_view>& known) {
    // Three names x, y and z are listed as "x, y and z"; a value without members gets its own
    // message.
    std::string list;
    for (std::size_t i = 0; i < known.size(); ++i)
        list += (i == 0 ? "" : i + 1 == known.size() ? " and " : ", ") + std::string(known[i]);
    Json::detail::Fail(at, known.empty() ? "unknown member (the value has none)" : "unknown member (the value has " + list + ")");
}

namespace {

// The assets being loaded for the template references of this thread: a template that names
// itself, directly or through others, would otherwise load without end.
std::vector<std::string>& LoadingPaths() {
    // One list per thread, so two threads loading the same asset do not look like a circular
    // reference.
    static thread_local std::vector<std::string> paths;
    return paths;
}

}  // namespace

std::shared_ptr<Asset> LoadTemplateAsset(std::string_view path, const Json::detail::Path& at) {
    auto& loading = LoadingPaths();
    // If b is being loaded here and in turn loads a, a reference from a back to b finds b in the
    // list and fails.
    if (std::find(loading.begin(), loading.end(), path) != loading.end())
        Json::detail::Fail(at, "the asset '" + std::string(path) + "' refers back to itself");
    // Each way out below has to remove this entry again, or a later reference to the same path on
    // this thread would be taken for circular.
    loading.emplace_back(path);
    std::shared_ptr<Asset> asset;
    try {
        asset = Assets::LoadAsset(path);
    } catch (const AssetError& error) {
        loading.pop_back();
        // Reports the failure at the member that named the asset, with the cause appended.
        Json::detail::Fail(at, "cannot load the asset '" + std::string(path) + "': " + error.what());
    } catch (...) {
        loading.pop_back();
        throw;
    }
    loading.pop_back();
    if (!asset) Json::detail::Fail(at, "there is no asset '" + std::string(path) + "'");
    return asset;
}

}  // namespace detail
namespace detail {

std::any ReadEventArgument(const Json::Value& value, const Json::detail::Path& at) {
    if (value.is_boolean()) return std::any(value.get<bool>());
    // Tested before is_number, which accepts whole numbers too: 3 becomes an int and 3.5 a float.
    if (value.is_number_integer()) return std::any(value.get<int>());
    if (value.is_number()) return std::any(value.get<float>());
    if (value.is_string()) return std::any(value.get<std::string>());
    Json::detail::FailExpected(at, "a flag, a number or a text", value);
}

namespace {

// A type that is not registered, or that supplies no componentType function, counts as having no
// such method.
bool HasMethod(const TemplateScope& scope, std::size_t component, const std::string& method) {
    const TemplateType* type = TemplateTypes::Find(scope.ComponentTypeName(component));
    return type && type->componentType && type->componentType().methods.Find(method);
}

}  // namespace

std::size_t ResolveEventTarget(const TemplateScope& scope, const std::string& id, const std::string& method,
                               const Json::detail::Path& targetAt, const Json::detail::Path& methodAt) {
    const TemplateScope::Target* target = scope.FindId(id);
    if (!target) Json::detail::Fail(targetAt, "no object or component of this template has the id '" + id + "'");
    if (target->component != TemplateScope::NoComponent) {
        // An id on a component allows only that component, even if another one on the object has
        // the method.
        if (!HasMethod(scope, target->component, method))
            Json::detail::Fail(methodAt, scope.ComponentTypeName(target->component) + " has no method '" + method +
                                             "' that events can call");
        return target->component;
    }
    // For an object's id the first component with the method, in flat order, receives the event.
    for (std::size_t index : scope.ComponentsOf(target->object))
        if (HasMethod(scope, index, method)) return index;
    Json::detail::Fail(methodAt, "no component of '" + id + "' has a method '" + method + "' that events can call");
}

}  // namespace detail

}  // namespace engine
