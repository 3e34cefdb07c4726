// World renderers: flat shapes and vector sprites, drawn in draw-order groups, with
// visibility against the main camera (lines and trails: Lines.h; particles: Particles.h).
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
#include "engine/render/ParameterBlock.h"

namespace engine {

class Camera;
class Gradient;
class Renderer;

// A body drawn by several renderers whose boxes it can bound at once (a column of sprites):
// the visibility pass places that one box against the view, and members of a box wholly in
// or out of view take that answer without working out their own boxes; only those of a box
// across the view's edge are tested one by one. The box must hold every member's box.
class ViewGroup {
public:
    ViewGroup() = default;
    // A copy has no members.
    ViewGroup(const ViewGroup&) {}
    ViewGroup& operator=(const ViewGroup&) { return *this; }
    // Its members are tested one by one from then on.
    virtual ~ViewGroup();

    // A box around the boxes of every member as they are now; false to have them tested alone.
    virtual bool MembersBounds(Vector3& min, Vector3& max) const = 0;

private:
    friend class RenderWorld;
    friend class Renderer;
    std::uint32_t _slot = 0;  // its place in the render world's table of groups; 0 before any member
};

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
    const Gradient* colors = nullptr;  // lines: colour along the line, in place of start and end colour
    float endWidth = -1.0f;            // lines: width at the last point; below 0 the same as width
    const Renderer* renderer = nullptr;  // what drew it (its parameters, its draw-order group)
};

class Renderer : public Component {
public:
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool IsVisible() const { return _visible; }
    // Box around what it draws, in world space.
    virtual void WorldBounds(Vector3& min, Vector3& max) const = 0;
    // Changes whenever WorldBounds may give another box (never 0 then); 0 for renderers whose
    // box may change at any time, which the visibility pass tests every frame.
    virtual std::uint32_t BoundsStamp() const { return 0; }
    virtual void AppendDrawItems(std::vector<WorldDrawItem>& out) const = 0;

    // Culled with the group's box while a member (see ViewGroup); one group at a time.
    void JoinViewGroup(ViewGroup& group);
    void LeaveViewGroup();

    // Drawing parameters of this renderer alone (fill displays); see ParameterBlock.h.
    void GetParameters(ParameterBlock& block) const { block = _parameters; }
    void SetParameters(const ParameterBlock& block) { _parameters = block; }
    const ParameterBlock& Parameters() const { return _parameters; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Renderer() = default;
    // A copy has not been in view yet, so it hears "became visible" when it first is.
    Renderer(const Renderer& other)
        : Component(other), _parameters(other._parameters), _sortingOrder(other._sortingOrder) {}
    // The transform's turn about the vertical axis in degrees, worked out again only when the
    // transform's world pose changed, so the visibility and collection passes share it.
    float WorldYaw() const;

private:
    friend class RenderWorld;
    ParameterBlock _parameters;
    mutable std::uint32_t _yawVersion = 0;
    mutable float _yaw = 0.0f;
    // Last, so that what the visibility pass reads lies next to a derived renderer's box.
    int _sortingOrder = 0;
    std::int32_t _worldIndex = -1;  // place in the render world's list while enabled
    bool _visible = false;
    // What the last visibility test saw: the camera's view (0: none yet) and the bounds stamp.
    // The same view and box give the same answer, so it stands without testing again.
    std::uint32_t _testedView = 0;
    std::uint32_t _testedBounds = 0;
    // Its view group's place and that place's generation when it joined (0: none).
    std::uint32_t _groupSlot = 0;
    std::uint32_t _groupGeneration = 0;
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
    // First, beside the box below: the visibility pass reads both every frame.
    Vector2 size{1.0f};

private:
    // The box as last worked out, kept while the transform's world pose and the size stay; a
    // copy starts without one, as its transform is another. With the size and the world scale
    // it was worked out for, a move alone only shifts it (the same terms, so the same bits).
    struct BoundsCache {
        Vector3 min{0.0f}, max{0.0f};
        Vector2 size{0.0f};
        std::uint32_t worldVersion = 0;  // none: a read world pose is never version 0
        std::uint32_t stamp = 0;
        float scaleX = 0.0f, scaleZ = 0.0f;
        float radius = 0.0f;
        BoundsCache() = default;
        BoundsCache(const BoundsCache&) {}
        BoundsCache& operator=(const BoundsCache&) {
            worldVersion = 0;
            return *this;
        }
    };
    friend class RenderWorld;
    const BoundsCache& _Bounds(const Transform* transform) const;
    const BoundsCache& _Bounds() const { return _Bounds(GetTransform()); }
    mutable BoundsCache _bounds;

public:
    std::string sprite;  // a vector sprite's name
    Color color = Color::White;  // multiplies every layer
    void WorldBounds(Vector3& min, Vector3& max) const override;
    std::uint32_t BoundsStamp() const override;
    void AppendDrawItems(std::vector<WorldDrawItem>& out) const override;

private:
    // The picture of `sprite` as last looked up, kept while the name and the content root stay.
    const VectorSprite* _Picture() const;
    mutable std::shared_ptr<VectorSprite> _picture;
    mutable std::string _pictureName;
    mutable std::uint64_t _pictureGeneration = ~std::uint64_t{0};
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
    friend class ViewGroup;
    // Tells the components of a renderer's object when the object as a whole came into or
    // left the view (Visibility.cpp).
    static void _VisibilityChanged(Renderer* renderer, bool visible);
    static void _Add(Renderer* renderer);
    static void _Remove(Renderer* renderer);
    static void _Compact();
    static void _EnsureHook();
    static void _SetGroup(Renderer* renderer, ViewGroup* group);
    static void _SetVisible(Renderer* renderer, std::size_t index, bool visible);
    static void _DropGroup(ViewGroup* group);
};

// The fields of a flat shape as records and templates read them.
ENGINE_JSON_FIELDS(WorldShape, kind, center, size, angle, color, outline, outlineWidth)

}  // namespace engine
