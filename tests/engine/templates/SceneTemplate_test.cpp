// Scene templates over a temporary content root: a tree with object, component, interface and
// asset references built into copies that point into themselves, the copy's lifecycle, and bad
// files rejected with the file and the member named.
#include "engine/templates/SceneTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/TextLabel.h"
#include "engine/render/Lines.h"
#include "engine/render/Particles.h"
#include "engine/render/Renderers.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempContent.h"

namespace templatetest {

// Builds object trees from JSON templates in a temporary content folder and examines the copies
// they produce. The test components register their settable fields by name, Write stores a tree
// and loads it as a template, and cloning gives live objects whose references ExpectPointsInto
// compares with the copy's own parts. Malformed trees go through a table that pairs each with the
// member path and message its error must carry. The last tests build copies aside, place them
// later and compare their identities with those of a copy built directly.
struct Aimable {
    virtual ~Aimable() = default;
};

// A small design asset that a template refers to by path. The record macro takes the JSON member
// under the field's own name, so {"Damage":7.5} fills Damage.
struct StatsData : engine::Asset {
    float Damage = 0.0f;
    ENGINE_JSON_RECORD(StatsData, Damage)
};

// A component with a field of every kind a template sets.
class Turret : public engine::Component, public Aimable {
public:
    // The default of 1 is what the inactive-root test expects at waking, because its template sets
    // no fields.
    float range = 1.0f;
    std::string label;
    std::vector<int> levels;
    engine::Ref<engine::SceneObject> muzzle;
    engine::Ref<engine::Transform> pivot;
    engine::Ref<engine::SpriteRenderer> art;
    // Typed by the base class, so it can take a SpriteRenderer, while art accepts that class
    // itself.
    engine::Ref<engine::Renderer> anyRenderer;
    // Points at an interface that is not a component class; the turret's own id can fill it
    // because Turret also derives from Aimable.
    engine::Ref<Aimable> aim;
    std::vector<engine::Ref<engine::SceneObject>> toggles;
    std::shared_ptr<StatsData> stats;
    std::shared_ptr<engine::SceneTemplate> spawns;

    int Cost() const { return _cost; }
    // Registered as the field "Cost", so a template reaches the private _cost through this method
    // and not through a member pointer.
    void SetCost(int cost) { _cost = cost; }

    // What the copy held when it woke.
    int awakeCount = 0;
    float awakeRange = 0.0f;
    bool awakeSawMuzzle = false;
    // Copies the values at the moment of waking. Reading range or muzzle after the clone would not
    // tell whether they were set before or after this call.
    void OnWake() override {
        ++awakeCount;
        awakeRange = range;
        awakeSawMuzzle = static_cast<bool>(muzzle);
    }

private:
    int _cost = 0;
};

// A family: the abstract base registers the shared fields once, the kinds inherit them.
class Pooled : public engine::Component {
public:
    float lifetime = 1.0f;
    engine::Ref<engine::SceneObject> home;
    // Pure virtual, so the class cannot be instantiated; a template that names Pooled itself is
    // refused with "cannot be built".
    virtual int Kind() const = 0;
};

class Spark : public Pooled {
public:
    int sparks = 0;
    int Kind() const override { return 1; }
};

// Inherits from a class that never registered its fields.
class Unlisted : public engine::Component {};
// Its registration inherits from Unlisted, which has none, so an unknown field on it gives an
// error that names the unregistered base.
class Orphan : public Unlisted {
public:
    int own = 0;
};

// An interface element pointing at its own parts.
class Badge : public engine::Component {
public:
    engine::Ref<engine::RectNode> frame;
    engine::Ref<engine::TextLabel> caption;
    int Style() const { return _style; }

private:
    friend struct engine::TemplateFieldsOf<Badge>;  // its registration reads a private field
    int _style = 0;
};

}  // namespace templatetest

ENGINE_TEMPLATE_FIELDS(templatetest::Badge, fields) {
    // The strings are the names a template writes under "Fields". Taking the address of the
    // private _style compiles here thanks to the friend declaration in Badge.
    fields.Add("frame", &templatetest::Badge::frame)
        .Add("caption", &templatetest::Badge::caption)
        .Add("_style", &templatetest::Badge::_style);
}

ENGINE_TEMPLATE_FIELDS(templatetest::Pooled, fields) {
    fields.Add("lifetime", &templatetest::Pooled::lifetime).Add("home", &templatetest::Pooled::home);
}

ENGINE_TEMPLATE_FIELDS(templatetest::Spark, fields) {
    // Inherit brings in lifetime and home from Pooled's registration, so that they need not be
    // repeated for each kind.
    fields.Inherit<templatetest::Pooled>().Add("sparks", &templatetest::Spark::sparks);
}

ENGINE_TEMPLATE_FIELDS(templatetest::Orphan, fields) {
    fields.Inherit<templatetest::Unlisted>().Add("own", &templatetest::Orphan::own);
}

ENGINE_TEMPLATE_FIELDS(templatetest::Turret, fields) {
    using templatetest::Turret;
    // The names must match the JSON exactly; a misspelt one such as "rnage" is an error and is not
    // ignored. With AddSetter, "Cost": 40 becomes a call of SetCost(40).
    fields.Add("range", &Turret::range)
        .Add("label", &Turret::label)
        .Add("levels", &Turret::levels)
        .Add("muzzle", &Turret::muzzle)
        .Add("pivot", &Turret::pivot)
        .Add("art", &Turret::art)
        .Add("anyRenderer", &Turret::anyRenderer)
        .Add("aim", &Turret::aim)
        .Add("toggles", &Turret::toggles)
        .Add("stats", &Turret::stats)
        .Add("spawns", &Turret::spawns)
        .AddSetter("Cost", &Turret::SetCost);
}

