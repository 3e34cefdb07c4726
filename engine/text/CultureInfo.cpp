// The built-in culture table, the device culture from the environment and the current culture.
#include "engine/text/CultureInfo.h"

#include <array>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

// Supplies the number and date symbols of a culture from fixed rows of text and holds one
// process-wide current culture. A requested name is split and normalised by SplitName, then
// matched against the table, first in full and then by language alone; an unmatched name gets the
// invariant symbols. The device's name comes from the environment and goes through the same
// lookup. Current() fills the shared state on first use, and SetCurrent and ResetCurrent change it
// under the same mutex. Cultures made current are interned by name and not erased, so earlier
// references survive a switch.
struct CultureInfo::Entry {
    const char* name;
    const char* region;
    const char* group;
    const char* decimal;
    const char* am;
    const char* pm;
    const char* dateSeparator;
    const char* timeSeparator;
    const char* shortDate;
    const char* longTime;
    const char* shortTime;
};

namespace {

// Separators other than ASCII: no-break space U+00A0 and narrow no-break space U+202F.
constexpr const char* kNbsp = "\xC2\xA0";
constexpr const char* kNarrowNbsp = "\xE2\x80\xAF";

using Entry = CultureInfo::Entry;

// Get also starts from this row for names outside the table. Its empty name is what makes
// IsInvariant() true.
const Entry kInvariant{"", "", ",", ".", "AM", "PM", "/", ":", "MM/dd/yyyy", "HH:mm:ss", "HH:mm"};

// Row order matters for bare languages: Get takes the first row whose language matches, so a
// second region of a listed language belongs after its main culture. Names need the exact form
// SplitName leads to, lower-case language, '-', upper-case region, or Get cannot match them. Keep
// the array size equal to the number of rows, because a spare element would hold null pointers.
const std::array<Entry, 15> kCultures{{
    {"en-US", "US", ",", ".", "AM", "PM", "/", ":", "M/d/yyyy", "h:mm:ss tt", "h:mm tt"},
    {"en-GB", "GB", ",", ".", "am", "pm", "/", ":", "dd/MM/yyyy", "HH:mm:ss", "HH:mm"},
    {"de-DE", "DE", ".", ",", "AM", "PM", ".", ":", "dd.MM.yyyy", "HH:mm:ss", "HH:mm"},
    {"fr-FR", "FR", kNarrowNbsp, ",", "AM", "PM", "/", ":", "dd/MM/yyyy", "HH:mm:ss", "HH:mm"},
    {"es-ES", "ES", ".", ",", "a. m.", "p. m.", "/", ":", "dd/MM/yyyy", "H:mm:ss", "H:mm"},
    {"it-IT", "IT", ".", ",", "AM", "PM", "/", ":", "dd/MM/yyyy", "HH:mm:ss", "HH:mm"},
    {"pt-BR", "BR", ".", ",", "AM", "PM", "/", ":", "dd/MM/yyyy", "HH:mm:ss", "HH:mm"},
    {"ru-RU", "RU", kNbsp, ",", "AM", "PM", ".", ":", "dd.MM.yyyy", "HH:mm:ss", "HH:mm"},
    {"ja-JP", "JP", ",", ".", "\xE5\x8D\x88\xE5\x89\x8D", "\xE5\x8D\x88\xE5\xBE\x8C", "/", ":", "yyyy/MM/dd",
     "H:mm:ss", "H:mm"},
    {"zh-CN", "CN", ",", ".", "\xE4\xB8\x8A\xE5\x8D\x88", "\xE4\xB8\x8B\xE5\x8D\x88", "/", ":", "yyyy/M/d",
     "HH:mm:ss", "HH:mm"},
    {"ko-KR", "KR", ",", ".", "\xEC\x98\xA4\xEC\xA0\x84", "\xEC\x98\xA4\xED\x9B\x84", "-", ":", "yyyy-MM-dd",
     "tt h:mm:ss", "tt h:mm"},
    {"tr-TR", "TR", ".", ",", "\xC3\x96\xC3\x96", "\xC3\x96S", ".", ":", "d.MM.yyyy", "HH:mm:ss", "HH:mm"},
    {"pl-PL", "PL", kNbsp, ",", "AM", "PM", ".", ":", "dd.MM.yyyy", "HH:mm:ss", "HH:mm"},
    {"nl-NL", "NL", ".", ",", "a.m.", "p.m.", "-", ":", "d-M-yyyy", "HH:mm:ss", "HH:mm"},
    {"sv-SE", "SE", kNbsp, ",", "fm", "em", "-", ":", "yyyy-MM-dd", "HH:mm:ss", "HH:mm"},
}};

// Has to name a row of kCultures, or the fallback would end up with invariant symbols.
constexpr const char* kDefaultCulture = "en-US";

struct ParsedName {
    std::string language;  // lower case
    std::string region;    // upper case, may be empty
};

// Splits "de-DE", "de_de" or "de" into language and region; nullopt for an empty name.
std::optional<ParsedName> SplitName(std::string_view name) {
    ParsedName parsed;
    std::size_t i = 0;
    for (; i < name.size() && name[i] != '-' && name[i] != '_'; ++i) {
        parsed.language += static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    }
    if (parsed.language.empty()) {
        return std::nullopt;
    }
    // Steps over the separator. Without one, i lands past the size, the loop does not run and the
    // region stays empty.
    for (++i; i < name.size(); ++i) {
        parsed.region += static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
    }
    return parsed;
}

std::string LanguageOf(const char* name) {
    std::string_view text(name);
    return std::string(text.substr(0, text.find('-')));
}

// Cultures carry no settable state, so one copy per name serves every caller for the whole
// run; Current() then hands out a reference without copying or locking.
struct CurrentState {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<const CultureInfo>> interned;
    // Points into interned; null before the first use and after ResetCurrent().
    std::atomic<const CultureInfo*> current{nullptr};
};

CurrentState& State() {
    static CurrentState state;
    return state;
}

// The caller must hold state.mutex, since the map is read and changed here. The first culture
// stored under a name wins: a later one with the same name yields the earlier object, in line with
// operator==, which compares names only.
const CultureInfo* Intern(CurrentState& state, const CultureInfo& culture) {
    auto& slot = state.interned[culture.Name()];
    if (!slot) {
        slot = std::make_unique<const CultureInfo>(culture);
    }
    return slot.get();
}

}  // namespace

