// World renderers, vector sprites and the per-frame visibility pass.
#include "engine/render/Renderers.h"

#include <algorithm>
#include <optional>
#include <typeinfo>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/Assets.h"
#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Clock.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/RendererFields.h"
#include "engine/render/DrawOrderGroup.h"
#include "engine/render/Particles.h"

namespace engine {
namespace {

// Renderers in the order they were enabled. A disabled one leaves a hole, closed when no pass
// is walking the list, so enabling and disabling need no search.
struct RenderState {
    std::vector<Renderer*> renderers;
    // Beside each place: the renderer's transform, and the renderer as a sprite or a particle
    // system when it is exactly one, so that the visibility pass reaches their boxes without
    // their tables (and fetches a particle system's box, which lies far from its table).
    struct Place {
        const Transform* transform = nullptr;
        const SpriteRenderer* sprite = nullptr;
        const ParticleSystem* particles = nullptr;
        // Its view group (see groups), and whether it is in view, so that a member taking its
        // group's answer is not reached unless the answer changes its view.
        std::uint32_t groupSlot = 0;
        std::uint32_t groupGeneration = 0;
        bool visible = false;
    };
    std::vector<Place> places;
    // View groups by slot (0 unused). A slot given back raises its generation, so members
    // still naming it are tested alone. Each group's placing against the view is worked out
    // at most once per `placing` number, which changes with every pass and every handler run.
    struct Group {
        const ViewGroup* group = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t placedAt = 0;
        Camera::BoxTest::Placing placing = Camera::BoxTest::Placing::Across;
    };
    std::vector<Group> groups = std::vector<Group>(1);
    std::vector<std::uint32_t> freeGroups;
    std::uint32_t placing = 0;
    std::size_t live = 0;
    bool holes = false;
    int passes = 0;  // passes walking the list right now
    std::uint64_t hook = 0;
    std::vector<std::uint64_t> order;  // reused by the draw-order sort: group, then sequence
    std::vector<std::uint32_t> counts;  // reused by the counting sort over a few orders
    std::vector<WorldDrawItem> sorted;
    // The camera's view as the visibility pass last took it, and its number (never 0).
    std::optional<Camera::BoxTest> lastView;
    std::uint32_t viewNumber = 1;
};

RenderState& State() {
    // Never destroyed: view groups leave its table as they go, some after static destruction.
    static RenderState& state = *new RenderState;
    return state;
}

// The list is closed up once one in this many of its places is a hole.
constexpr std::size_t CompactShare = 4;

// How far ahead the visibility pass fetches renderers (their transforms half as far).
constexpr std::size_t VisibilityPrefetchAhead = 8;

// How far inside or outside the view's edges a group's box must lie to decide for its members:
// far beyond the rounding of positions on the boards, well below a sprite's size.
constexpr float GroupMargin = 1e-3f;

// Marks a pass walking the renderer list, so that no hole is closed under it.
struct PassScope {
    PassScope() { ++State().passes; }
    ~PassScope() { --State().passes; }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;
};

// The yaw of a transform about the vertical axis, in degrees.
float YawOf(const Transform& transform) {
    Vector3 forward = transform.Forward();
    return std::atan2(forward.x, forward.z) * 57.2957795f;
}

// Half the diagonal of a shape's size plus its outline: a box around it at any turn.
float ShapeRadius(const Vector2& size, float outlineWidth) {
    return 0.5f * std::sqrt(size.x * size.x + size.y * size.y) + outlineWidth;
}

void RadiusBounds(const Vector3& center, float radius, Vector3& min, Vector3& max) {
    min = center - Vector3(radius, 0.01f, radius);
    max = center + Vector3(radius, 0.01f, radius);
}

void ShapeBounds(const WorldShape& shape, Vector3& min, Vector3& max) {
    RadiusBounds(shape.center, ShapeRadius(shape.size, shape.outlineWidth), min, max);
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void Renderer::OnEnable() { RenderWorld::_Add(this); }

ViewGroup::~ViewGroup() { RenderWorld::_DropGroup(this); }

void Renderer::JoinViewGroup(ViewGroup& group) { RenderWorld::_SetGroup(this, &group); }
void Renderer::LeaveViewGroup() { RenderWorld::_SetGroup(this, nullptr); }

void RenderWorld::_SetGroup(Renderer* renderer, ViewGroup* group) {
    auto& state = State();
    renderer->_groupSlot = renderer->_groupGeneration = 0;
    if (group) {
        if (group->_slot == 0) {
            if (!state.freeGroups.empty()) {
                group->_slot = state.freeGroups.back();
                state.freeGroups.pop_back();
            } else {
                group->_slot = static_cast<std::uint32_t>(state.groups.size());
                state.groups.emplace_back();
            }
            RenderState::Group& entry = state.groups[group->_slot];
            entry.group = group;
            entry.placedAt = 0;
        }
        renderer->_groupSlot = group->_slot;
        renderer->_groupGeneration = state.groups[group->_slot].generation;
    }
    if (renderer->_worldIndex >= 0) {
        RenderState::Place& place = state.places[static_cast<std::size_t>(renderer->_worldIndex)];
        place.groupSlot = renderer->_groupSlot;
        place.groupGeneration = renderer->_groupGeneration;
    }
}

void RenderWorld::_DropGroup(ViewGroup* group) {
    if (group->_slot == 0) return;
    auto& state = State();
    RenderState::Group& entry = state.groups[group->_slot];
    entry.group = nullptr;
    if (++entry.generation == 0) ++entry.generation;
    state.freeGroups.push_back(group->_slot);
    group->_slot = 0;
}

float Renderer::WorldYaw() const {
    const Transform* transform = GetTransform();
    std::uint32_t version = transform->WorldVersion();
    if (version != _yawVersion) {
        _yaw = YawOf(*transform);
        _yawVersion = version;
    }
    return _yaw;
}

void Renderer::OnDisable() {
    RenderWorld::_Remove(this);
    if (_visible) {
        _visible = false;
        RenderWorld::_VisibilityChanged(this, false);
    }
}

WorldShape ShapeRenderer::Placed() const {
    const Transform* transform = GetTransform();
    WorldShape placed = shape;
    Vector3 scale = transform->LossyScale();
    placed.center = transform->TransformPoint(shape.center);
    placed.size = {shape.size.x * scale.x, shape.size.y * scale.z};
    placed.angle = shape.angle + WorldYaw();
    placed.outlineWidth = shape.outlineWidth * scale.x;
    return placed;
}

void ShapeRenderer::WorldBounds(Vector3& min, Vector3& max) const { ShapeBounds(Placed(), min, max); }

void ShapeRenderer::AppendDrawItems(std::vector<WorldDrawItem>& out) const {
    WorldDrawItem item;
    item.sortingOrder = SortingOrder();
    item.shape = Placed();
    out.push_back(item);
}

std::shared_ptr<VectorSprite> VectorSprite::Find(std::string_view name) {
    // Design data names pictures by their asset path too ("Sprites/Currencies/coins").
    if (name.starts_with(FolderPrefix)) name.remove_prefix(FolderPrefix.size());
    if (name.empty()) return nullptr;
    // Looked up once per name, misses too: renderers ask every frame, so a hit builds no string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    static std::unordered_map<std::string, std::shared_ptr<VectorSprite>, NameHash, std::equal_to<>> cache;
    static std::uint64_t cachedGeneration = ~std::uint64_t{0};
    if (std::uint64_t generation = Assets::ContentRootGeneration(); generation != cachedGeneration) {
        cache.clear();
        cachedGeneration = generation;
    }
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string key(name);
    std::shared_ptr<VectorSprite> found;
    try {
        found = Assets::Load<VectorSprite>(std::string(FolderPrefix) + key);
    } catch (const std::exception& error) {
        Console::Error(error.what());  // a malformed sprite draws as missing
    }
    cache.emplace(std::move(key), found);
    return found;
}

void VectorSprite::RegisterType() {
    if (!AssetTypes::IsRegistered("VectorSprite")) AssetTypes::Register<VectorSprite>("VectorSprite");
}

const VectorSprite* SpriteRenderer::_Picture() const {
    std::uint64_t generation = Assets::ContentRootGeneration();
    if (generation != _pictureGeneration || _pictureName != sprite) {
        _picture = VectorSprite::Find(sprite);
        _pictureName = sprite;
        _pictureGeneration = generation;
    }
    return _picture.get();
}

const SpriteRenderer::BoundsCache& SpriteRenderer::_Bounds(const Transform* transform) const {
    const std::uint32_t version = transform->WorldVersion();
    // Compared as bits: any change at all is worked out again.
    const bool sameSize = std::memcmp(&size, &_bounds.size, sizeof size) == 0;
    if (version == _bounds.worldVersion && sameSize) return _bounds;
    const Vector3 scale = transform->LossyScale();
    // A move alone (most of them) keeps the radius.
    if (_bounds.worldVersion == 0 || !sameSize || !SameBits(scale.x, _bounds.scaleX) || !SameBits(scale.z, _bounds.scaleZ)) {
        _bounds.radius = ShapeRadius({size.x * scale.x, size.y * scale.z}, WorldShape{}.outlineWidth);
        _bounds.scaleX = scale.x;
        _bounds.scaleZ = scale.z;
    }
    RadiusBounds(transform->Position(), _bounds.radius, _bounds.min, _bounds.max);
    _bounds.size = size;
    _bounds.worldVersion = version;
    if (++_bounds.stamp == 0) ++_bounds.stamp;
    return _bounds;
}

void SpriteRenderer::WorldBounds(Vector3& min, Vector3& max) const {
    const BoundsCache& bounds = _Bounds();
    min = bounds.min;
    max = bounds.max;
}

std::uint32_t SpriteRenderer::BoundsStamp() const { return _Bounds().stamp; }

void SpriteRenderer::AppendDrawItems(std::vector<WorldDrawItem>& out) const {
    const Transform* transform = GetTransform();
    Vector3 scale = transform->LossyScale();
    Vector2 extent{size.x * scale.x, size.y * scale.z};
    float yaw = WorldYaw();
    Vector3 center = transform->Position();
    const VectorSprite* picture = _Picture();
    if (!picture) {
        // A missing picture still shows where the object is.
        WorldDrawItem item;
        item.sortingOrder = SortingOrder();
        item.shape = WorldShape{ShapeKind::Diamond, center, extent, yaw, Multiply(color, Color::Magenta), {}, 0.0f};
        out.push_back(item);
        return;
    }
    glm::quat turn = AngleAxis(yaw, Vector3(0, 1, 0));
    for (const auto& layer : picture->Layers) {
        WorldDrawItem item;
        item.sortingOrder = SortingOrder();
        Vector3 offset = turn * Vector3(layer.X * extent.x, 0.0f, layer.Z * extent.y);
        item.shape.kind = static_cast<ShapeKind>(std::clamp(layer.Shape, 0, 6));
        item.shape.center = center + offset;
        item.shape.size = {layer.Width * extent.x, layer.Height * extent.y};
        item.shape.angle = yaw + layer.Angle;
        item.shape.color = Multiply(layer.Fill, color);
        item.shape.outline = Multiply(layer.Outline, color);
        item.shape.outlineWidth = layer.OutlineWidth * extent.x;
        out.push_back(item);
    }
}

void RenderWorld::_EnsureHook() {
    auto& state = State();
    if (state.hook != 0) return;
    state.hook = Runtime::AddRenderHook([] { UpdateVisibility(Camera::Main()); });
}

void RenderWorld::_Add(Renderer* renderer) {
    auto& state = State();
    // The passes close holes once they are a good share; without frames, before they
    // outnumber the renderers.
    if (state.holes && state.renderers.size() >= 2 * state.live + 64) _Compact();
    if (renderer->_worldIndex < 0) {
        renderer->_testedView = 0;  // its visibility was dropped when it was disabled
        renderer->_worldIndex = static_cast<std::int32_t>(state.renderers.size());
        state.renderers.push_back(renderer);
        const std::type_info& type = typeid(*renderer);
        const bool sprite = type == typeid(SpriteRenderer);
        const bool particles = type == typeid(ParticleSystem);
        state.places.push_back({renderer->GetTransform(), sprite ? static_cast<const SpriteRenderer*>(renderer) : nullptr,
                                particles ? static_cast<const ParticleSystem*>(renderer) : nullptr,
                                renderer->_groupSlot, renderer->_groupGeneration, renderer->_visible});
        ++state.live;
    }
    _EnsureHook();
}

void RenderWorld::_Remove(Renderer* renderer) {
    auto& state = State();
    if (renderer->_worldIndex >= 0) {
        auto index = static_cast<std::size_t>(renderer->_worldIndex);
        if (index < state.renderers.size() && state.renderers[index] == renderer) {
            state.renderers[index] = nullptr;
            state.places[index] = {};
            state.holes = true;
            --state.live;
        }
        renderer->_worldIndex = -1;
    }
    if (state.live == 0 && state.hook != 0) {
        Runtime::RemoveRenderHook(state.hook);
        state.hook = 0;
    }
}

void RenderWorld::_Compact() {
    auto& state = State();
    if (!state.holes || state.passes > 0) return;
    // Closing up rewrites the place of every renderer after the first hole (a miss each), and
    // the passes skip holes: a few are left for later.
    if ((state.renderers.size() - state.live) * CompactShare < state.renderers.size()) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < state.renderers.size(); ++i) {
        Renderer* renderer = state.renderers[i];
        if (!renderer) continue;
        renderer->_worldIndex = static_cast<std::int32_t>(out);
        state.places[out] = state.places[i];
        state.renderers[out++] = renderer;
    }
    state.renderers.resize(out);
    state.places.resize(out);
    state.holes = false;
}

std::size_t RenderWorld::RendererCount() { return State().live; }

void RenderWorld::Collect(std::vector<WorldDrawItem>& out) {
    auto& state = State();
    _Compact();
    out.clear();
    {
        PassScope pass;
        for (std::size_t i = 0; i < state.renderers.size(); ++i) {
            Renderer* renderer = state.renderers[i];
            if (!renderer) continue;
            const std::size_t first = out.size();
            renderer->AppendDrawItems(out);
            for (std::size_t j = first; j < out.size(); ++j) out[j].renderer = renderer;
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i) out[i].sequence = static_cast<std::uint32_t>(i);
    if (DrawOrderGroup::AnyGroups()) {
        DrawOrderGroup::SortDrawItems(out);
        return;
    }
    auto byGroup = [](const WorldDrawItem& a, const WorldDrawItem& b) { return a.sortingOrder < b.sortingOrder; };
    if (std::is_sorted(out.begin(), out.end(), byGroup)) return;
    auto& sorted = state.sorted;
    // Orders are few and close together in a scene: a stable counting sort moves each item
    // once, without comparing.
    auto [lowest, highest] = std::minmax_element(out.begin(), out.end(), byGroup);
    const std::int64_t low = lowest->sortingOrder;
    const std::int64_t range = static_cast<std::int64_t>(highest->sortingOrder) - low + 1;
    if (range <= 4096) {
        auto& counts = state.counts;
        counts.assign(static_cast<std::size_t>(range) + 1, 0);
        for (const auto& item : out) ++counts[static_cast<std::size_t>(item.sortingOrder - low) + 1];
        for (std::size_t k = 1; k < counts.size(); ++k) counts[k] += counts[k - 1];
        sorted.resize(out.size());
        for (const auto& item : out) sorted[counts[static_cast<std::size_t>(item.sortingOrder - low)]++] = item;
        out.swap(sorted);
        return;
    }
    // Stable by order: sort keys of order and sequence, then move the items once, through
    // buffers kept from frame to frame.
    auto& order = state.order;
    order.clear();
    for (const auto& item : out) {
        auto group = static_cast<std::uint32_t>(item.sortingOrder) ^ 0x80000000u;  // signed order as unsigned
        order.push_back(static_cast<std::uint64_t>(group) << 32 | item.sequence);
    }
    std::sort(order.begin(), order.end());
    sorted.clear();
    for (std::uint64_t key : order) sorted.push_back(out[static_cast<std::uint32_t>(key)]);
    out.swap(sorted);
}

void RenderWorld::UpdateVisibility(const Camera* camera) {
    auto& state = State();
    _Compact();
    // Handlers may enable renderers (seen from the next pass) or disable them (holes, skipped).
    PassScope pass;
    const std::size_t count = state.renderers.size();
    const Ref<Camera> held(const_cast<Camera*>(camera));
    std::optional<Camera::BoxTest> view;
    // A view that differs in anything from the last one taken gets a new number.
    auto takeView = [&](const Camera* now) {
        if (now) view.emplace(*now);
        else view.reset();
        if (!view || !state.lastView || !state.lastView->SameAs(*view)) {
            state.lastView = view;
            if (++state.viewNumber == 0) ++state.viewNumber;
        }
    };
    takeView(camera);
    ++state.placing;
    for (std::size_t index = 0; index < count; ++index) {
        // Each renderer and its transform are a miss or two; fetched ahead, they overlap. A
        // sprite is read only from its last fields on (the visibility state, size and box).
        // A group's member mostly takes its group's answer: not fetched.
        if (index + VisibilityPrefetchAhead < count && state.places[index + VisibilityPrefetchAhead].groupSlot == 0) {
            if (const Renderer* ahead = state.renderers[index + VisibilityPrefetchAhead]) {
                const RenderState::Place& place = state.places[index + VisibilityPrefetchAhead];
                if (place.particles) __builtin_prefetch(&place.particles->Particles());
                else if (!place.sprite) __builtin_prefetch(ahead);
                __builtin_prefetch(&ahead->_sortingOrder);
                __builtin_prefetch(reinterpret_cast<const char*>(&ahead->_testedBounds) + 48);
            }
        }
        if (index + VisibilityPrefetchAhead / 2 < count && state.places[index + VisibilityPrefetchAhead / 2].groupSlot == 0) {
            if (const Transform* ahead = state.places[index + VisibilityPrefetchAhead / 2].transform) ahead->Prefetch();
        }
        if (view && state.places[index].groupSlot != 0) {
            const RenderState::Place& place = state.places[index];
            RenderState::Group& group = state.groups[place.groupSlot];
            if (group.group && group.generation == place.groupGeneration) {
                if (group.placedAt != state.placing) {
                    Vector3 min, max;
                    group.placing = group.group->MembersBounds(min, max) ? view->Place(min, max, GroupMargin)
                                                                         : Camera::BoxTest::Placing::Across;
                    group.placedAt = state.placing;
                }
                if (group.placing != Camera::BoxTest::Placing::Across) {
                    // The same answer its own box would get (the group's box holds it).
                    const bool visible = group.placing == Camera::BoxTest::Placing::Inside;
                    if (visible == place.visible) continue;
                    Renderer* renderer = state.renderers[index];
                    if (!renderer) continue;
                    _SetVisible(renderer, index, visible);
                    if (camera) takeView(held.Get());
                    continue;
                }
            }
        }
        Renderer* renderer = state.renderers[index];
        if (!renderer) continue;
        bool visible = false;
        if (view) {
            const RenderState::Place& place = state.places[index];
            std::uint32_t stamp;
            Vector3 min, max;
            if (place.sprite) {
                const SpriteRenderer::BoundsCache& bounds = place.sprite->_Bounds(place.transform);
                stamp = bounds.stamp;
                if (stamp == renderer->_testedBounds && renderer->_testedView == state.viewNumber) continue;
                min = bounds.min;
                max = bounds.max;
            } else if (place.particles) {
                // Particles move every frame: their box has no stamp and is tested every pass.
                stamp = 0;
                place.particles->ParticleSystem::WorldBounds(min, max);
            } else {
                stamp = renderer->BoundsStamp();
                if (stamp != 0 && stamp == renderer->_testedBounds && renderer->_testedView == state.viewNumber) continue;
                renderer->WorldBounds(min, max);
            }
            visible = view->Sees(min, max);
            renderer->_testedBounds = stamp;
        }
        renderer->_testedView = state.viewNumber;
        if (visible == renderer->_visible) continue;
        _SetVisible(renderer, index, visible);
        // A handler may have moved the camera: the rest are tested as it is now (and as out of
        // view once it is destroyed).
        if (camera) takeView(held.Get());
    }
}

void RenderWorld::_SetVisible(Renderer* renderer, std::size_t index, bool visible) {
    auto& state = State();
    renderer->_visible = visible;
    state.places[index].visible = visible;
    _VisibilityChanged(renderer, visible);
    // Handlers may have moved anything: groups met from here on are placed again.
    ++state.placing;
}

}  // namespace engine

// The fields scene templates may set on the shape and sprite renderers.
namespace engine {

ENGINE_TEMPLATE_FIELDS(ShapeRenderer, fields) {
    AddRendererFields(fields);
    fields.Add("shape", &ShapeRenderer::shape);
}

ENGINE_TEMPLATE_FIELDS(SpriteRenderer, fields) {
    AddRendererFields(fields);
    fields.AddAssetName<VectorSprite>("sprite", &SpriteRenderer::sprite, std::string(VectorSprite::FolderPrefix))
        .Add("size", &SpriteRenderer::size)
        .Add("color", &SpriteRenderer::color);
}

}  // namespace engine