namespace {

using engine::SceneObject;
using engine::SceneTemplate;
using engine::SpriteRenderer;
using templatetest::Turret;

// Root "Turret" (the turret and its art), a "Pivot" child holding the "Muzzle" and a "Flag".
constexpr const char* TurretTree = R"({
  "Name": "Turret", "Tag": "Tower", "Layer": 8, "Position": {"x": 1, "y": 0, "z": 2},
  "Components": [
    {"Type": "templatetest::Turret", "Id": "brain", "Fields": {
      "range": 3.5, "label": "gun", "levels": [1, 2], "Cost": 40,
      "muzzle": "muzzle", "pivot": "pivot", "art": "root", "anyRenderer": "muzzleArt", "aim": "brain",
      "toggles": ["flag", null, "muzzle"], "stats": "Stats/gun"}},
    {"Type": "SpriteRenderer", "Id": "rootArt", "Fields": {"sprite": "Board/cell", "SortingOrder": 4}}
  ],
  "Id": "root",
  "Children": [
    {"Name": "Pivot", "Id": "pivot", "Rotation": {"x": 0, "y": 90, "z": 0}, "Scale": {"x": 2, "y": 2, "z": 2},
     "Children": [
       {"Name": "Muzzle", "Id": "muzzle", "Active": false, "Layer": 3, "Position": {"x": 0, "y": 0, "z": 0.5},
        "Components": [{"Type": "SpriteRenderer", "Id": "muzzleArt", "Enabled": false, "Fields": {"color": {"r": 1, "g": 0, "b": 0, "a": 1}}}]}
     ]},
    {"Name": "Flag", "Id": "flag"}
  ]
})";

// Gives each test a headless world, the registered asset types and a content root of its own with
// one sprite and one stats asset.
class SceneTemplates : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        SceneTemplate::RegisterType();
        engine::VectorSprite::RegisterType();
        // Asset types stay registered from one test to the next, so the second SetUp in a process
        // must not register this one again.
        if (!engine::AssetTypes::IsRegistered("StatsData"))
            engine::AssetTypes::Register<templatetest::StatsData>("StatsData");
        content = std::make_unique<testsupport::TempContent>();
        // Stored under Sprites/, while templates write just "Board/cell": a sprite field is looked
        // up below that folder, as the 'Sprites/Board/none' error in the table of bad files shows.
        content->WriteAsset("Sprites/Board/cell", "VectorSprite", R"({"Layers":[{"Shape":2}]})");
        content->WriteAsset("Stats/gun", "StatsData", R"({"Damage":7.5})");
    }
    void TearDown() override {
        // Undoes SetUp in reverse order, the content root before the world.
        content.reset();
        HeadlessWorld::TearDown();
    }

    // Writes and loads in one step, so whatever the tree refers to must already be written. Tests
    // that expect a failure write the file themselves and call LoadAsset.
    std::shared_ptr<SceneTemplate> Write(const std::string& path, const std::string& tree) {
        content->WriteAsset(path, "SceneTemplate", tree);
        return engine::Assets::Load<SceneTemplate>(path);
    }

    std::unique_ptr<testsupport::TempContent> content;
};

// Goes through the transforms, which hold the parent and child links, and back to the object. The
// index must be that of an existing child.
SceneObject* Child(SceneObject* object, std::size_t index) {
    return object->GetTransform()->GetChild(index)->GetSceneObject();
}

// Every reference of the turret on a copy must land on that copy's own objects.
void ExpectPointsInto(SceneObject* root) {
    // Tied to the shape of TurretTree: child 0 is the pivot with the muzzle as its child 0, and
    // child 1 is the flag. A change to that tree has to be followed here.
    auto* turret = root->GetComponent<Turret>();
    ASSERT_NE(turret, nullptr);
    SceneObject* pivot = Child(root, 0);
    SceneObject* muzzle = Child(pivot, 0);
    SceneObject* flag = Child(root, 1);
    EXPECT_EQ(turret->muzzle.Get(), muzzle);
    EXPECT_EQ(turret->pivot.Get(), pivot->GetTransform());
    EXPECT_EQ(turret->art.Get(), root->GetComponent<SpriteRenderer>());  // the object's first of that class
    // The template named the component's id "muzzleArt" here, whereas art named an object and got
    // that object's renderer.
    EXPECT_EQ(turret->anyRenderer.Get(), muzzle->GetComponent<SpriteRenderer>());
    // The cast shifts the pointer to the Aimable part of the turret, which is the address that a
    // handle to the interface gives back.
    EXPECT_EQ(turret->aim.Get(), static_cast<templatetest::Aimable*>(turret));
    ASSERT_EQ(turret->toggles.size(), 3u);
    EXPECT_EQ(turret->toggles[0].Get(), flag);
    // The null in the list stays as an empty handle in its place, so the size is 3 and the muzzle
    // keeps index 2.
    EXPECT_FALSE(turret->toggles[1]);
    EXPECT_EQ(turret->toggles[2].Get(), muzzle);
}

