// The error of design-data loading: a content file that cannot be read, is not an asset
// file, names an unknown type or holds a value that does not fit; the message names the file.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class AssetError : public std::runtime_error {
public:
    explicit AssetError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
