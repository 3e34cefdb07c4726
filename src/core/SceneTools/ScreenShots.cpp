// Camera captures to images and PNG files.
#include "src/core/SceneTools/ScreenShots.h"

#include <stdexcept>

#include "engine/core/App.h"
#include "engine/ui/Screen.h"

// Renders a camera into an image through the engine's current capture backend and can store it as
// a PNG below the data folder. Failures are thrown: std::invalid_argument for bad sizes or names,
// std::runtime_error when rendering or writing fails.
engine::CameraImage ScreenShots::Capture(const engine::Camera& camera, int width, int height) {
    if (width < 1 || height < 1) throw std::invalid_argument("ScreenShots: a capture needs at least one pixel");
    engine::ICameraCapture* capture = engine::CameraCapture::Current();
    if (!capture) throw std::runtime_error("ScreenShots: nothing can render a camera here (no display)");
    engine::CameraImage image;
    if (!capture->Render(camera, width, height, image)) {
        throw std::runtime_error("ScreenShots: the camera could not be rendered at " + std::to_string(width) + " x " +
                                 std::to_string(height));
    }
    return image;
}

engine::CameraImage ScreenShots::Capture(const engine::Camera& camera) {
    return Capture(camera, engine::Screen::Width(), engine::Screen::Height());
}

std::filesystem::path ScreenShots::ScreenShotFile(const std::string& path, const std::string& fileName) {
    // Normalised first so that climbing parts collect at the front: "a/../../b" becomes "../b",
    // which the test of the first part rejects. An empty path means the data folder itself.
    const std::filesystem::path folder = std::filesystem::path(path).lexically_normal();
    // A folder that climbs out of the data folder, or a name that is really a path, would
    // write anywhere on the device.
    if (folder.is_absolute() || folder.has_root_name() || (!folder.empty() && *folder.begin() == "..")) {
        throw std::invalid_argument("ScreenShots: the folder \"" + path + "\" is not inside the data folder");
    }
    const std::filesystem::path name(fileName);
    if (fileName.empty() || name.has_parent_path() || name.is_absolute() || fileName == "." || fileName == "..") {
        throw std::invalid_argument("ScreenShots: \"" + fileName + "\" is not a file name");
    }
    return engine::App::DataFolder() / folder / name;
}

engine::CameraImage ScreenShots::TakeScreenShot(const engine::Camera& camera, int width, int height,
                                                const std::string& path, const std::string& fileName) {
    // Resolved before anything else, so a bad folder or name throws before a directory is made or
    // a frame rendered.
    const std::filesystem::path file = ScreenShotFile(path, fileName);
    std::filesystem::create_directories(file.parent_path());
    engine::CameraImage image = Capture(camera, width, height);
    // Relies on Capture having run first: it throws when there is no current backend, so the
    // pointer is not tested again here.
    if (!engine::CameraCapture::Current()->WritePng(file, image)) {
        throw std::runtime_error("ScreenShots: cannot write " + file.string());
    }
    return image;
}