TEST_F(SceneTemplates, CopiesCarryTheAuthoredTreeAndPointIntoThemselves) {
    auto turretTemplate = Write("Templates/turret", TurretTree);
    ASSERT_NE(turretTemplate, nullptr);
    // Turret, Pivot, Muzzle and Flag; components are not counted.
    EXPECT_EQ(turretTemplate->ObjectCount(), 4u);

    SceneObject* first = turretTemplate->Clone();
    // A second copy from the same template would expose references shared between copies or left
    // pointing into the template.
    SceneObject* second = turretTemplate->Clone();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ExpectPointsInto(first);
    ExpectPointsInto(second);
    EXPECT_NE(first->GetComponent<Turret>()->muzzle.Get(), second->GetComponent<Turret>()->muzzle.Get());

    // Objects: names, child order, tags, layers, active flags, local poses.
    EXPECT_EQ(first->Name(), "Turret");
    EXPECT_EQ(first->Tag(), "Tower");
    EXPECT_EQ(first->Layer(), 8);
    EXPECT_EQ(first->GetScene(), engine::Scenes::ActiveScene());
    EXPECT_EQ(first->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(first->GetTransform()->LocalPosition(), engine::Vector3(1, 0, 2));
    ASSERT_EQ(first->GetTransform()->ChildCount(), 2u);
    SceneObject* pivot = Child(first, 0);
    SceneObject* muzzle = Child(pivot, 0);
    EXPECT_EQ(pivot->Name(), "Pivot");
    EXPECT_EQ(Child(first, 1)->Name(), "Flag");
    // The flag was authored without a tag and gets the default one.
    EXPECT_EQ(Child(first, 1)->Tag(), "Untagged");
    EXPECT_EQ(muzzle->Name(), "Muzzle");
    EXPECT_EQ(muzzle->Layer(), 3);
    EXPECT_FALSE(muzzle->ActiveSelf());
    // The inactive muzzle affects itself and what is below it, not its parent.
    EXPECT_TRUE(pivot->ActiveInHierarchy());
    EXPECT_EQ(pivot->GetTransform()->LocalScale(), engine::Vector3(2, 2, 2));
    // Turned 90 degrees about the vertical: the muzzle half a unit ahead ends up along +x, twice as far.
    engine::Vector3 muzzleAt = muzzle->GetTransform()->Position();
    // The muzzle's local (0, 0, 0.5) is doubled by the pivot's scale to (0, 0, 1), turned to (1,
    // 0, 0) and moved by the root's (1, 0, 2) to (2, 0, 2). The tolerance allows for rounding in
    // the rotation.
    EXPECT_NEAR(muzzleAt.x, 2.0f, 1e-5f);
    EXPECT_NEAR(muzzleAt.z, 2.0f, 1e-5f);

    // Components: field values, setters, enabled flags, assets.
    auto* turret = first->GetComponent<Turret>();
    EXPECT_FLOAT_EQ(turret->range, 3.5f);
    EXPECT_EQ(turret->label, "gun");
    EXPECT_EQ(turret->levels, (std::vector<int>{1, 2}));
    EXPECT_EQ(turret->Cost(), 40);
    ASSERT_NE(turret->stats, nullptr);
    // Compares pointers: the field shares the instance that loading by path returns and does not
    // hold a duplicate.
    EXPECT_EQ(turret->stats, engine::Assets::Load<templatetest::StatsData>("Stats/gun"));
    EXPECT_FLOAT_EQ(turret->stats->Damage, 7.5f);
    // Left out of the template, so it keeps its empty default.
    EXPECT_EQ(turret->spawns, nullptr);
    auto* rootArt = first->GetComponent<SpriteRenderer>();
    EXPECT_EQ(rootArt->sprite, "Board/cell");
    EXPECT_EQ(rootArt->SortingOrder(), 4);
    EXPECT_TRUE(rootArt->Enabled());
    auto* muzzleArt = muzzle->GetComponent<SpriteRenderer>();
    EXPECT_FALSE(muzzleArt->Enabled());
    EXPECT_EQ(muzzleArt->color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(muzzleArt->size, engine::Vector2(1.0f));  // not authored: the class's default
}

// Scene-wide lookups (inactive objects included) find the copies and nothing else, so that a
// per-scene singleton on a template is the copy's.
TEST_F(SceneTemplates, OnlyTheCopiesAreInTheScene) {
    auto turretTemplate = Write("Templates/turret", TurretTree);
    // Loading the template alone must leave nothing for a search to find, even with inactive
    // objects included.
    EXPECT_TRUE(engine::FindAllOf<Turret>(true).empty());
    auto* copy = turretTemplate->Clone<Turret>();
    EXPECT_EQ(engine::FindAllOf<Turret>(true), std::vector<Turret*>{copy});
    // The renderers on the root and on the muzzle. The second is disabled and sits on an inactive
    // object, and it is still counted because the argument includes inactive ones.
    EXPECT_EQ(engine::FindAllOf<SpriteRenderer>(true).size(), 2u);
}

TEST_F(SceneTemplates, ACopyOfACopyPointsIntoItself) {
    SceneObject* built = Write("Templates/turret", TurretTree)->Clone();
    // Copies a live object and not the template, so here the references have to be moved from one
    // set of live objects to another.
    SceneObject* copied = engine::Clone(built);
    ExpectPointsInto(copied);
    EXPECT_NE(copied->GetComponent<Turret>()->muzzle.Get(), built->GetComponent<Turret>()->muzzle.Get());
}

TEST_F(SceneTemplates, ComponentsWakeOnceWithTheirAuthoredValues) {
    auto turretTemplate = Write("Templates/turret", TurretTree);
    auto* turret = turretTemplate->Clone<Turret>();
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->awakeCount, 1);
    EXPECT_FLOAT_EQ(turret->awakeRange, 3.5f);
    // The muzzle lies two levels below the turret and is inactive, yet its handle must be filled
    // before the turret wakes.
    EXPECT_TRUE(turret->awakeSawMuzzle);
}

TEST_F(SceneTemplates, AnInactiveRootStaysAsleepUntilActivated) {
    auto sleeper = Write("Templates/sleeper", R"({"Active": false, "Components": [{"Type": "templatetest::Turret"}]})");
    SceneObject* copy = sleeper->Clone();
    EXPECT_EQ(copy->Name(), "sleeper");  // the root takes the asset's name when it has none
    EXPECT_FALSE(copy->ActiveSelf());
    auto* turret = copy->GetComponent<Turret>();
    // The component exists on the copy, but an inactive root holds back its waking until
    // SetActive(true) below.
    EXPECT_EQ(turret->awakeCount, 0);
    copy->SetActive(true);
    EXPECT_EQ(turret->awakeCount, 1);
    // With no fields authored, waking sees the class's own default.
    EXPECT_FLOAT_EQ(turret->awakeRange, 1.0f);
}

TEST_F(SceneTemplates, ACopyUnderAParentKeepsItsLocalPose) {
    SceneObject* holder = SceneObject::Create("Pool");
    holder->GetTransform()->SetPosition({10, 0, 0});
    SceneObject* copy = Write("Templates/turret", TurretTree)->Clone(holder->GetTransform());
    EXPECT_EQ(copy->GetTransform()->Parent(), holder->GetTransform());
    EXPECT_EQ(copy->GetTransform()->LocalPosition(), engine::Vector3(1, 0, 2));
    // The holder is neither turned nor scaled, so the world position is the sum (10, 0, 0) + (1,
    // 0, 2) = (11, 0, 2), while the local one stays as authored.
    EXPECT_EQ(copy->GetTransform()->Position(), engine::Vector3(11, 0, 2));
    EXPECT_EQ(copy->GetScene(), holder->GetScene());
    ExpectPointsInto(copy);
}

TEST_F(SceneTemplates, AKindSetsTheFieldsItsBaseRegistered) {
    // The template sets a field of Spark itself and two of Pooled in one block; "home" refers to
    // the root by its id "self".
    auto spark = Write("Templates/spark", R"({"Id": "self", "Components": [
        {"Type": "templatetest::Spark", "Fields": {"sparks": 5, "lifetime": 0.25, "home": "self"}}]})");
    SceneObject* copy = spark->Clone();
    auto* made = copy->GetComponent<templatetest::Spark>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->sparks, 5);
    EXPECT_FLOAT_EQ(made->lifetime, 0.25f);
    // The inherited reference is redirected to the copy like one declared on the class itself.
    EXPECT_EQ(made->home.Get(), copy);
}

