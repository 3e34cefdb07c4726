// The beam fan: its objects, beam order and offsets, and the ray of one beam.
#include "src/towers/Beams/BeamFan.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Lines.h"
#include "engine/render/Particles.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Health/Health.h"

namespace {

// Both rays of TraceBeam use this one mask, so the second can meet whatever the first could.
constexpr std::uint32_t EnemyLayerMask = 64;

// The look of one beam line taken over by another.
void CopyLineSettings(const engine::LineRenderer& source, engine::LineRenderer& destination) {
    // Whether the line is enabled and its points are left out on purpose of the copy: Build sets
    // those itself from the line that held the same index before.
    destination.useWorldSpace = source.useWorldSpace;
    destination.loop = source.loop;
    destination.width = source.width;
    destination.endWidth = source.endWidth;
    destination.startColor = source.startColor;
    destination.endColor = source.endColor;
    destination.colorGradient = source.colorGradient;
    destination.SetSortingOrder(source.SortingOrder());
    destination.SetParameters(source.Parameters());
}

// Gives null both for an index out of range and for an empty slot, so the accessors built on it
// can be called with any index and their callers test only the pointer.
template <class T>
T* Get(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].Get() : nullptr;
}

// n copies of a model effect, active, stopped and cleared (none without a model).
void RebuildCopies(std::vector<engine::Ref<engine::ParticleSystem>>& copies, int n, engine::ParticleSystem* model,
                   engine::Transform* parent) {
    // The size alone decides. Slots left empty for want of a model also count as built, so a later
    // call with the same n returns here.
    if (static_cast<int>(copies.size()) == n) return;
    for (auto& copy : copies) {
        if (engine::ParticleSystem* effect = copy.Get()) engine::DestroyNow(effect->GetSceneObject());
    }
    copies.assign(static_cast<std::size_t>(n), engine::Ref<engine::ParticleSystem>());
    if (!model) return;
    for (auto& copy : copies) {
        engine::ParticleSystem* made = engine::Clone(model, parent, true);
        // The model may already be switched off by HideModelsAndStopEffects, and a clone of it
        // would then stay invisible. Clearing the effect lets the first Draw find it not playing,
        // start it and report the start.
        made->GetSceneObject()->SetActive(true);
        made->StopAndClear();
        copy = made;
    }
}

}  // namespace

// Starts at the middle index a = n / 2 and steps outward in pairs, left before right. For n = 5, a
// is 2 and the order is 2, 1, 3, 0, 4. Even counts also place 0 early and reverse the list at the
// end: n = 4 collects 2, 0, 1, 3 and returns 3, 1, 0, 2.
void BeamFan::ShotOrder(int n, std::vector<int>& order) {
    order.clear();
    if (n <= 0) return;
    const int a = n / 2;
    order.push_back(a);
    auto around = [&](int rounds) {
        for (int j = 0; j < rounds; ++j) {
            if (a - 1 - j >= 0) order.push_back(a - 1 - j);
            if (a + 1 + j < n) order.push_back(a + 1 + j);
        }
    };
    if (n % 2 == 1) {
        if (n > 1) around(n < 4 ? 1 : a);
        return;
    }
    order.push_back(0);
    // One round fewer than a, because index 0 is already in the list and round a would add it
    // again. For n = 6, a is 3 and two rounds add 2, 4, 1, 5 after 3 and 0.
    if (n > 3) around(a < 3 ? 1 : a - 1);
    std::reverse(order.begin(), order.end());
}

// Beams alternate left and right of the centre, the negative side first. Three beams get 0, -1, 1;
// four get -0.5, 0.5, -1.5, 1.5, so an even fan has no beam in the middle and neighbours still lie
// one spacing apart.
float BeamFan::Offset(int i, int n) {
    if (n % 2 == 1) {
        if (i == 0) return 0.0f;
        const auto step = static_cast<float>((i + 1) / 2);
        return i % 2 == 1 ? -step : step;
    }
    const float step = static_cast<float>(i / 2) + 0.5f;
    return i % 2 == 0 ? -step : step;
}

// Without a barrel the axis is zero, which makes every sideways shift zero and lays the beams on
// top of each other.
engine::Vector3 BeamFan::SideAxis(const engine::Transform* barrel) {
    if (!barrel) return engine::Vector3(0.0f);
    return engine::Normalized(glm::cross(barrel->Up(), engine::Vector3Up));
}

