// engine::SourceLocation, where a log call was made: the standard library's type wherever the
// compiler provides it, and a stand-in of the same shape where it does not (clang 14 over
// libstdc++ 12, the compiler of the fuzz build, lacks the builtin the standard type needs).
#pragma once

#include <version>

#if defined(__cpp_lib_source_location)
#include <source_location>

namespace engine {
using SourceLocation = std::source_location;
}  // namespace engine

#else
#include <cstdint>

namespace engine {

class SourceLocation {
public:
    constexpr SourceLocation() noexcept = default;

    // The same default arguments as the standard type: the place of the call being made.
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            const char* function = __builtin_FUNCTION(),
                                            std::uint_least32_t line = __builtin_LINE(),
                                            std::uint_least32_t column = __builtin_COLUMN()) noexcept {
        SourceLocation where;
        where._file = file;
        where._function = function;
        where._line = line;
        where._column = column;
        return where;
    }

    constexpr std::uint_least32_t line() const noexcept { return _line; }
    constexpr std::uint_least32_t column() const noexcept { return _column; }
    constexpr const char* file_name() const noexcept { return _file; }
    constexpr const char* function_name() const noexcept { return _function; }

private:
    const char* _file = "";
    const char* _function = "";
    std::uint_least32_t _line = 0;
    std::uint_least32_t _column = 0;
};

}  // namespace engine

#endif