// A board copied into a scene while it is built belongs to it and wakes when the scene does.
TEST_F(SceneTemplates, ACopyMadeWhileASceneIsBuiltBelongsToIt) {
    auto turretTemplate = Write("Templates/turret", TurretTree);
    // Filled by the build callback during LoadScene; if the callback did not run, the assertion
    // after loading stops the test before the pointer is used.
    Turret* made = nullptr;
    engine::Scenes::Register(1, "Match", [&](engine::Scene&) {
        made = turretTemplate->Clone<Turret>();
        EXPECT_EQ(made->awakeCount, 0) << "nothing wakes before the scene is activated";
    });
    engine::Scene* match = engine::Scenes::LoadScene(1, engine::SceneLoadMode::Additive);
    ASSERT_NE(made, nullptr);
    // The clone was given no parent and no scene, so it must have taken the scene that was being
    // built.
    EXPECT_EQ(made->GetSceneObject()->GetScene(), match);
    EXPECT_EQ(match->RootCount(), 1u) << "the children hang under the root, not at the scene's top";
    // Waking was held back during the build, where the count was 0, and has happened once by the
    // time loading returns.
    EXPECT_EQ(made->awakeCount, 1);
    ExpectPointsInto(made->GetSceneObject());
}

// The engine's own components, through the fields their files register.
TEST_F(SceneTemplates, EngineComponentsTakeTheirAuthoredFields) {
    // Names here are those the engine's components registered. Capitalised ones such as
    // "FieldOfView" are read back through getters below, lower-case ones such as "duration"
    // through public members.
    auto scenery = Write("Templates/scenery", R"({"Components": [
        {"Type": "Camera", "Fields": {"Orthographic": false, "FieldOfView": 40, "NearClipPlane": 0.5,
                                      "OrthographicSize": 3, "BackgroundColor": {"r": 0, "g": 0, "b": 1, "a": 1}, "Depth": 2}},
        {"Type": "ShapeRenderer", "Fields": {"SortingOrder": 3,
            "shape": {"kind": 2, "size": {"x": 2, "y": 1}, "angle": 30, "outlineWidth": 0.1}}},
        {"Type": "LineRenderer", "Fields": {"positions": [{"x": 0, "y": 0, "z": 0}, {"x": 1, "y": 0, "z": 1}],
            "useWorldSpace": false, "loop": true, "width": 0.3, "endColor": {"r": 0, "g": 1, "b": 0, "a": 1}}},
        {"Type": "ParticleSystem", "Fields": {"duration": 2, "looping": true, "startLifetime": {"min": 0.25, "max": 0.5},
            "startSpeed": {"min": 3, "max": 3}, "startSize": {"min": 0.4, "max": 0.4}, "rateOverTime": 0, "burst": 12, "gravity": 9.8, "maxParticles": 50}}]})");
    SceneObject* copy = scenery->Clone();
    auto* camera = copy->GetComponent<engine::Camera>();
    EXPECT_FALSE(camera->Orthographic());
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f);
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.5f);
    // The size is kept although the camera is authored as a perspective one.
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 3.0f);
    EXPECT_EQ(camera->BackgroundColor(), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(camera->Depth(), 2);
    auto* shape = copy->GetComponent<engine::ShapeRenderer>();
    EXPECT_EQ(shape->SortingOrder(), 3);
    // The file gives the kind as the number 2, so the order of the enum's values is part of the
    // file format.
    EXPECT_EQ(shape->shape.kind, engine::ShapeKind::HexFlat);
    EXPECT_EQ(shape->shape.size, engine::Vector2(2, 1));
    EXPECT_FLOAT_EQ(shape->shape.angle, 30.0f);
    EXPECT_FLOAT_EQ(shape->shape.outlineWidth, 0.1f);
    auto* line = copy->GetComponent<engine::LineRenderer>();
    EXPECT_EQ(line->positions, (std::vector<engine::Vector3>{{0, 0, 0}, {1, 0, 1}}));
    EXPECT_FALSE(line->useWorldSpace);
    EXPECT_TRUE(line->loop);
    EXPECT_FLOAT_EQ(line->width, 0.3f);
    EXPECT_EQ(line->endColor, engine::Color(0, 1, 0, 1));
    auto* particles = copy->GetComponent<engine::ParticleSystem>();
    EXPECT_FLOAT_EQ(particles->duration, 2.0f);
    EXPECT_TRUE(particles->looping);
    EXPECT_EQ(particles->startLifetime, engine::ValueRange(0.25f, 0.5f));
    // Built from one number, a range has equal ends, so ValueRange(3) matches the authored min 3
    // and max 3.
    EXPECT_EQ(particles->startSpeed, engine::ValueRange(3.0f));
    EXPECT_EQ(particles->startSize, engine::ValueRange(0.4f));
    EXPECT_FLOAT_EQ(particles->rateOverTime, 0.0f);
    EXPECT_EQ(particles->burst, 12);
    EXPECT_FLOAT_EQ(particles->gravity, 9.8f);
    EXPECT_EQ(particles->maxParticles, 50);
}

