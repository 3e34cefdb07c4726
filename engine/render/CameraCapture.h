// CameraCapture: rendering one camera's view off screen into an image, and writing images as
// PNG files, for capture tools. The front end that can draw installs the capturer (the SDL
// front end does at start); headless there is none and captures fail.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

class Camera;

struct CameraImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // rows top to bottom, 4 bytes a pixel (red, green, blue, alpha)

    CameraImage() = default;
    CameraImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}
    std::uint8_t* At(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

class ICameraCapture {
public:
    virtual ~ICameraCapture() = default;
    // Draws one frame of what the camera sees (its background, then the world) into an image
    // of that size, leaving the screen's own output as it was; false when it cannot.
    virtual bool Render(const Camera& camera, int width, int height, CameraImage& image) = 0;
    // False with nothing written when the file cannot be made.
    virtual bool WritePng(const std::filesystem::path& file, const CameraImage& image) = 0;
};

class CameraCapture {
public:
    // Returns the capturer it replaced; none removes it.
    static std::shared_ptr<ICameraCapture> Set(std::shared_ptr<ICameraCapture> capture);
    static ICameraCapture* Current();
};

}  // namespace engine