// The registry is asked first because it can know an enemy by an object that does not carry the
// Health component itself. The component look-up then serves bodies the registry does not list for
// that side.
Health* BeamFan::HealthOf(const engine::SceneObject* object, bool ai) {
    if (!object) return nullptr;
    if (auto* health = dynamic_cast<Health*>(EnemiesManager::GetHealthBySceneObject(object, ai))) return health;
    return object->GetComponent<Health>();
}

// Casts one ray at the target and, if something with health is in front, a second one at that
// blocker. Without a target the result is empty, with its end at the world origin, so callers
// should pass a real one.
BeamFan::Trace BeamFan::TraceBeam(const engine::Vector3& origin, Health* target, bool ai) {
    Trace trace;
    trace.target = target;
    if (!target) return trace;
    const engine::Vector3 targetPosition = target->GetTransform()->Position();
    engine::Vector3 direction = engine::Normalized(targetPosition - origin);
    engine::RayHit hit;
    // With no hit the beam still reaches the target's position, and lastHit stays null to tell the
    // caller to use trace.target instead.
    if (!engine::PhysicsWorld::CastRay(engine::Ray(origin, direction), hit, EnemyLayerMask)) {
        trace.end = targetPosition;
        return trace;
    }
    // The end is pushed along the ray into the body: a hit 4 units away gives a beam 4.3 units
    // long.
    trace.end = hit.point + direction * EndPastHit;
    trace.lastHit = hit.Object();
    if (trace.lastHit == target->GetSceneObject()) return trace;
    // Something stands in the way: a blocker with health takes the beam, one without ends it.
    Health* blocker = HealthOf(trace.lastHit, ai);
    // The target is left as it was although the beam ends at the obstacle, so lastHit is what
    // tells a caller that the target was not reached.
    if (!blocker) return trace;
    const engine::Vector3 blockerPosition = blocker->GetTransform()->Position();
    // The beam is aimed anew at the blocker's own position, since the first ray may only have
    // grazed it on the way to the target. This ray can meet yet another object, in which case
    // lastHit and target name different bodies.
    direction = engine::Normalized(blockerPosition - origin);
    if (engine::PhysicsWorld::CastRay(engine::Ray(origin, direction), hit, EnemyLayerMask)) {
        trace.end = hit.point + direction * EndPastHit;
        trace.lastHit = hit.Object();
    } else {
        // lastHit keeps the object of the first ray here, which still leads to the blocker's
        // health.
        trace.end = blockerPosition;
    }
    trace.target = blocker;
    return trace;
}

// Lines are remade only when their count changes; with an equal count they are left alone, even if
// the model line now looks different. The effect copies check their own counts separately.
void BeamFan::Build(int n, const Models& models, const char* lineName) {
    n = std::max(n, 0);
    if (static_cast<int>(_lines.size()) != n) {
        struct Kept {
            bool shown;
            std::vector<engine::Vector3> points;
        };
        std::vector<Kept> kept;
        for (auto& line : _lines) {
            const engine::LineRenderer* old = line.Get();
            kept.push_back(old ? Kept{old->Enabled(), old->positions} : Kept{false, {}});
        }
        for (auto& object : _lineObjects) {
            if (engine::SceneObject* made = object.Get()) engine::DestroyNow(made);
        }
        _lineObjects.clear();
        _lines.clear();
        for (int i = 0; i < n; ++i) {
            std::string name(lineName);
            // Only the first "{0}" is replaced: "Ray{0}" becomes "Ray2" for index 2. A name
            // without it is used unchanged for each line.
            const std::size_t slot = name.find("{0}");
            if (slot != std::string::npos) name.replace(slot, 3, std::to_string(i));
            engine::SceneObject* object = engine::SceneObject::Create(name);
            if (models.lineParent) object->GetTransform()->SetParent(models.lineParent, true);
            auto* line = object->AddComponent<engine::LineRenderer>();
            if (models.line) CopyLineSettings(*models.line, *line);
            // Draw writes points 0 and 1, so a line needs exactly two; saved points of another
            // size are not taken over.
            line->SetPositionCount(2);
            if (i < static_cast<int>(kept.size()) && kept[static_cast<std::size_t>(i)].points.size() == 2) {
                line->positions = kept[static_cast<std::size_t>(i)].points;
            }
            line->SetEnabled(i < static_cast<int>(kept.size()) && kept[static_cast<std::size_t>(i)].shown);
            _lineObjects.emplace_back(object);
            _lines.emplace_back(line);
        }
        // CandidateOf reads this order by beam index, so it must be rebuilt together with the
        // lines.
        ShotOrder(n, _order);
    }
    RebuildCopies(_muzzles, n, models.muzzle, models.muzzleParent);
    RebuildCopies(_hits, n, models.hit, models.hitParent);
    _actualTargets.resize(static_cast<std::size_t>(n));
}

