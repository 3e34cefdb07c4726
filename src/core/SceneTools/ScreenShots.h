// ScreenShots: a camera's view rendered off screen into an image, and written as a PNG file
// under the persistent data folder. The front end's camera capturer does the drawing; without
// one (headless) a capture is an error.
#pragma once

#include <filesystem>
#include <string>

#include "engine/render/CameraCapture.h"

namespace engine {
class Camera;
}

class ScreenShots {
public:
    // The view at that size in 32-bit colour with alpha; std::runtime_error when nothing can
    // draw it, std::invalid_argument for a size below one pixel.
    static engine::CameraImage Capture(const engine::Camera& camera, int width, int height);
    // The same at the screen's size.
    static engine::CameraImage Capture(const engine::Camera& camera);
    // Captures and writes the image as PNG to persistent data / path / fileName (the caller
    // gives the extension), making the folder when missing; returns the image. path must stay
    // inside the data folder and fileName be a plain name (std::invalid_argument otherwise);
    // file errors are thrown to the caller.
    static engine::CameraImage TakeScreenShot(const engine::Camera& camera, int width, int height,
                                              const std::string& path, const std::string& fileName);
    // The file TakeScreenShot writes to for that folder and name.
    static std::filesystem::path ScreenShotFile(const std::string& path, const std::string& fileName);
};
