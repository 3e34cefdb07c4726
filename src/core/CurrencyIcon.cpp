// CurrencyIcon: the icon set-up when enabled.
#include "src/core/CurrencyIcon.h"

#include "engine/core/SceneObject.h"
#include "src/core/CurrencyManager.h"

// Takes the authored image or the object's own, then sets the sprite; an unknown currency leaves
// it unchanged.
void CurrencyIcon::OnEnable() {
    if (!_image) _image = GetComponent<engine::Image>();
    if (!_image) return;
    if (auto currency = CurrencyManager::GetCurrency(_currencyId)) _image->SetSprite(currency->GetIcon());
}
