// TutorialManager: the tutorial overlay, which sets up one step at a time (cover, pointer and
// hint graphics) and reports once the step has settled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/services/Tutorials/CoverImage.h"
#include "src/services/Tutorials/Indicator.h"
#include "src/services/Tutorials/IndicatorGraphics.h"
#include "src/services/Tutorials/Instructions.h"

namespace engine {
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

namespace Tutorials {

class TutorialManager : public engine::Component {
public:
    void RunInstructions(Instructions instructions);
    // fade is the cover's instant flag: true takes the cover away at once, false fades it
    // out. The pointer stays where it is.
    void TurnOff(bool fade);
    // A step being set up, a gliding pointer, the cover on or the graphics shown.
    bool IsRunning() const;

    CoverImage* GetCoverImage() const { return _coverImage.Get(); }
    Indicator* GetIndicator() const { return _indicator.Get(); }
    IndicatorGraphics* GetIndicatorGraphics() const { return _indicatorGraphics.Get(); }

    // Authoring: the three parts.
    void SetParts(CoverImage* coverImage, Indicator* indicator, IndicatorGraphics* indicatorGraphics) {
        _coverImage = coverImage;
        _indicator = indicator;
        _indicatorGraphics = indicatorGraphics;
    }

    void Update() override;

private:
    friend struct engine::TemplateFieldsOf<TutorialManager>;

    engine::Ref<CoverImage> _coverImage;
    engine::Ref<Indicator> _indicator;
    engine::Ref<IndicatorGraphics> _indicatorGraphics;
    bool _isRunning = false;
    Instructions _currentInstructions;
};

}  // namespace Tutorials
