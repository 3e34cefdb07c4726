// World renderers: flat shapes, vector sprites, lines and simple particle emitters, drawn in
// draw-order groups, with visibility against the main camera.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Color.h"
#include "engine/math/MathJson.h"
#include "engine/math/Vector.h"

namespace engine {

class Camera;

enum class ShapeKind { Rectangle = 0, Circle = 1, HexFlat = 2, HexPointy = 3, Triangle = 4, Ring = 5, Diamond = 6 };

// One flat shape lying in the x-z plane (size along x and z), turned about the vertical axis.
struct WorldShape {
    ShapeKind kind = ShapeKind::Rectangle;
    Vector3 center{0.0f};
    Vector2 size{1.0f};
    float angle = 0.0f;  // degrees about +y
    Color color = Color::White;
    Color outline = Color::Clear;
    float outlineWidth = 0.0f;  // world units
};

struct WorldDrawItem {
    enum class Kind { Shape, Line } kind = Kind::Shape;
    int sortingOrder = 0;
    std::uint32_t sequence = 0;  // keeps the order of equal groups stable
    WorldShape shape;
    // Lines: points in world space.
    const std::vector<Vector3>* points = nullptr;
    float width = 0.1f;
    Color startColor = Color::White;
    Color endColor = Color::White;
    bool loop = false;
};

class Renderer : public Component {
public:
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool IsVisible() const { return _visible; }
    // Box around what it draws, in world space.
    virtual void WorldBounds(Vector3& min, Vector3& max) const = 0;
    virtual void AppendDrawItems(std::vector<WorldDrawItem>& out) const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    int _sortingOrder = 0;
    bool _visible = false;
};

class ShapeRenderer : public Renderer {
public:
    WorldShape shape;  // center and angle are relative to the object's transform
    void WorldBounds(Vector3& min, Vector3& max) const override;
    void AppendDrawItems(std::vector<WorldDrawItem>& out) const override;
    // The shape placed by the object's transform (position, yaw and scale).
    WorldShape Placed() const;
};

// A picture built from shapes, authored as a design asset under content/Sprites/.
struct VectorSpriteLayer {
    int Shape = 0;  // ShapeKind
    float X = 0.0f, Z = 0.0f;  // offset in sprite units (the sprite spans -0.5..0.5)
    float Width = 1.0f, Height = 1.0f;
    float Angle = 0.0f;
    Color Fill = Color::White;
    Color Outline = Color::Clear;
    float OutlineWidth = 0.0f;
    ENGINE_JSON_RECORD(VectorSpriteLayer, Shape, X, Z, Width, Height, Angle, Fill, Outline, OutlineWidth)
};

struct VectorSprite : Asset {
    std::vector<VectorSpriteLayer> Layers;
    ENGINE_JSON_RECORD(VectorSprite, Layers)

    static constexpr std::string_view FolderPrefix = "Sprites/";
    // "Sprites/<name>" through the asset loader (a name may already start with the folder);
    // none when there is no such sprite.
    static std::shared_ptr<VectorSprite> Find(std::string_view name);
    static void RegisterType();
};

class SpriteRenderer : public Renderer {
public:
    std::string sprite;  // a vector sprite's name
    Vector2 size{1.0f};
    Color color = Color::White;  // multiplies every layer
    void WorldBounds(Vector3& min, Vector3& max) const override;
    void AppendDrawItems(std::vector<WorldDrawItem>& out) const override;
};

class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float width = 0.1f;
    Color startColor = Color::White;
    Color endColor = Color::White;
    void WorldBounds(Vector3& min, Vector3& max) const override;
    void AppendDrawItems(std::vector<WorldDrawItem>& out) const override;

private:
    mutable std::vector<Vector3> _world;  // reused buffer of world points
};

// A simple emitter of round particles in world space.
class ParticleSystem : public Renderer {
public:
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = false;
    float startLifetime = 1.0f;
    float startSpeed = 1.0f;
    float startSize = 0.2f;
    Color startColor = Color::White;
    float rateOverTime = 10.0f;
    int burst = 0;           // particles emitted at once when it starts
    float gravity = 0.0f;    // world units per second squared along -y
    int maxParticles = 200;

    void Play();
    void Pause();
    // Stops emitting; clear also removes the particles alive.
    void Stop(bool clear = false);
    bool IsPlaying() const { return _playing; }
    bool IsPaused() const { return _paused; }
    bool IsStopped() const { return !_playing && !_paused && _particles.empty(); }
    std::size_t ParticleCount() const { return _particles.size(); }

    void OnWake() override;
    void Update() override;
    void WorldBounds(Vector3& min, Vector3& max) const override;
    void AppendDrawItems(std::vector<WorldDrawItem>& out) const override;

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
        float lifetime;
    };
    void _Emit(int count);
    void _NotifyStopped();
    std::vector<Particle> _particles;
    bool _playing = false;
    bool _paused = false;
    bool _stopNotified = true;
    float _time = 0.0f;
    float _emitDebt = 0.0f;
};

// Collects the draw list and keeps renderer visibility in step with the main camera; runs
// every frame, with or without a window.
class RenderWorld {
public:
    // Sorted by draw-order group, then by the order renderers were enabled.
    static void Collect(std::vector<WorldDrawItem>& out);
    static void UpdateVisibility(const Camera* camera);
    static std::size_t RendererCount();

private:
    friend class Renderer;
    static void _Add(Renderer* renderer);
    static void _Remove(Renderer* renderer);
    static void _EnsureHook();
};

}  // namespace engine
