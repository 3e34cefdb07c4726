// The error of the JSON record reader and writer: malformed text, or a value that does
// not fit the record member it is read into; the message names the member and the offence.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
