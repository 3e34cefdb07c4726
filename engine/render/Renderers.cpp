// World renderers, vector sprites and the per-frame visibility pass.
#include "engine/render/Renderers.h"

#include <algorithm>
#include <cmath>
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

namespace engine {
namespace {

struct RenderState {
    std::vector<Renderer*> renderers;  // in the order they were enabled
    std::uint64_t hook = 0;
};

RenderState& State() {
    static RenderState state;
    return state;
}

// The yaw of a transform about the vertical axis, in degrees.
float YawOf(const Transform& transform) {
    Vector3 forward = transform.Forward();
    return std::atan2(forward.x, forward.z) * 57.2957795f;
}

void ShapeBounds(const WorldShape& shape, Vector3& min, Vector3& max) {
    float radius = 0.5f * std::sqrt(shape.size.x * shape.size.x + shape.size.y * shape.size.y) + shape.outlineWidth;
    min = shape.center - Vector3(radius, 0.01f, radius);
    max = shape.center + Vector3(radius, 0.01f, radius);
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void Renderer::OnEnable() { RenderWorld::_Add(this); }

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
    placed.angle = shape.angle + YawOf(*transform);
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
    // Looked up once per name, misses too: renderers ask every frame.
    static std::unordered_map<std::string, std::shared_ptr<VectorSprite>> cache;
    static std::filesystem::path cachedRoot;
    if (cachedRoot != Assets::ContentRoot()) {
        cache.clear();
        cachedRoot = Assets::ContentRoot();
    }
    std::string key(name);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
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

void SpriteRenderer::WorldBounds(Vector3& min, Vector3& max) const {
    const Transform* transform = GetTransform();
    Vector3 scale = transform->LossyScale();
    WorldShape box;
    box.center = transform->Position();
    box.size = {size.x * scale.x, size.y * scale.z};
    ShapeBounds(box, min, max);
}

void SpriteRenderer::AppendDrawItems(std::vector<WorldDrawItem>& out) const {
    const Transform* transform = GetTransform();
    Vector3 scale = transform->LossyScale();
    Vector2 extent{size.x * scale.x, size.y * scale.z};
    float yaw = YawOf(*transform);
    Vector3 center = transform->Position();
    auto picture = VectorSprite::Find(sprite);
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
    auto& list = State().renderers;
    if (std::find(list.begin(), list.end(), renderer) == list.end()) list.push_back(renderer);
    _EnsureHook();
}

void RenderWorld::_Remove(Renderer* renderer) {
    auto& list = State().renderers;
    auto it = std::find(list.begin(), list.end(), renderer);
    if (it != list.end()) list.erase(it);
    if (list.empty() && State().hook != 0) {
        Runtime::RemoveRenderHook(State().hook);
        State().hook = 0;
    }
}

std::size_t RenderWorld::RendererCount() { return State().renderers.size(); }

void RenderWorld::Collect(std::vector<WorldDrawItem>& out) {
    out.clear();
    for (Renderer* renderer : State().renderers) {
        std::size_t first = out.size();
        renderer->AppendDrawItems(out);
        for (std::size_t i = first; i < out.size(); ++i) out[i].renderer = renderer;
    }
    for (std::size_t i = 0; i < out.size(); ++i) out[i].sequence = static_cast<std::uint32_t>(i);
    DrawOrderGroup::SortDrawItems(out);
}

void RenderWorld::UpdateVisibility(const Camera* camera) {
    auto renderers = State().renderers;  // handlers may enable or disable renderers
    for (Renderer* renderer : renderers) {
        bool visible = false;
        if (camera) {
            Vector3 min, max;
            renderer->WorldBounds(min, max);
            visible = camera->SeesBox(min, max);
        }
        if (visible == renderer->_visible) continue;
        renderer->_visible = visible;
        _VisibilityChanged(renderer, visible);
    }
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
