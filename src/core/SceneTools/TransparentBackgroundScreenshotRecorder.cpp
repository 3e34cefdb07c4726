// The transparent-background capture tool.
#include "src/core/SceneTools/TransparentBackgroundScreenshotRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/App.h"
#include "engine/core/Console.h"
#include "engine/core/Clock.h"
#include "engine/math/Color.h"
#include "engine/ui/Screen.h"

namespace {

// Gives the new camera the main camera's pose and view settings, so that both shots frame the same
// picture and differ only in the background. The settings are copied once; a later change to the
// main camera's field of view, say, does not reach it.
engine::Camera* MakeBackgroundCamera(const engine::Camera& main, const char* name, const engine::Color& background) {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    engine::Transform* transform = object->GetTransform();
    transform->SetPositionAndRotation(main.GetTransform()->Position(), main.GetTransform()->Rotation());
    transform->SetParent(main.GetTransform(), true);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(main.Orthographic());
    camera->SetFieldOfView(main.FieldOfView());
    camera->SetNearClipPlane(main.NearClipPlane());
    camera->SetOrthographicSize(main.OrthographicSize());
    camera->SetDepth(main.Depth());
    camera->SetDepthTextureMode(main.GetDepthTextureMode());
    camera->SetBackgroundColor(background);
    // Drawn only on request, never as a view of its own.
    camera->SetEnabled(false);
    return camera;
}

}  // namespace

// Relies on folderName and prefix as OnWake sets them. Index 7 with prefix "2_" gives "2_0007
// shot.png"; an index above 9999 simply takes more digits.
std::filesystem::path TransparentBackgroundScreenshotRecorder::ShotFile(int index) const {
    char number[16];
    std::snprintf(number, sizeof number, "%04d", index);
    return folderName / (prefix + number + " shot.png");
}

// Worked pixel: red 51 over black and 153 over white differ by 102, so alpha is 1 - 102/255 = 0.6,
// stored as 153, and red is 51/255/0.6 = 0.333, stored as 85.
void TransparentBackgroundScreenshotRecorder::Compose(const engine::CameraImage& black, const engine::CameraImage& white,
                                                      engine::CameraImage& output) {
    // The smaller size keeps At inside both inputs. An output of the right size is reused, which
    // works because the loop writes all four bytes of each pixel.
    const int width = std::min(black.width, white.width);
    const int height = std::min(black.height, white.height);
    if (output.width != width || output.height != height) output = engine::CameraImage(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* b = black.At(x, y);
            const std::uint8_t* w = white.At(x, y);
            std::uint8_t* out = output.At(x, y);
            // Red alone is enough: the backgrounds are pure black and white, so a see-through
            // pixel gains the same amount in each channel.
            const float alpha = 1.0f - (static_cast<float>(w[0]) - static_cast<float>(b[0])) / 255.0f;
            // Reached when red goes from 0 to 255, pure background; it also keeps the division
            // below from dividing by zero.
            if (alpha <= 0.0f) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                const float colour = static_cast<float>(b[c]) / 255.0f / alpha;
                // Clamped before the cast, since a channel brighter than alpha gives a value above
                // 1 that would not fit a byte.
                out[c] = static_cast<std::uint8_t>(std::lround(std::clamp(colour, 0.0f, 1.0f) * 255.0f));
            }
            out[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
        }
    }
}

