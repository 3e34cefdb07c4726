// The measurer in use.
#include "engine/ui/TextMeasurer.h"

namespace engine {
namespace {

struct MeasurerState {
    std::shared_ptr<const ITextMeasurer> current = std::make_shared<FixedTextMeasurer>();
    std::uint64_t revision = 1;
};

MeasurerState& State() {
    static MeasurerState state;
    return state;
}

}  // namespace

// The reference lasts only as long as something still owns the measurer; Set drops the shared
// pointer held here.
const ITextMeasurer& TextMeasurer::Current() { return *State().current; }

void TextMeasurer::Set(std::shared_ptr<const ITextMeasurer> measurer) {
    auto& state = State();
    // A null argument becomes a fresh fixed metric, so Current() always has something to
    // dereference.
    state.current = measurer ? std::move(measurer) : std::make_shared<FixedTextMeasurer>();
    ++state.revision;
}

std::uint64_t TextMeasurer::Revision() { return State().revision; }

}  // namespace engine
