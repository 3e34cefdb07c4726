// TutorialSource and its board markers: scene objects on the board a lesson points at (where the
// first and second towers go, the cell a tower is moved to, where the first skill is cast).
#pragma once

#include "engine/core/Component.h"

class TutorialSource : public engine::Component {
protected:
    TutorialSource() = default;
};

class FirstTowerTutorialSource : public TutorialSource {};
class SecondTowerTutorialSource : public TutorialSource {};
class ThirdTowerTutorialSource : public TutorialSource {};
class FirstSkillTutorialSource : public TutorialSource {};