// Interface objects carry a rect transform, authored as their first component.
TEST_F(SceneTemplates, InterfaceObjectsCarryTheirRectNode) {
    auto badge = Write("Templates/badge", R"({"Name": "Badge", "Components": [
        {"Type": "RectNode", "Id": "frame", "Fields": {"AnchorMin": {"x": 0.5, "y": 0.5}, "AnchorMax": {"x": 0.5, "y": 0.5},
                                                            "Pivot": {"x": 0, "y": 1}, "SizeDelta": {"x": 200, "y": 80}}},
        {"Type": "Image", "Fields": {"Sprite": "Icons/coin", "Type": 3, "FillAmount": 0.25, "Color": {"r": 1, "g": 1, "b": 0, "a": 1}}},
        {"Type": "templatetest::Badge", "Fields": {"frame": "frame", "caption": "caption", "_style": 2}}],
      "Children": [{"Name": "Caption", "Id": "caption", "Components": [
        {"Type": "RectNode", "Fields": {"AnchoredPosition": {"x": 10, "y": -5}}},
        {"Type": "TextLabel", "Fields": {"Text": "+ 5", "FontSize": 30, "Alignment": 4}}]}]})");
    SceneObject* copy = badge->Clone();
    // The authored RectNode takes the place of the plain transform and is not added beside it, so
    // the object's transform must itself be one.
    auto* frame = dynamic_cast<engine::RectNode*>(copy->GetTransform());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->AnchorMin(), engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(frame->Pivot(), engine::Vector2(0, 1));
    EXPECT_EQ(frame->SizeDelta(), engine::Vector2(200, 80));
    auto* image = copy->GetComponent<engine::Image>();
    EXPECT_EQ(image->Sprite(), "Icons/coin");
    // Authored as the number 3, which ties the enum's value to the file format in the same way as
    // the shape's kind.
    EXPECT_EQ(image->Type(), engine::ImageMode::Filled);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
    EXPECT_EQ(image->GetColor(), engine::Color(1, 1, 0, 1));
    SceneObject* caption = Child(copy, 0);
    auto* captionFrame = dynamic_cast<engine::RectNode*>(caption->GetTransform());
    ASSERT_NE(captionFrame, nullptr);
    EXPECT_EQ(captionFrame->AnchoredPosition(), engine::Vector2(10, -5));
    auto* label = caption->GetComponent<engine::TextLabel>();
    EXPECT_EQ(label->Text(), "+ 5");
    auto* parts = copy->GetComponent<templatetest::Badge>();
    // The id "frame" belongs to the RectNode component, while "caption" is the id of an object,
    // from which the label is picked.
    EXPECT_EQ(parts->frame.Get(), frame);
    EXPECT_EQ(parts->caption.Get(), label);  // the object's first text label
    EXPECT_EQ(parts->Style(), 2);
}

TEST_F(SceneTemplates, TemplatesMayNameOtherTemplates) {
    // The inner template must be in place before the gun is loaded, since a reference to an asset
    // that does not exist is an error at loading.
    Write("Templates/shot", R"({"Name": "Shot"})");
    auto gun = Write("Templates/gun", R"({"Components": [{"Type": "templatetest::Turret", "Fields": {"spawns": "Templates/shot"}}]})");
    auto* turret = gun->Clone<Turret>();
    ASSERT_NE(turret->spawns, nullptr);
    // The field holds the same template instance that a load by path returns, so it can be cloned
    // directly on the next line.
    EXPECT_EQ(turret->spawns, engine::Assets::Load<SceneTemplate>("Templates/shot"));
    EXPECT_EQ(turret->spawns->Clone()->Name(), "Shot");
}

