// The error a key-value store raises when SQLite refuses an operation; it carries SQLite's message.
#pragma once

#include <stdexcept>

namespace engine {

class StoreError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

}  // namespace engine
