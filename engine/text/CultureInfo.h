// Cultures: the number and date symbols of a language and region, the device's culture
// (from LC_ALL or LANG) and the invariant culture. Only C and POSIX locales exist on our
// targets, so the symbols come from a small built-in table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CultureInfo {
public:
    // The invariant culture.
    CultureInfo();

    const std::string& Name() const { return _name; }            // "de-DE"; "" when invariant
    const std::string& TwoLetterRegion() const { return _region; }  // "DE"; "" when unknown
    const std::string& GroupSeparator() const { return _groupSeparator; }
    const std::string& DecimalSeparator() const { return _decimalSeparator; }
    const std::string& NegativeSign() const { return _negativeSign; }
    const std::string& AMDesignator() const { return _amDesignator; }
    const std::string& PMDesignator() const { return _pmDesignator; }
    const std::string& DateSeparator() const { return _dateSeparator; }
    const std::string& TimeSeparator() const { return _timeSeparator; }
    const std::string& ShortDatePattern() const { return _shortDatePattern; }
    const std::string& LongTimePattern() const { return _longTimePattern; }
    const std::string& ShortTimePattern() const { return _shortTimePattern; }
    bool IsInvariant() const { return _name.empty(); }

    // Looks a culture up by name ("de-DE", "de_DE", "de"). A name missing from the table
    // keeps its name and region but gets the invariant symbols.
    static CultureInfo Get(std::string_view name);
    static const CultureInfo& Invariant();

    // The culture the device reports: LC_ALL, then LANG ("de_DE.UTF-8" is de-DE); en-US
    // when neither is set or the locale is "C" or "POSIX".
    static CultureInfo FromEnvironment();
    // Parses a POSIX locale name into a culture name: "de_DE.UTF-8@euro" gives "de-DE";
    // "" for the C and POSIX locales or an empty text.
    static std::string CultureNameFromLocale(std::string_view locale);

    // The culture used for display; the device's culture until a test sets another. The
    // reference stays valid for the whole run, so it can be read from any thread.
    static const CultureInfo& Current();
    static void SetCurrent(const CultureInfo& culture);
    static void ResetCurrent();

    // Names of the cultures of the built-in table.
    static std::vector<std::string> KnownNames();

    bool operator==(const CultureInfo& other) const { return _name == other._name; }

    // A row of the built-in table.
    struct Entry;

private:
    explicit CultureInfo(const Entry& entry);

    std::string _name;
    std::string _region;
    std::string _groupSeparator;
    std::string _decimalSeparator;
    std::string _negativeSign;
    std::string _amDesignator;
    std::string _pmDesignator;
    std::string _dateSeparator;
    std::string _timeSeparator;
    std::string _shortDatePattern;
    std::string _longTimePattern;
    std::string _shortTimePattern;
};

}  // namespace engine
