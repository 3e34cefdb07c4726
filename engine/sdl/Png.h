// PNG files of RGBA pixels (libpng), for screenshots and their reference images.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // rows top to bottom, 4 bytes a pixel

    const std::uint8_t* At(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// False with nothing written when the file cannot be made.
bool WritePng(const std::filesystem::path& file, const RgbaImage& image);
std::optional<RgbaImage> ReadPng(const std::filesystem::path& file);

}  // namespace engine
