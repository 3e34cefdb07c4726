// World renderers, vector sprites, particles and the per-frame visibility pass.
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
        for (auto& component : GetSceneObject()->Components()) component->OnHidden();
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

void LineRenderer::WorldBounds(Vector3& min, Vector3& max) const {
    min = Vector3(INFINITY);
    max = Vector3(-INFINITY);
    for (const auto& point : positions) {
        Vector3 world = useWorldSpace ? point : GetTransform()->TransformPoint(point);
        min = glm::min(min, world - Vector3(width));
        max = glm::max(max, world + Vector3(width));
    }
    if (positions.empty()) min = max = GetTransform()->Position();
}

void LineRenderer::AppendDrawItems(std::vector<WorldDrawItem>& out) const {
    if (positions.size() < 2) return;
    const std::vector<Vector3>* points = &positions;
    if (!useWorldSpace) {
        _world.resize(positions.size());
        for (std::size_t i = 0; i < positions.size(); ++i) _world[i] = GetTransform()->TransformPoint(positions[i]);
        points = &_world;
    }
    WorldDrawItem item;
    item.kind = WorldDrawItem::Kind::Line;
    item.sortingOrder = SortingOrder();
    item.points = points;
    item.width = width;
    item.startColor = startColor;
    item.endColor = endColor;
    item.loop = loop;
    out.push_back(item);
}

void ParticleSystem::OnWake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    if (_paused) {
        _paused = false;
        _playing = true;
        return;
    }
    _playing = true;
    _stopNotified = false;
    _time = 0.0f;
    _emitDebt = 0.0f;
    _Emit(burst);
}

void ParticleSystem::Pause() {
    if (_playing) {
        _playing = false;
        _paused = true;
    }
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    _paused = false;
    if (clear) _particles.clear();
    if (_particles.empty()) _NotifyStopped();
}

void ParticleSystem::_NotifyStopped() {
    if (_stopNotified) return;
    _stopNotified = true;
    for (auto& component : GetSceneObject()->Components()) component->OnParticlesStopped();
}

void ParticleSystem::_Emit(int count) {
    Vector3 origin = GetTransform()->Position();
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        Vector2 direction = Random::InsideUnitCircle();
        if (glm::length(direction) < 1e-4f) direction = {1.0f, 0.0f};
        direction = glm::normalize(direction);
        _particles.push_back(Particle{origin, Vector3(direction.x, 0.0f, direction.y) * startSpeed, 0.0f, startLifetime});
    }
}

void ParticleSystem::Update() {
    if (_paused) return;
    float dt = Clock::DeltaTime();
    for (auto& particle : _particles) {
        particle.age += dt;
        particle.velocity.y -= gravity * dt;
        particle.position += particle.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (_playing) {
        _time += dt;
        if (_time >= duration && !looping) {
            _playing = false;
        } else {
            if (looping && _time >= duration) _time -= duration;
            _emitDebt += rateOverTime * dt;
            int whole = static_cast<int>(_emitDebt);
            _emitDebt -= static_cast<float>(whole);
            _Emit(whole);
        }
    }
    if (!_playing && _particles.empty()) _NotifyStopped();
}

void ParticleSystem::WorldBounds(Vector3& min, Vector3& max) const {
    Vector3 origin = GetTransform()->Position();
    float reach = startSpeed * startLifetime + startSize;
    min = origin - Vector3(reach);
    max = origin + Vector3(reach);
}

void ParticleSystem::AppendDrawItems(std::vector<WorldDrawItem>& out) const {
    for (const auto& particle : _particles) {
        float fade = particle.lifetime > 0.0f ? 1.0f - particle.age / particle.lifetime : 0.0f;
        WorldDrawItem item;
        item.sortingOrder = SortingOrder();
        item.shape.kind = ShapeKind::Circle;
        item.shape.center = particle.position;
        item.shape.size = Vector2(startSize);
        item.shape.color = Color{startColor.r, startColor.g, startColor.b, startColor.a * fade};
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
    for (Renderer* renderer : State().renderers) renderer->AppendDrawItems(out);
    for (std::size_t i = 0; i < out.size(); ++i) out[i].sequence = static_cast<std::uint32_t>(i);
    std::stable_sort(out.begin(), out.end(),
                     [](const WorldDrawItem& a, const WorldDrawItem& b) { return a.sortingOrder < b.sortingOrder; });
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
        Ref<Renderer> alive(renderer);
        renderer->_visible = visible;
        auto& components = renderer->GetSceneObject()->Components();
        for (std::size_t i = 0; i < components.size() && alive; ++i) {
            if (visible) {
                components[i]->OnVisible();
            } else {
                components[i]->OnHidden();
            }
        }
    }
}

}  // namespace engine