// Clearing the line list brings Count to 0, so a later Build with a positive count makes new
// lines.
void BeamFan::DestroyAll() {
    for (auto& object : _lineObjects) {
        if (engine::SceneObject* made = object.Get()) engine::Destroy(made);
    }
    for (auto* copies : {&_muzzles, &_hits}) {
        for (auto& copy : *copies) {
            if (engine::ParticleSystem* effect = copy.Get()) engine::Destroy(effect->GetSceneObject());
        }
        copies->clear();
    }
    _lineObjects.clear();
    _lines.clear();
    _actualTargets.clear();
}

// Maps the beam's place in the order, counted from the end, to a candidate and clamps it to the
// list. With 5 beams and 5 candidates the beams take 2, 3, 1, 4, 0; with 2 candidates they take 1,
// 1, 1, 1, 0. A count of 0 still gives index 0, so the caller must rule out an empty list.
int BeamFan::CandidateOf(int i, int count) const {
    const int n = Count();
    if (i < 0 || i >= static_cast<int>(_order.size())) return 0;
    return std::max(0, std::min(n - 1 - _order[static_cast<std::size_t>(i)], count - 1));
}

engine::LineRenderer* BeamFan::Line(int i) const { return Get(_lines, i); }
engine::ParticleSystem* BeamFan::Muzzle(int i) const { return Get(_muzzles, i); }
engine::ParticleSystem* BeamFan::HitGlow(int i) const { return Get(_hits, i); }

void BeamFan::HideModelsAndStopEffects(bool& modelsHidden, const Models& models) {
    // The flag belongs to the caller and keeps the models from being hidden again on later
    // refreshes, while the copies are stopped on each one.
    if (!modelsHidden) {
        modelsHidden = true;
        if (models.line) models.line->SetEnabled(false);
        for (engine::ParticleSystem* model : {models.muzzle, models.hit}) {
            if (model) model->GetSceneObject()->SetActive(false);
        }
    }
    for (int i = 0; i < Count(); ++i) {
        for (engine::ParticleSystem* copy : {Muzzle(i), HitGlow(i)}) {
            if (copy) copy->StopAndClear();
        }
    }
}
Health* BeamFan::ActualTarget(int i) const { return Get(_actualTargets, i); }

void BeamFan::SetActualTarget(int i, Health* target) {
    if (i >= 0 && i < static_cast<int>(_actualTargets.size())) _actualTargets[static_cast<std::size_t>(i)] = target;
}

// Called again for a beam that is already shown, it only moves it. The return value comes from the
// effects alone, so a fan without muzzle and hit copies never reports a start.
bool BeamFan::Draw(int i, const engine::Vector3& origin, const engine::Vector3& end, const engine::Vector3& shift,
                   bool moveGeometry) {
    engine::ParticleSystem* muzzle = Muzzle(i);
    engine::ParticleSystem* glow = HitGlow(i);
    if (moveGeometry) {
        if (muzzle) muzzle->GetTransform()->SetPosition(origin + shift);
        if (glow) glow->GetTransform()->SetPosition(end + shift);
        if (engine::LineRenderer* line = Line(i)) {
            // Only the start of the line is lifted; the muzzle effect stays at the unlifted origin
            // and the far end is not raised.
            line->SetPosition(0, origin + shift + engine::Vector3Up * LineLift);
            line->SetPosition(1, end + shift);
        }
    }
    if (engine::LineRenderer* line = Line(i)) line->SetEnabled(true);
    bool started = false;
    for (engine::ParticleSystem* effect : {muzzle, glow}) {
        if (effect && !effect->IsPlaying()) {
            effect->Play();
            started = true;
        }
    }
    return started;
}

bool BeamFan::TurnOff(int i) {
    if (engine::LineRenderer* line = Line(i)) line->SetEnabled(false);
    bool stopped = false;
    for (engine::ParticleSystem* effect : {Muzzle(i), HitGlow(i)}) {
        if (effect && effect->IsPlaying()) {
            effect->StopAndClear();
            stopped = true;
        }
    }
    // The target goes too, so a hidden beam can neither deal ticks nor count as holding a target.
    SetActualTarget(i, nullptr);
    return stopped;
}

bool BeamFan::TurnOffAll() {
    bool stopped = false;
    // TurnOff stands left of the || so that it runs for every beam; the other way round, the loop
    // would stop hiding beams after the first one that was playing.
    for (int i = 0; i < Count(); ++i) stopped = TurnOff(i) || stopped;
    return stopped;
}
