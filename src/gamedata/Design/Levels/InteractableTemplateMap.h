// InteractableTemplateMap: the design asset that gives the template of each cell-object type
// name (the type authored on a board cell), with an alternative template used while the A/B
// test GameplayEffects is on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/Json.h"
#include "engine/templates/SceneTemplate.h"

class InteractableTemplateMap : public engine::Asset {
public:
    struct InteractableTemplate {
        std::string Type;        // the cell type name
        std::string Template;    // scene template path
        std::string TemplateAB;  // may be empty

        ENGINE_JSON_RECORD(InteractableTemplate, Type, Template, TemplateAB)
    };

    std::vector<InteractableTemplate> Data;

    // The built-in asset named after the class; none while it cannot be loaded.
    static std::shared_ptr<InteractableTemplateMap> GetFile();

    // The template of the first entry of that type: TemplateAB while GameplayEffects is on and
    // it is set, else Template; none when no entry matches or the path names no template.
    std::shared_ptr<engine::SceneTemplate> GetInteractable(const std::string& interactableType) const;

    ENGINE_JSON_RECORD(InteractableTemplateMap, Data)
};

