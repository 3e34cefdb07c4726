// SerializedPool: a pool whose template is set in the scene, either a template of design data
// or a live object of the scene; every typed pool but the enemy pools is one.
#pragma once

#include <memory>
#include <utility>

#include "src/match/Pooling/ObjectPool.h"

class SerializedPool : public ObjectPool {
public:
    void SetTemplate(PoolTemplate source) {
        _template = std::move(source.asset);
        _templateObject = source.object;
    }

protected:
    PoolTemplate GetTemplate() const override;

private:
    friend struct engine::TemplateFieldsOf<SerializedPool>;

    // The design-data template; when it is unset, the scene object to copy.
    std::shared_ptr<engine::SceneTemplate> _template;
    engine::Ref<PoolObject> _templateObject;
};
