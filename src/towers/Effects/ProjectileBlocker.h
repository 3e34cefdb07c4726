// ProjectileBlocker: a solid scene object that swallows the projectiles of chosen sources: a
// projectile whose source id contains one of the listed fragments goes back to its pool when
// it touches the blocker.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

class ProjectileBlocker : public engine::Component, public engine::ContactReceiver {
public:
    ProjectileBlocker() = default;
    ProjectileBlocker(const ProjectileBlocker&) = default;

    void SetBlockedProjectiles(std::vector<std::string> fragments) { _blockedProjectiles = std::move(fragments); }
    const std::vector<std::string>& GetBlockedProjectiles() const { return _blockedProjectiles; }

    void OnContactEnter(engine::Collider& other) override;

private:
    friend struct engine::TemplateFieldsOf<ProjectileBlocker>;
    // Case-sensitive fragments; an empty one blocks every projectile that has a source id.
    std::vector<std::string> _blockedProjectiles;
};