CultureInfo::CultureInfo() : CultureInfo(kInvariant) {}

CultureInfo::CultureInfo(const Entry& entry)
    : _name(entry.name),
      _region(entry.region),
      _groupSeparator(entry.group),
      _decimalSeparator(entry.decimal),
      _negativeSign("-"),
      _amDesignator(entry.am),
      _pmDesignator(entry.pm),
      _dateSeparator(entry.dateSeparator),
      _timeSeparator(entry.timeSeparator),
      _shortDatePattern(entry.shortDate),
      _longTimePattern(entry.longTime),
      _shortTimePattern(entry.shortTime) {}

CultureInfo CultureInfo::Get(std::string_view name) {
    const auto parsed = SplitName(name);
    if (!parsed) {
        return Invariant();
    }
    const std::string fullName = parsed->region.empty() ? parsed->language : parsed->language + "-" + parsed->region;
    for (const Entry& entry : kCultures) {
        if (fullName == entry.name) {
            return CultureInfo(entry);
        }
    }
    // A bare language means its main culture, so "de" behaves as de-DE.
    if (parsed->region.empty()) {
        for (const Entry& entry : kCultures) {
            if (parsed->language == LanguageOf(entry.name)) {
                return CultureInfo(entry);
            }
        }
    }
    // A full name does not fall back to its language: "de-AT" keeps that name and region "AT" but
    // not the symbols of de-DE.
    CultureInfo unknown(kInvariant);
    unknown._name = fullName;
    unknown._region = parsed->region;
    return unknown;
}

const CultureInfo& CultureInfo::Invariant() {
    static const CultureInfo invariant;
    return invariant;
}

std::string CultureInfo::CultureNameFromLocale(std::string_view locale) {
    // Cuts off the encoding and modifier; with neither present, end is npos and substr keeps the
    // whole text.
    const std::size_t end = locale.find_first_of(".@");
    const std::string_view base = locale.substr(0, end);
    if (base.empty() || base == "C" || base == "POSIX") {
        return {};
    }
    const auto parsed = SplitName(base);
    if (!parsed) {
        return {};
    }
    return parsed->region.empty() ? parsed->language : parsed->language + "-" + parsed->region;
}

CultureInfo CultureInfo::FromEnvironment() {
    // The first variable that is set and not empty decides alone: with LC_ALL=C and LANG=de_DE the
    // result is en-US, because LANG is not consulted.
    for (const char* variable : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        const std::string name = CultureNameFromLocale(value);
        return Get(name.empty() ? kDefaultCulture : name);
    }
    return Get(kDefaultCulture);
}

const CultureInfo& CultureInfo::Current() {
    CurrentState& state = State();
    // Path without a lock. The acquire load pairs with the release stores, so a thread that sees
    // the pointer also sees the finished object behind it.
    if (const CultureInfo* current = state.current.load(std::memory_order_acquire)) {
        return *current;
    }
    std::lock_guard lock(state.mutex);
    // Checked again under the lock: another thread may have set a culture since the first load,
    // and storing here would overwrite it.
    if (state.current.load(std::memory_order_relaxed) == nullptr) {
        state.current.store(Intern(state, FromEnvironment()), std::memory_order_release);
    }
    return *state.current.load(std::memory_order_relaxed);
}

void CultureInfo::SetCurrent(const CultureInfo& culture) {
    CurrentState& state = State();
    std::lock_guard lock(state.mutex);
    state.current.store(Intern(state, culture), std::memory_order_release);
}

// Clears only the pointer. The interned objects stay, and the next Current() reads the environment
// again.
void CultureInfo::ResetCurrent() {
    CurrentState& state = State();
    std::lock_guard lock(state.mutex);
    state.current.store(nullptr, std::memory_order_release);
}

std::vector<std::string> CultureInfo::KnownNames() {
    std::vector<std::string> names;
    for (const Entry& entry : kCultures) {
        names.emplace_back(entry.name);
    }
    return names;
}

}  // namespace engine
