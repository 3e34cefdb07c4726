// PNG reading and writing through libpng's simplified interface.
#include "engine/sdl/Png.h"

#include <png.h>

#include <cstring>

#include "engine/core/Console.h"

namespace engine {

// Moves RGBA images between memory and PNG files as tightly packed rows of 4 bytes a pixel.
// WritePng needs pixels to hold width * height * 4 bytes and makes the target's folder first; once
// the data is written, its result is that of the final rename. ReadPng converts what the file
// holds to the same layout, or returns nothing when the file can't be read.
bool WritePng(const std::filesystem::path& file, const RgbaImage& image) {
    png_image header;
    std::memset(&header, 0, sizeof header);
    header.version = PNG_IMAGE_VERSION;
    header.width = static_cast<png_uint_32>(image.width);
    header.height = static_cast<png_uint_32>(image.height);
    header.format = PNG_FORMAT_RGBA;
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    std::filesystem::path partial = file;
    partial += ".partial";
    // Written beside the target and renamed, so a failed write never leaves half a file.
    if (!png_image_write_to_file(&header, partial.c_str(), 0, image.pixels.data(), 0, nullptr)) {
        Console::Error("Cannot write " + file.string() + ": " + header.message);
        std::filesystem::remove(partial, ignored);
        return false;
    }
    std::filesystem::rename(partial, file, ignored);
    return !ignored;
}

std::optional<RgbaImage> ReadPng(const std::filesystem::path& file) {
    png_image header;
    std::memset(&header, 0, sizeof header);
    header.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&header, file.c_str())) return std::nullopt;
    // Set after the header is read, because that call fills in the file's own format; the buffer
    // size below and the conversion both follow this one.
    header.format = PNG_FORMAT_RGBA;
    RgbaImage image;
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(header.height);
    image.pixels.resize(PNG_IMAGE_SIZE(header));
    if (!png_image_finish_read(&header, nullptr, image.pixels.data(), 0, nullptr)) {
        png_image_free(&header);
        return std::nullopt;
    }
    return image;
}

}  // namespace engine
