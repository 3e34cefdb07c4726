// ParticleCallbackProxy: relays the end of the particle effect on its object as an authored
// event, so that a template can connect it to another object's operation (a bomb's explosion
// effect to the bomb's hand-back to its pool).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

namespace engine {
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class ParticleCallbackProxy : public engine::Component {
public:
    static constexpr const char* OnStopEvent = "_onStop";

    ParticleCallbackProxy() = default;
    ParticleCallbackProxy(const ParticleCallbackProxy&) = default;

    engine::EventList<>& OnStop() { return _onStop; }
    void OnParticlesStopped() override { _onStop.Raise(); }

private:
    friend struct engine::TemplateFieldsOf<ParticleCallbackProxy>;
    engine::EventList<> _onStop{OnStopEvent};
};
