// DamageNumberDisplay: shows the floating damage numbers of the player's side. While enabled
// it is the health's damage-number presenter: each number rises from where the hit shows, in
// its style's colour and size, through the text pool.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/match/Health/Health.h"

namespace engine {
class RectNode;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class DamageNumberDisplay : public engine::Component {
public:
    // The number as shown: rounded up (a hit never reads 0), short from 1000 on ("1.2K").
    static std::string NumberText(float amount);
    // The installed presenter.
    static void Present(const Health::DamageNumber& number);

    void OnEnable() override;
    void OnDisable() override;

    // ---- Scene-set values ----
    engine::Ref<engine::RectNode> _effectsParent;  // full-screen element the numbers rise in

private:
    friend struct engine::TemplateFieldsOf<DamageNumberDisplay>;

    void _Show(const Health::DamageNumber& number);

    static inline engine::Ref<DamageNumberDisplay> _installed;
};