TEST_F(SceneTemplates, TemplatesThatNameEachOtherInACircleAreRejected) {
    // Written without loading, because Write would load "a" while "b" does not yet exist and so
    // fail for another reason.
    content->WriteAsset("Templates/a", "SceneTemplate",
                        R"({"Components": [{"Type": "templatetest::Turret", "Fields": {"spawns": "Templates/b"}}]})");
    content->WriteAsset("Templates/b", "SceneTemplate",
                        R"({"Components": [{"Type": "templatetest::Turret", "Fields": {"spawns": "Templates/a"}}]})");
    try {
        // Loading "a" needs "b", which needs "a" again; this must end in an error and not in
        // endless recursion.
        engine::Assets::LoadAsset("Templates/a");
        FAIL() << "a circle of templates loaded";
    } catch (const engine::AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("refers back to itself"), std::string::npos) << error.what();
    }
}

// Each bad file is refused as a whole, naming the file and the member at fault.
TEST_F(SceneTemplates, BadTemplatesAreRejectedByFileAndMember) {
    struct Case {
        const char* tree;
        // The path from the file's data to the fault, with indexes from 0:
        // data.Children[1].Components[0] is the first component of the second child.
        const char* member;
        // A fragment that the error must contain, so wording around it may change without breaking
        // the row.
        const char* message;
    };
    // The misspellings "rnage", "Childs", "Enable" and "gg" are deliberate. A faulty row may also
    // hold correct parts, such as the first toggle "a", to show that the path singles out the
    // faulty element.
    const Case cases[] = {
        {R"({"Components": [{"Type": "Nope"}]})", "data.Components[0].Type", "unknown component type 'Nope'"},
        {R"({"Components": [{}]})", "data.Components[0].Type", "missing"},
        {R"({"Components": [{"Type": "templatetest::Turret", "Fields": {"rnage": 2}}]})",
         "data.Components[0].Fields.rnage", "has no such field"},
        {R"({"Components": [{"Type": "templatetest::Turret", "Fields": {"range": "far"}}]})",
         "data.Components[0].Fields.range", "expected number, got string"},
        {R"({"Components": [{"Type": "templatetest::Turret", "Fields": {"levels": [1, "x"]}}]})",
         "data.Components[0].Fields.levels[1]", "expected integer"},
        {R"({"Components": [{"Type": "templatetest::Turret", "Fields": 3}]})", "data.Components[0].Fields",
         "expected object"},
        {R"({"Components": [{"Type": "templatetest::Turret", "Enable": false}]})", "data.Components[0].Enable",
         "unknown member"},
        {R"({"Childs": []})", "data.Childs", "unknown member"},
        {R"({"Children": [{"Name": 3}]})", "data.Children[0].Name", "expected string"},
        {R"({"Children": [7]})", "data.Children[0]", "expected object"},
        {R"({"Layer": 32})", "data.Layer", "between 0 and 31"},
        {R"({"Position": {"x": "left"}})", "data.Position.x", "expected number"},
        // Members inside a field's value are checked as strictly as the fields themselves.
        {R"({"Position": {"x": 1, "q": 2}})", "data.Position.q", "unknown member (the value has x, y and z)"},
        {R"({"Components": [{"Type": "SpriteRenderer", "Fields": {"color": {"r": 1, "gg": 0}}}]})",
         "data.Components[0].Fields.color.gg", "unknown member"},
        {R"({"Components": [{"Type": "ShapeRenderer", "Fields": {"shape": {"kind": 2, "centre": {}}}}]})",
         "data.Components[0].Fields.shape.centre", "unknown member"},
        // Kinds of transform.
        {R"({"Components": [{"Type": "Image"}, {"Type": "RectNode"}]})", "data.Components[1].Type",
         "a kind of transform comes first"},
        {R"({"Components": [{"Type": "RectNode", "Enabled": false}]})", "data.Components[0].Enabled",
         "a transform is always enabled"},
        {R"({"Components": [{"Type": "templatetest::Badge", "Fields": {"frame": "plain"}}], "Children": [{"Id": "plain"}]})",
         "data.Components[0].Fields.frame", "the object 'plain' has no RectNode"},
        // Families of classes.
        {R"({"Components": [{"Type": "templatetest::Pooled"}]})", "data.Components[0].Type", "cannot be built"},
        {R"({"Components": [{"Type": "templatetest::Orphan", "Fields": {"inherited": 1}}]})",
         "data.Components[0].Fields.inherited", "its base class Unlisted is not registered"},
        // References inside the template.
        {R"({"Components": [{"Type": "templatetest::Turret", "Fields": {"muzzle": "nowhere"}}]})",
         "data.Components[0].Fields.muzzle", "no object or component of this template has the id 'nowhere'"},
        {R"({"Components": [{"Type": "templatetest::Turret", "Fields": {"muzzle": 3}}]})",
         "data.Components[0].Fields.muzzle", "expected the id of an object or component"},
        {R"({"Components": [{"Type": "templatetest::Turret", "Id": "t", "Fields": {"art": "t"}}]})",
         "data.Components[0].Fields.art", "'t' is a templatetest::Turret, not a SpriteRenderer"},
        {R"({"Id": "me", "Components": [{"Type": "templatetest::Turret", "Fields": {"art": "me"}}]})",
         "data.Components[0].Fields.art", "the object 'me' has no SpriteRenderer"},
        {R"({"Components": [{"Type": "templatetest::Turret", "Fields": {"toggles": ["a", "gone"]}}], "Children": [{"Id": "a"}]})",
         "data.Components[0].Fields.toggles[1]", "has the id 'gone'"},
        {R"({"Id": "x", "Children": [{"Children": [{"Id": "x"}]}]})", "data.Children[0].Children[0].Id",
         "the id 'x' is already taken by 'data'"},
        // Design assets.
        {R"({"Components": [{"Type": "templatetest::Turret", "Fields": {"stats": "Stats/none"}}]})",
         "data.Components[0].Fields.stats", "there is no asset 'Stats/none'"},
        {R"({"Components": [{"Type": "templatetest::Turret", "Fields": {"stats": "Sprites/Board/cell"}}]})",
         "data.Components[0].Fields.stats", "is a VectorSprite, not a StatsData"},
        {R"({"Components": [{"Type": "templatetest::Turret", "Fields": {"stats": "Stats/broken"}}]})",
         "data.Components[0].Fields.stats", "cannot load the asset 'Stats/broken'"},
        {R"({"Children": [{}, {"Components": [{"Type": "SpriteRenderer", "Fields": {"sprite": "Board/none"}}]}]})",
         "data.Children[1].Components[0].Fields.sprite", "there is no asset 'Sprites/Board/none'"},
    };
    // This file exists but does not parse as a StatsData, which separates "cannot load the asset"
    // from "there is no asset" for Stats/none.
    content->WriteAsset("Stats/broken", "StatsData", R"({"Damage": "lots"})");
    int index = 0;
    for (const Case& bad : cases) {
        // A path of its own for each row keeps a row from meeting a file or an asset left by the
        // one before.
        std::string path = "Templates/bad" + std::to_string(index++);
        content->WriteAsset(path, "SceneTemplate", bad.tree);
        // The error is expected to start with the full path written with forward slashes, hence
        // generic_string.
        std::string file = (content->Root() / (path + ".json")).generic_string();
        try {
            engine::Assets::LoadAsset(path);
            // Records the failure without leaving the test, so the remaining rows still run.
            ADD_FAILURE() << bad.tree << " was accepted";
        } catch (const engine::AssetError& error) {
            std::string message = error.what();
            // With a start position of 0, rfind can match at the very beginning only, so this is a
            // starts-with test. It pins both file and member, not just their presence somewhere in
            // the text.
            EXPECT_EQ(message.rfind(file + ": member '" + bad.member + "': ", 0), 0u) << message;
            EXPECT_NE(message.find(bad.message), std::string::npos) << message;
        }
    }
}

