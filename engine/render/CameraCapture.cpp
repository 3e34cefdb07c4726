// The installed camera capturer.
#include "engine/render/CameraCapture.h"

namespace engine {
namespace {

// Keeps one process-wide capturer in a function-local static, empty until Set fills it.
std::shared_ptr<ICameraCapture>& Installed() {
    static std::shared_ptr<ICameraCapture> capture;
    return capture;
}

}  // namespace

std::shared_ptr<ICameraCapture> CameraCapture::Set(std::shared_ptr<ICameraCapture> capture) {
    auto previous = std::move(Installed());
    Installed() = std::move(capture);
    return previous;
}

// The raw pointer shares no ownership and is null while nothing is installed.
ICameraCapture* CameraCapture::Current() { return Installed().get(); }

}  // namespace engine
