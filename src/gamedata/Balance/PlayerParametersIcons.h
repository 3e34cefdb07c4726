// ModifierIcon and PrimaryAttributeIcon: scene components that show the icon of one modifier
// or primary attribute of the player parameters on an image when they become active.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

class ModifierIcon : public engine::Component {
public:
    // Without an image the one on the same object is taken.
    explicit ModifierIcon(std::string modifierId = "", engine::Image* image = nullptr)
        : _image(image), _modifierId(std::move(modifierId)) {}
    ModifierIcon(const ModifierIcon&) = default;

    // Shows the icon of the entry with the id (the last one when several match); leaves the
    // image as it is without the asset or an entry.
    void OnEnable() override;

private:
    engine::Ref<engine::Image> _image;
    std::string _modifierId;
};

class PrimaryAttributeIcon : public engine::Component {
public:
    explicit PrimaryAttributeIcon(std::string primaryAttributeId = "", engine::Image* image = nullptr)
        : _image(image), _primaryAttributeId(std::move(primaryAttributeId)) {}
    PrimaryAttributeIcon(const PrimaryAttributeIcon&) = default;

    void OnEnable() override;

private:
    engine::Ref<engine::Image> _image;
    std::string _primaryAttributeId;
};
