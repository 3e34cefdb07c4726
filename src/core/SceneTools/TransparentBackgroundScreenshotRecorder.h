// TransparentBackgroundScreenshotRecorder: a capture tool that writes one PNG with a
// transparent background per child of its scene object. Each child is shown alone and drawn
// twice, over white and over black; where the two differ the picture is see-through, which
// gives each pixel its alpha (1 - (white - black)) and its colour (black / alpha).
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraCapture.h"

class TransparentBackgroundScreenshotRecorder : public engine::Component {
public:
    static constexpr const char* WhiteCameraName = "White Background Camera";
    static constexpr const char* BlackCameraName = "Black Background Camera";
    static constexpr const char* CompletedMessage = "Completed!";
    static constexpr const char* RenderedMessage = "Rendered frame ";

    // The folder under the persistent data folder (made when missing).
    std::string folderBaseName = "Screenshots";

    // The file of child index under the folder: "{folder}/{prefix}{index:D4} shot.png".
    std::filesystem::path ShotFile(int index) const;
    // Output from the two captures of one child: alpha from the red channels' difference,
    // colour as black / alpha (all zero where alpha is 0).
    static void Compose(const engine::CameraImage& black, const engine::CameraImage& white, engine::CameraImage& output);

    const std::string& Prefix() const { return prefix; }
    bool Done() const { return done; }

    void OnWake() override;
    void AfterUpdate() override;

private:
    engine::Routine _Record();
    bool _Shoot(engine::Camera& camera, engine::CameraImage& image);

    std::filesystem::path folderName;
    engine::Ref<engine::SceneObject> whiteCameraObject;
    engine::Ref<engine::SceneObject> blackCameraObject;
    engine::Ref<engine::Camera> whiteCamera;
    engine::Ref<engine::Camera> blackCamera;
    engine::Ref<engine::Camera> mainCamera;
    float timeScale = 1.0f;
    int screenWidth = 0;
    int screenHeight = 0;
    engine::CameraImage textureBlack;
    engine::CameraImage textureWhite;
    engine::CameraImage textureTransparentBackground;
    std::string prefix;
    int childCount = 0;
    int childCounter = 0;
    bool _isWorking = false;
    bool done = false;
    bool _reported = false;
};
