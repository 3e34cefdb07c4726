// ExtendedLogProvider: a provider that puts a UTC timestamp and a prefix in front of every
// line and chooses how exceptions are reported; concrete providers do the writing.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "src/core/ILogProvider.h"
#include "src/core/LogSettings.h"

class ExtendedLogProvider : public ILogProvider {
public:
    static constexpr std::string_view TimestampFormat = "yyyy-MM-ddTHH:mm:ss.fff";

    // What ReThrow formatting reports: the prepared message, with the original exception inside.
    class ReThrownException : public std::runtime_error {
    public:
        ReThrownException(const std::string& message, std::exception_ptr inner)
            : std::runtime_error(message), _inner(std::move(inner)) {}
        const std::exception_ptr& InnerException() const { return _inner; }

    private:
        std::exception_ptr _inner;
    };

    // No prefix, no timestamp, exceptions passed on as they are.
    ExtendedLogProvider() = default;
    explicit ExtendedLogProvider(LogSettings logSettings) : _logSettings(std::move(logSettings)) {}

    const LogSettings& Settings() const { return _logSettings; }

    // Prepares the format and hands it on; the placeholders are filled by the writer.
    void Log(LogLevel logLevel, const engine::Object* context, std::string_view format, LogArgs args) final;
    // Never throws to the caller, whatever the formatting.
    void OnException(std::exception_ptr exception, const engine::Object* context) final;

protected:
    // "[" + UTC time + "] " + prefix + " " + text, each part only when set.
    std::string _PrepareText(std::string_view text) const;

    // The writing half that a concrete provider supplies.
    virtual void WriteLog(LogLevel logLevel, const engine::Object* context, std::string_view format,
                          LogArgs args) = 0;
    virtual void WriteException(std::exception_ptr exception, const engine::Object* context) = 0;

private:
    LogSettings _logSettings;
};