void TransparentBackgroundScreenshotRecorder::OnWake() {
    // Counted before the cameras are made: they become children of the main camera and would be
    // counted too if this component sat on its object.
    childCount = static_cast<int>(GetTransform()->ChildCount());
    mainCamera = engine::Camera::Main();
    // Without a main camera both camera references stay empty, and _Record stops with an error at
    // the first child.
    if (mainCamera) {
        whiteCamera = MakeBackgroundCamera(*mainCamera, WhiteCameraName, engine::Color::White);
        blackCamera = MakeBackgroundCamera(*mainCamera, BlackCameraName, engine::Color::Black);
        whiteCameraObject = whiteCamera->GetSceneObject();
        blackCameraObject = blackCamera->GetSceneObject();
    }
    // Must be set before the search below, because ShotFile builds on it. If "0000 shot.png" and
    // "1_0000 shot.png" exist, the search ends at prefix "2_".
    folderName = engine::App::DataFolder() / folderBaseName;
    std::filesystem::create_directories(folderName);
    // Never overwrite the shots of an earlier run: take the first free numbered prefix.
    for (int next = 1; std::filesystem::exists(ShotFile(0)); ++next) prefix = std::to_string(next) + "_";
    timeScale = engine::Clock::TimeScale();
    screenWidth = engine::Screen::Width();
    screenHeight = engine::Screen::Height();
    textureBlack = engine::CameraImage(screenWidth, screenHeight);
    textureWhite = engine::CameraImage(screenWidth, screenHeight);
    textureTransparentBackground = engine::CameraImage(screenWidth, screenHeight);
}

// Starts one _Record run per child; _isWorking holds back the next run while the current one waits
// across frames.
void TransparentBackgroundScreenshotRecorder::AfterUpdate() {
    if (_isWorking) return;
    if (done) {
        // The tool has nothing more to do; say so once.
        if (!_reported) engine::Console::Log(CompletedMessage);
        _reported = true;
        return;
    }
    // Set before the routine starts, so that a run that ends early cannot have its cleared flag
    // overwritten here.
    _isWorking = true;
    StartRoutine(_Record());
}

// The camera is enabled only around the render. False means that there is no capturer or that it
// did not draw.
bool TransparentBackgroundScreenshotRecorder::_Shoot(engine::Camera& camera, engine::CameraImage& image) {
    engine::ICameraCapture* capture = engine::CameraCapture::Current();
    if (!capture) return false;
    camera.SetEnabled(true);
    const bool drawn = capture->Render(camera, screenWidth, screenHeight, image);
    camera.SetEnabled(false);
    return drawn;
}

// Handles a single child per run, with childCounter carrying the position between runs. Three
// children take four runs: the last finds the counter at 3 and sets done.
engine::Routine TransparentBackgroundScreenshotRecorder::_Record() {
    engine::Transform* transform = GetTransform();
    for (engine::Transform* child : transform->Children()) child->GetSceneObject()->SetActive(false);
    co_await engine::Wait::NextFrame{};
    // The live count is checked as well, since children may have gone since OnWake and GetChild
    // needs an existing index.
    if (childCounter >= childCount || childCounter >= static_cast<int>(transform->ChildCount())) {
        done = true;
        _isWorking = false;
        co_return;
    }
    transform->GetChild(static_cast<std::size_t>(childCounter))->GetSceneObject()->SetActive(true);
    co_await engine::Wait::NextFrame{};
    co_await engine::Wait::NextFrame{};
    // Both shots are taken without a wait between them: if the child moved from one to the other,
    // Compose would read the difference as transparency. The references are tested first because
    // _Shoot takes them dereferenced.
    if (!blackCamera || !whiteCamera || !_Shoot(*blackCamera, textureBlack) || !_Shoot(*whiteCamera, textureWhite)) {
        engine::Console::Error("TransparentBackgroundScreenshotRecorder: nothing can render the cameras here");
        done = true;
        _isWorking = false;
        co_return;
    }
    Compose(textureBlack, textureWhite, textureTransparentBackground);
    const std::filesystem::path file = ShotFile(childCounter);
    // Current() was non-null in _Shoot just above, with no wait since. A failed write is logged
    // and the tool still moves on to the next child.
    if (engine::CameraCapture::Current()->WritePng(file, textureTransparentBackground)) {
        engine::Console::Log(file.string());
    } else {
        engine::Console::Error("TransparentBackgroundScreenshotRecorder: cannot write " + file.string());
    }
    engine::Console::Log(RenderedMessage + std::to_string(childCounter));
    ++childCounter;
    _isWorking = false;
}
