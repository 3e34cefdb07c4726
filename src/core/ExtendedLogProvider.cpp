// Line preparation and exception formatting of the extended providers.
#include "src/core/ExtendedLogProvider.h"

#include "engine/text/DateTime.h"

namespace {

std::string MessageOf(const std::exception_ptr& exception) {
    if (!exception) return "Unknown exception";
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unknown exception";
    }
}

}  // namespace

std::string ExtendedLogProvider::_PrepareText(std::string_view text) const {
    std::string result;
    if (_logSettings.Timestamp) {
        result += "[";
        result += engine::DateTime::UtcNow().ToString(TimestampFormat);
        result += "] ";
    }
    if (!_logSettings.Prefix.empty()) {
        result += _logSettings.Prefix;
        result += " ";
    }
    result += text;
    return result;
}

void ExtendedLogProvider::Log(LogLevel logLevel, const engine::Object* context, std::string_view format,
                              LogArgs args) {
    WriteLog(logLevel, context, _PrepareText(format), args);
}

void ExtendedLogProvider::OnException(std::exception_ptr exception, const engine::Object* context) {
    using Formatting = LogSettings::ExceptionFormattingType;
    switch (_logSettings.ExceptionFormatting) {
        case Formatting::Logs:
            WriteLog(LogLevel::Error, context, _PrepareText(MessageOf(exception)), {});
            WriteException(std::move(exception), context);
            return;
        case Formatting::ReThrow: {
            std::string message = _PrepareText(MessageOf(exception));
            WriteException(std::make_exception_ptr(ReThrownException(message, std::move(exception))), context);
            return;
        }
        case Formatting::None:
        default: WriteException(std::move(exception), context); return;
    }
}
