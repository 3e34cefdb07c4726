// Walking the canvases in draw order: hit tests (with the filters up the tree) and the draw
// list (with opacity groups and masks handed down).
#include "engine/ui/UI.h"

#include <algorithm>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HitFilter.h"
#include "engine/ui/RectClip.h"

namespace engine {
namespace {

struct DrawGroup {
    Canvas* canvas = nullptr;
    int rank = 0;  // 0 camera and world canvases, 1 overlays on top
    int order = 0;
    std::uint64_t sequence = 0;
};

// Reused between frames so that steady drawing allocates nothing.
std::vector<DrawGroup>& GroupScratch() {
    static std::vector<DrawGroup> groups;
    return groups;
}

void CollectGroups(std::vector<DrawGroup>& groups) {
    groups.clear();
    for (const auto& handle : Canvas::EnabledCanvases()) {
        Canvas* canvas = handle.Get();
        if (!canvas) continue;
        bool root = canvas->IsRootCanvas();
        if (!root && !canvas->OverrideSorting()) continue;
        bool overlay = canvas->EffectiveRenderMode() != CanvasMode::WorldSpace && canvas->EventCamera() == nullptr;
        groups.push_back(DrawGroup{canvas, overlay ? 1 : 0, canvas->SortingOrder(), canvas->EnableSequence()});
    }
    std::sort(groups.begin(), groups.end(), [](const DrawGroup& a, const DrawGroup& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
}

// What a component is to the walks, found once per component type: a failed dynamic_cast per
// component per frame would cost more than the rest of the walk.
enum Kind : std::uint8_t { kGraphic = 1, kGroup = 2, kMask = 4, kCanvas = 8 };

// By the type's number, which is small and dense: the walks ask for every component they pass.
constexpr std::uint8_t kUnknownKind = 0xFF;

std::uint8_t KindOf(const Component& component) {
    static std::vector<std::uint8_t> kinds;
    const std::uint32_t id = component.Type().id;
    if (id < kinds.size() && kinds[id] != kUnknownKind) return kinds[id];
    std::uint8_t kind = (dynamic_cast<const Graphic*>(&component) ? kGraphic : 0) |
                        (dynamic_cast<const CanvasGroup*>(&component) ? kGroup : 0) |
                        (dynamic_cast<const RectClip*>(&component) ? kMask : 0) |
                        (dynamic_cast<const Canvas*>(&component) ? kCanvas : 0);
    if (id >= kinds.size()) kinds.resize(id + 1, kUnknownKind);
    kinds[id] = kind;
    return kind;
}

// A nested canvas that sorts itself is drawn as its own group, not inside its parent's.
bool StartsOwnGroup(const SceneObject* object) {
    for (const auto& component : object->Components()) {
        if (!(KindOf(*component) & kCanvas)) continue;
        auto* canvas = static_cast<const Canvas*>(component.get());
        if (canvas->IsActiveAndEnabled() && canvas->OverrideSorting()) return true;
    }
    return false;
}

bool PassesFilters(const Graphic& graphic, const Vector2& point) {
    bool ignoreParentGroups = false;
    for (const Transform* node = graphic.GetTransform(); node; node = node->Parent()) {
        for (const auto& component : node->GetSceneObject()->Components()) {
            auto* filter = dynamic_cast<const IHitFilter*>(component.get());
            if (!filter || !component->IsActiveAndEnabled()) continue;
            if (auto* group = dynamic_cast<const CanvasGroup*>(component.get())) {
                // Groups above one that ignores its parents have no say.
                if (ignoreParentGroups) continue;
                if (group->IgnoreParentGroups()) ignoreParentGroups = true;
            }
            if (!filter->IsRaycastLocationValid(point)) return false;
        }
    }
    return true;
}

// Graphics turned away from the viewer take no touches (mirroring by scale does not count).
bool FacesViewer(const Graphic& graphic, const IScreenProjector* camera) {
    Vector3 forward = graphic.GetTransform()->Rotation() * Vector3Forward;
    Vector3 view = camera ? camera->ViewRotation() * Vector3Forward : Vector3Forward;
    return glm::dot(forward, view) > 0.0f;
}

const RectNode* RectOfNode(const Transform& node) {
    return detail::ComponentAs<RectNode>(const_cast<Transform*>(&node));
}

glm::mat4 LocalMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

// The world matrix of a node from its parent's, as the transform builds it.
glm::mat4 WorldOf(const Transform& node, const glm::mat4& parentWorld) {
    if (const RectNode* rect = RectOfNode(node)) rect->SyncPlacement();
    return parentWorld * LocalMatrix(node.LocalPosition(), node.LocalRotation(), node.LocalScale());
}

// A node on the hit-test walk, its world matrix worked out only when a graphic at or below it
// is tried: few graphics take touches, and a product at every node cost most of the walk. The
// local values are taken when the node is visited, where the walk used to multiply them.
struct WalkedNode {
    const WalkedNode* parent;       // none for the group's root
    const glm::mat4* parentWorld;   // the root's parent's world matrix
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    mutable bool ready = false;
    mutable glm::mat4 world{1.0f};

    const glm::mat4& World() const {
        if (!ready) {
            world = (parent ? parent->World() : *parentWorld) * LocalMatrix(position, rotation, scale);
            ready = true;
        }
        return world;
    }
};

glm::mat4 ParentWorldOf(const Transform& node) {
    return node.Parent() ? node.Parent()->LocalToWorldMatrix() : glm::mat4(1.0f);
}

void HitNode(const Transform* node, const WalkedNode* parent, const glm::mat4& rootParentWorld, const Vector2& point,
             const IScreenProjector* camera, int sortingOrder, bool groupRoot, int& depth,
             std::vector<PointerHit>& results) {
    SceneObject* object = node->GetSceneObject();
    if (!object->ActiveInHierarchy()) return;
    if (!groupRoot && StartsOwnGroup(object)) return;
    const RectNode* rect = RectOfNode(*node);
    if (rect) rect->SyncPlacement();
    const WalkedNode walked{parent, &rootParentWorld, node->LocalPosition(), node->LocalRotation(), node->LocalScale()};
    for (const auto& component : object->Components()) {
        if (!(KindOf(*component) & kGraphic)) continue;
        auto* graphic = static_cast<Graphic*>(component.get());
        if (!graphic->IsActiveAndEnabled()) continue;
        ++depth;
        if (!graphic->RaycastTarget() || !rect) continue;
        // The rectangle first, on the matrix the walk carries; then the graphic's own say.
        const glm::mat4& world = walked.World();
        Vector2 local;
        if (!RectNode::ScreenPointToLocalPoint(world, point, camera, local)) continue;
        Rect area = rect->GetRect();
        if (local.x < area.XMin() || local.x > area.XMax() || local.y < area.YMin() || local.y > area.YMax()) continue;
        if (!FacesViewer(*graphic, camera) || !graphic->IsHitAt(point, camera) || !PassesFilters(*graphic, point))
            continue;
        PointerHit hit;
        hit.sceneObject = object;
        hit.graphic = graphic;
        hit.screenPosition = point;
        hit.worldPosition = Vector3(world * glm::vec4(local, 0.0f, 1.0f));
        hit.sortingOrder = sortingOrder;
        hit.depth = depth;
        results.push_back(hit);
    }
    // Each child and its object are a miss or two: all the children are fetched at once, and
    // the object of the one after next while this one is walked.
    const auto& children = node->Children();
    for (const Transform* child : children) __builtin_prefetch(child);
    for (std::size_t i = 0; i < children.size(); ++i) {
        // The transform of the child after next, fetched on arriving here, has come by now.
        if (i + 2 < children.size()) __builtin_prefetch(children[i + 2]->GetSceneObject());
        HitNode(children[i], &walked, rootParentWorld, point, camera, sortingOrder, false, depth, results);
    }
}

void DrawNode(const Transform* node, const glm::mat4& parentWorld, UIDrawContext context, bool groupRoot,
              std::vector<UIDrawItem>& out) {
    const SceneObject* object = node->GetSceneObject();
    if (!object->ActiveInHierarchy()) return;
    if (!groupRoot && StartsOwnGroup(object)) return;
    const glm::mat4 world = WorldOf(*node, parentWorld);
    const auto& components = object->Components();
    bool hasGraphic = false;
    for (const auto& component : components) {
        std::uint8_t kind = KindOf(*component);
        hasGraphic = hasGraphic || (kind & kGraphic);
        if (!(kind & (kGroup | kMask)) || !component->IsActiveAndEnabled()) continue;
        if (kind & kGroup) {
            auto* group = static_cast<const CanvasGroup*>(component.get());
            context.alpha = group->IgnoreParentGroups() ? group->Alpha() : context.alpha * group->Alpha();
        } else {
            Rect area = static_cast<const RectClip*>(component.get())->ScreenRect(context.camera);
            if (context.clipped) {
                area = Rect::MinMaxRect(
                    std::max(area.XMin(), context.clipRect.XMin()), std::max(area.YMin(), context.clipRect.YMin()),
                    std::min(area.XMax(), context.clipRect.XMax()), std::min(area.YMax(), context.clipRect.YMax()));
            }
            context.clipped = true;
            context.clipRect = area;
        }
    }
    if (context.clipped && (context.clipRect.width <= 0.0f || context.clipRect.height <= 0.0f)) return;
    if (context.alpha <= 0.0f) return;  // nothing below a transparent group shows
    if (hasGraphic) {
        context.toWorld = &world;
        for (const auto& component : components) {
            if (!(KindOf(*component) & kGraphic) || !component->IsActiveAndEnabled()) continue;
            std::size_t first = out.size();
            static_cast<const Graphic*>(component.get())->PopulateDrawItems(context, out);
            // Fully transparent quads draw nothing; leave them out.
            auto invisible = std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                                            [](const UIDrawItem& item) { return item.color.a <= 0.0f; });
            out.erase(invisible, out.end());
        }
        context.toWorld = nullptr;
    }
    for (const Transform* child : node->Children()) DrawNode(child, world, context, false, out);
}

}  // namespace

SceneObject* UI::CreateElement(std::string name, Transform* parent) {
    SceneObject* object = SceneObject::CreateWithTransform<RectNode>(std::move(name));
    if (parent) {
        object->GetTransform()->SetParent(parent, false);
        object->SetLayer(parent->GetSceneObject()->Layer());
    }
    RectOf(object)->ForceUpdateRectNodes();
    return object;
}

SceneObject* UI::CreateElementAt(std::string name, SceneObject* parent, const Vector2& bottomLeft, const Vector2& size) {
    SceneObject* object = CreateElement(std::move(name), parent);
    RectNode* rect = RectOf(object);
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition(bottomLeft);
    rect->SetSizeDelta(size);
    return object;
}

Canvas* UI::CreateCanvas(std::string name, CanvasMode mode) {
    auto* canvas = CreateElement(std::move(name))->AddComponent<Canvas>();
    canvas->SetRenderMode(mode);
    return canvas;
}

void UI::HitTestAll(const Vector2& screenPoint, std::vector<PointerHit>& results) {
    results.clear();
    auto& groups = GroupScratch();
    CollectGroups(groups);
    int depth = 0;
    for (const DrawGroup& group : groups) {
        const Transform* root = group.canvas->GetTransform();
        const glm::mat4 parentWorld = ParentWorldOf(*root);
        HitNode(root, nullptr, parentWorld, screenPoint, group.canvas->EventCamera(), group.order, true, depth,
                results);
    }
    std::reverse(results.begin(), results.end());
}

SceneObject* UI::HitTest(const Vector2& screenPoint) {
    static std::vector<PointerHit> results;
    HitTestAll(screenPoint, results);
    return results.empty() ? nullptr : results.front().sceneObject.Get();
}

void UI::CollectDrawList(std::vector<UIDrawItem>& out) {
    out.clear();
    Canvas::ForceUpdateCanvases();
    auto& groups = GroupScratch();
    CollectGroups(groups);
    for (const DrawGroup& group : groups) {
        UIDrawContext context;
        const Transform* root = group.canvas->GetTransform();
        context.camera = group.canvas->EventCamera();
        context.alpha = CanvasGroup::AlphaAt(root->Parent());
        context.sortingOrder = group.order;
        context.pixelsPerUnit = group.canvas->ScaleFactor();
        DrawNode(root, ParentWorldOf(*root), context, true, out);
    }
}

}  // namespace engine