// ---- copies set aside ----

// Every identity of a tree, depth first: each object's, then its components' (transform first).
void CollectIdentities(SceneObject* object, std::vector<std::uint32_t>& ids) {
    // The order matters, because Positions compares two trees entry by entry: the object, its
    // components, then the children's subtrees.
    ids.push_back(object->InstanceId());
    for (const auto& component : object->Components()) ids.push_back(component->InstanceId());
    for (engine::Transform* child : object->GetTransform()->Children()) CollectIdentities(child->GetSceneObject(), ids);
}

// Makes and destroys `count` objects, so that the next identities handed out are theirs in a
// known order (the last destroyed first); returns them in that order.
std::vector<std::uint32_t> FreeIdentities(int count) {
    std::vector<SceneObject*> probes;
    // Makes the whole batch before destroying any of it. Taking turns would hand the same freed
    // identities to one probe after another and leave just one pair free.
    for (int i = 0; i < count; ++i) probes.push_back(SceneObject::Create("Probe"));
    std::vector<std::uint32_t> order;
    for (SceneObject* probe : probes) {
        // An object and its transform: two identities each, freed object first.
        order.push_back(probe->GetTransform()->InstanceId());
        order.push_back(probe->InstanceId());
        // Comes after both identities are read, since the probe must not be touched once it is
        // destroyed.
        engine::DestroyNow(probe);
    }
    // Freed identities are reused last first, so the list is reversed. For 12 probes it holds 24
    // entries, beginning with the last probe's object and then its transform.
    return {order.rbegin(), order.rend()};
}

// Where each identity of the tree (and of the object made after it) stands in the free order.
std::vector<long> Positions(const std::vector<std::uint32_t>& ids, const std::vector<std::uint32_t>& order) {
    std::vector<long> positions;
    for (std::uint32_t id : ids) {
        // Gives the index in the free order, or -1 for an identity that is not in it. With an
        // order of 9, 8, 7, the identity 8 gives 1 and 5 gives -1.
        const auto at = std::find(order.begin(), order.end(), id);
        positions.push_back(at == order.end() ? -1 : at - order.begin());
    }
    return positions;
}

