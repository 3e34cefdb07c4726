// DamageNumberDisplay: the presenter of the damage numbers through the text pool.
#include "src/match/Effects/DamageNumberDisplay.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/RectNode.h"
#include "src/core/TextHelpers.h"
#include "src/match/Effects/CurrencyEffects.h"
#include "src/match/Effects/PopupEffect.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/match/Status/StatusEffectsDataAsset.h"

namespace {
// Routes each damage number from Health to one enabled display, which shows it as a pooled text.
// OnEnable stores the component in _installed and registers the static Present, which forwards to
// _Show on whichever display is installed. The display enabled last takes over from an earlier
// one.
constexpr int ShortNumberThreshold = 1000;
constexpr int ShortNumberDecimals = 1;
}  // namespace

std::string DamageNumberDisplay::NumberText(float amount) {
    // 0.2 shows as 1 and 12.0 stays 12; infinity and NaN show as 0.
    const double rounded = std::isfinite(amount) ? std::ceil(static_cast<double>(amount)) : 0.0;
    // Converting a double that does not fit the integer type is undefined, so huge amounts are
    // first capped just below the 64-bit limit.
    const long whole = rounded > 9.0e18 ? static_cast<long>(9.0e18) : static_cast<long>(rounded);
    return TextHelpers::CustomNumberToText(engine::BigInteger(whole), ShortNumberThreshold, ShortNumberDecimals);
}

void DamageNumberDisplay::Present(const Health::DamageNumber& number) {
    if (DamageNumberDisplay* display = _installed.Get()) display->_Show(number);
}

void DamageNumberDisplay::OnEnable() {
    _installed = this;
    Health::SetDamageNumberPresenter(&DamageNumberDisplay::Present);
}

void DamageNumberDisplay::OnDisable() {
    // A display that another has since replaced must not remove its successor's registration.
    if (_installed.Get() != this) return;
    _installed = nullptr;
    Health::SetDamageNumberPresenter(nullptr);
}

void DamageNumberDisplay::_Show(const Health::DamageNumber& number) {
    TextEffectPool* texts = PoolsManager::TextEffectPool();
    engine::RectNode* parent = _effectsParent.Get();
    if (!texts || !parent || !number.style) return;
    const engine::Vector3 screen = CurrencyEffects::ScreenPointOf(number.position);
    engine::Vector2 local{screen.x, screen.y};
    parent->ScreenPointToLocalPoint({screen.x, screen.y}, nullptr, local);
    PopupEffect* effect = texts->Get(parent, local, NumberText(number.amount), number.style->Color);
    if (!effect) return;
    // Set after Get, which handles parent, position, text and colour but not scale.
    const float scale = number.style->Scale;
    effect->GetTransform()->SetLocalScale({scale, scale, scale});
}

ENGINE_TEMPLATE_FIELDS(DamageNumberDisplay, fields) {
    fields.Add("_effectsParent", &DamageNumberDisplay::_effectsParent);
}
