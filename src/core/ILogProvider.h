// The log levels and the interface of a named log provider: the provider decides how an
// entry reaches the console.
#pragma once

#include <exception>
#include <initializer_list>
#include <span>
#include <string_view>

#include "engine/text/Text.h"

namespace engine {
class Object;
}

enum class LogLevel { Info = 0, Normal = 1, Warning = 2, Error = 3 };

// The arguments of one composite log format ("{0}", "{1}", ...). It refers to the values of the
// call it is made for, so it must not outlive that call.
class LogArgs {
public:
    LogArgs() = default;
    LogArgs(std::initializer_list<engine::FormatArg> args) : _args(args.begin(), args.size()) {}
    LogArgs(std::span<const engine::FormatArg> args) : _args(args) {}

    std::span<const engine::FormatArg> Items() const { return _args; }
    bool Empty() const { return _args.empty(); }
    std::size_t Size() const { return _args.size(); }

private:
    std::span<const engine::FormatArg> _args;
};

class ILogProvider {
public:
    virtual ~ILogProvider() = default;

    // `context` is the scene object the entry concerns, or none; providers only pass it on.
    virtual void Log(LogLevel logLevel, const engine::Object* context, std::string_view format, LogArgs args) = 0;
    virtual void OnException(std::exception_ptr exception, const engine::Object* context) = 0;
};
