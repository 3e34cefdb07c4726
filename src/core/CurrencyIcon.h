// CurrencyIcon: a scene component that shows a currency's icon on an image when enabled.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

class CurrencyIcon : public engine::Component {
public:
    // The id and image are authored; without an image the one on the same object is taken.
    explicit CurrencyIcon(std::string currencyId = "", engine::Image* image = nullptr)
        : _currencyId(std::move(currencyId)), _image(image) {}
    CurrencyIcon(const CurrencyIcon&) = default;

    const std::string& CurrencyId() const { return _currencyId; }

    // Shows the icon when the currency exists; does nothing without an image.
    void OnEnable() override;

private:
    std::string _currencyId;
    engine::Ref<engine::Image> _image;
};
