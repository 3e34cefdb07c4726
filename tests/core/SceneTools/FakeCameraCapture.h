// A stand-in camera capturer for the capture tools' tests: it "draws" each active object that
// carries a FakePicture as a see-through colour over the camera's background, and keeps the
// files it is asked to write (creating them, so that the tools see them exist).
#pragma once

#include <cmath>
#include <fstream>
#include <map>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraCapture.h"

namespace scenetoolstest {

struct FakePicture : engine::Component {
    engine::Color color = engine::Color::White;  // its alpha is how opaque it is
};

class FakeCameraCapture : public engine::ICameraCapture {
public:
    bool canRender = true;
    bool canWrite = true;
    int renders = 0;
    std::map<std::filesystem::path, engine::CameraImage> written;

    bool Render(const engine::Camera& camera, int width, int height, engine::CameraImage& image) override {
        if (!canRender) return false;
        ++renders;
        engine::Color pixel = camera.BackgroundColor();
        for (FakePicture* picture : engine::FindAllOf<FakePicture>()) {
            const engine::Color& c = picture->color;
            pixel = {pixel.r * (1 - c.a) + c.r * c.a, pixel.g * (1 - c.a) + c.g * c.a, pixel.b * (1 - c.a) + c.b * c.a, 1};
        }
        image = engine::CameraImage(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                std::uint8_t* p = image.At(x, y);
                p[0] = Channel(pixel.r);
                p[1] = Channel(pixel.g);
                p[2] = Channel(pixel.b);
                p[3] = 255;
            }
        }
        return true;
    }

    bool WritePng(const std::filesystem::path& file, const engine::CameraImage& image) override {
        if (!canWrite) return false;
        std::ofstream(file) << "png";
        written[file] = image;
        return true;
    }

private:
    static std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::lround(v * 255.0f)); }
};

// Installs the fake for the scope.
class FakeCaptureScope {
public:
    FakeCaptureScope() : capture(std::make_shared<FakeCameraCapture>()) { _previous = engine::CameraCapture::Set(capture); }
    ~FakeCaptureScope() { engine::CameraCapture::Set(_previous); }
    FakeCaptureScope(const FakeCaptureScope&) = delete;
    FakeCaptureScope& operator=(const FakeCaptureScope&) = delete;

    std::shared_ptr<FakeCameraCapture> capture;

private:
    std::shared_ptr<engine::ICameraCapture> _previous;
};

}  // namespace scenetoolstest