TEST_F(SceneTemplates, ASetAsideCopyIsOutOfPlayUntilPlacedAndThenIsAFreshCopy) {
    auto turretTemplate = Write("Templates/turret", TurretTree);
    SceneObject* holder = SceneObject::Create("Board");
    holder->GetTransform()->SetPosition({10, 0, 0});
    // Counted after the holder is made, so the copy set aside is the one thing that could change
    // the number.
    const std::size_t roots = engine::Scenes::ActiveScene()->RootCount();

    // The returned holder owns the copy until Place hands it to the scene.
    engine::AsideCopy spare = turretTemplate->CloneAside();
    ASSERT_TRUE(spare);
    SceneObject* root = spare.Root();
    auto* turret = root->GetComponent<Turret>();
    // Nothing of it is in play: no search finds it (inactive objects included), nothing woke,
    // the scene's roots are as they were, and its handles already point into itself.
    EXPECT_TRUE(engine::FindAllOf<Turret>(true).empty());
    EXPECT_TRUE(engine::FindAllOf<SpriteRenderer>(true).empty());
    EXPECT_EQ(engine::Scenes::ActiveScene()->RootCount(), roots);
    EXPECT_EQ(root->GetScene(), engine::Scenes::AsideScene());
    EXPECT_FALSE(root->ActiveInHierarchy());
    EXPECT_EQ(turret->awakeCount, 0);
    ExpectPointsInto(root);
    // The scene that keeps copies aside must not become the active one, where new objects would
    // join it.
    EXPECT_FALSE(engine::Scenes::SetActiveScene(engine::Scenes::AsideScene()));

    // Returns the very root that was built aside: placing moves the copy and does not build a
    // second one, so turret stays valid below.
    EXPECT_EQ(spare.Place(holder->GetTransform()), root);
    EXPECT_FALSE(spare);
    EXPECT_EQ(spare.Place(holder->GetTransform()), nullptr) << "a copy is placed once";
    // The search that came up empty before now finds the component, and finds it once.
    EXPECT_EQ(engine::FindAllOf<Turret>(true), std::vector<Turret*>{turret});
    EXPECT_EQ(root->GetScene(), engine::Scenes::ActiveScene());
    EXPECT_EQ(root->GetTransform()->Parent(), holder->GetTransform());
    EXPECT_EQ(root->GetTransform()->Position(), engine::Vector3(11, 0, 2));
    EXPECT_TRUE(root->ActiveInHierarchy());
    EXPECT_FALSE(Child(Child(root, 0), 0)->ActiveSelf()) << "the muzzle is authored inactive";
    // Waking happens at placing, once, and the values recorded at that moment are the authored
    // ones.
    EXPECT_EQ(turret->awakeCount, 1);
    EXPECT_FLOAT_EQ(turret->awakeRange, 3.5f);
    EXPECT_TRUE(turret->awakeSawMuzzle);
    ExpectPointsInto(root);
    // Handles made now, with the identities of play, and the ones made aside name the same objects.
    engine::Ref<SceneObject> muzzle(Child(Child(root, 0), 0));
    // Compares handles and not the objects behind them: one made before placing and one made after
    // must be equal.
    EXPECT_EQ(muzzle, turret->muzzle);
    // A copy of the placed copy points into itself, through the handles made aside too.
    SceneObject* copied = engine::Clone(root);
    ExpectPointsInto(copied);
    EXPECT_NE(copied->GetComponent<Turret>()->muzzle.Get(), turret->muzzle.Get());
}

// The physics orders equal results by identity: a spare built ahead must leave the identities
// that objects in play get as they were, and take on placing those a copy built then would.
TEST_F(SceneTemplates, PlacingACopyHandsOutTheIdentitiesBuildingOneThenWould) {
    auto turretTemplate = Write("Templates/turret", TurretTree);
    // Made before the probes are freed, so that it takes none of the identities being tracked.
    SceneObject* holder = SceneObject::Create("Board");
    // The tree takes 11 identities: four objects, four transforms, the turret and two sprite
    // renderers. The object after it takes two more, and 12 probes free 24.
    constexpr int Probes = 12;  // more identities than the tree and one object after it take

    std::vector<std::uint32_t> order = FreeIdentities(Probes);
    SceneObject* built = turretTemplate->Clone(holder->GetTransform());
    std::vector<std::uint32_t> builtIds;
    CollectIdentities(built, builtIds);
    // The next object's identity shows how many the copy used up, which the copy's own list would
    // not reveal.
    builtIds.push_back(SceneObject::Create("After")->InstanceId());
    const std::vector<long> expected = Positions(builtIds, order);
    // A -1 means a brand-new identity with no place in the order; with such entries, equal lists
    // would not prove equal order.
    ASSERT_EQ(std::count(expected.begin(), expected.end(), -1), 0) << "the probes cover the tree";

    // Frees a new batch while the first copy is still alive. The numbers may differ from the first
    // round, so places in the order are compared and not the identities themselves.
    order = FreeIdentities(Probes);
    const std::size_t asideBefore = engine::detail::ObjectTable::AsideCount();
    engine::AsideCopy spare = turretTemplate->CloneAside();
    // The list has 12 entries, 11 for the tree and one for the object after it, so a spare must
    // account for 11 set-aside identities.
    EXPECT_EQ(engine::detail::ObjectTable::AsideCount(), asideBefore + builtIds.size() - 1);
    SceneObject* placed = spare.Place(holder->GetTransform());
    ASSERT_NE(placed, nullptr);
    std::vector<std::uint32_t> placedIds;
    CollectIdentities(placed, placedIds);
    placedIds.push_back(SceneObject::Create("After")->InstanceId());
    // Equal places mean that building the spare drew nothing from the free order and that placing
    // it drew the same entries as a direct build.
    EXPECT_EQ(Positions(placedIds, order), expected);

    // Destroyed, the copy gives back its set-aside identities too; a spare never placed goes
    // with its holder.
    engine::DestroyNow(placed);
    // Back to the starting count, so a placed copy holds its set-aside identities no longer than
    // it lives.
    EXPECT_EQ(engine::detail::ObjectTable::AsideCount(), asideBefore);
    {
        engine::AsideCopy unused = turretTemplate->CloneAside();
        EXPECT_GT(engine::detail::ObjectTable::AsideCount(), asideBefore);
    }
    // The holder went out of scope without Place, and its copy and identities went with it.
    EXPECT_EQ(engine::detail::ObjectTable::AsideCount(), asideBefore);
}

}  // namespace
