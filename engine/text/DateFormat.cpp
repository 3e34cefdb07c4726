// Tokenising, writing and strict parsing of custom date formats.
#include "engine/text/DateFormat.h"

#include "engine/text/DateTime.h"
#include "engine/text/FormatError.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace engine {

namespace {

// Turns dates into text and back through one token list, so both directions read a format the same
// way. Tokenise first replaces a one-letter standard form with its full pattern, then cuts that
// into specifier runs and merged literals, with the culture's separators already filled in. Format
// walks the tokens and appends to a string. Parse walks them with a Reader that moves a cursor
// through the text, collects the fields and range-checks them only after the last token. A bad
// format throws FormatError, while text that does not fit gives nullopt.
struct Token {
    char letter = 0;   // 0 for a literal
    int count = 0;     // repeats of the letter
    std::string text;  // the literal
};

std::string ExpandStandard(std::string_view format, const CultureInfo& culture) {
    if (format.empty()) {
        format = "G";
    }
    // Only a single character is taken as a standard form; longer formats pass through unchanged.
    // That is why a lone custom specifier is written "%d": its two characters avoid the short date
    // pattern.
    if (format.size() != 1) {
        return std::string(format);
    }
    switch (format[0]) {
        case 'd': return culture.ShortDatePattern();
        case 't': return culture.ShortTimePattern();
        case 'T': return culture.LongTimePattern();
        case 'g': return culture.ShortDatePattern() + " " + culture.ShortTimePattern();
        case 'G': return culture.ShortDatePattern() + " " + culture.LongTimePattern();
        // The quotes around ':' keep Tokenise from replacing it with the culture's time separator,
        // so this form and the next read the same in every culture.
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        default:
            throw FormatError("Date format \"" + std::string(format) + "\" is not a known standard form");
    }
}

// Extends the last token if it is a literal, so two literals never stand side by side. Parse
// relies on this when it looks for a point at the end of the literal directly before an F token.
void AppendLiteral(std::vector<Token>& tokens, std::string_view text) {
    if (tokens.empty() || tokens.back().letter != 0) {
        tokens.push_back(Token{});
    }
    tokens.back().text += text;
}

std::vector<Token> Tokenise(std::string_view format, const CultureInfo& culture) {
    // The tokens copy their text, so they outlive this local string. Error messages quote the
    // caller's format, not the expanded one.
    const std::string expanded = ExpandStandard(format, culture);
    const std::string_view pattern = expanded;
    // Always throws, so the code after a call can assume that the check passed.
    const auto fail = [&](const std::string& why) {
        throw FormatError("Date format \"" + std::string(format) + "\": " + why);
    };
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        switch (c) {
            case 'd': case 'M': case 'y': case 'h': case 'H': case 'm': case 's': case 'f': case 'F': case 't': {
                // Takes the whole run of one letter as a single token: "yyyy" becomes letter 'y'
                // with count 4.
                std::size_t end = i;
                while (end < pattern.size() && pattern[end] == c) {
                    ++end;
                }
                int count = static_cast<int>(end - i);
                if ((c == 'd' || c == 'M') && count > 2) {
                    fail("day and month names are not supported");
                }
                // A tick is a ten-millionth of a second, so there are no digits beyond the
                // seventh; FractionDigits relies on this limit.
                if ((c == 'f' || c == 'F') && count > 7) {
                    fail("at most seven fraction digits");
                }
                // Longer runs mean the same as two letters, so "HHH" acts as "HH". Years are left
                // out because their count sets the padding and the digits to read.
                if (c == 'h' || c == 'H' || c == 'm' || c == 's' || c == 't') {
                    count = std::min(count, 2);
                }
                tokens.push_back(Token{c, count, {}});
                i = end;
                break;
            }
            case 'g': case 'K': case 'z':
                fail(std::string("specifier '") + c + "' is not supported");
                break;
            case '/':
                AppendLiteral(tokens, culture.DateSeparator());
                ++i;
                break;
            case ':':
                AppendLiteral(tokens, culture.TimeSeparator());
                ++i;
                break;
            case '\'':
            case '"': {
                // Searches for the same quote character that opened the text, so the other kind
                // can stand inside it. Specifiers and separators between the quotes are copied
                // untouched.
                const std::size_t close = pattern.find(c, i + 1);
                if (close == std::string_view::npos) {
                    fail("unterminated quoted text");
                }
                AppendLiteral(tokens, pattern.substr(i + 1, close - i - 1));
                i = close + 1;
                break;
            }
            case '\\':
                if (i + 1 >= pattern.size()) {
                    fail("'\\' at the end");
                }
                AppendLiteral(tokens, pattern.substr(i + 1, 1));
                i += 2;
                break;
            case '%':
                // Marks a lone custom specifier ("%d"); it writes nothing itself.
                ++i;
                break;
            // Works byte by byte. The bytes of a multi-byte UTF-8 character still end up together,
            // because AppendLiteral joins them in one token.
            default:
                AppendLiteral(tokens, pattern.substr(i, 1));
                ++i;
                break;
        }
    }
    return tokens;
}

// Pads with zeros up to minDigits but never shortens: 7 with two digits gives "07", and 2024 with
// three gives "2024".
void AppendNumber(std::string& out, long long value, int minDigits) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*lld", minDigits, value);
    out += buffer;
}

// The first UTF-8 character of a text (the one-letter designator form).
std::string_view FirstCharacter(std::string_view text) {
    if (text.empty()) {
        return text;
    }
    std::size_t length = 1;
    // Bytes of the form 10xxxxxx continue a character, so the cut never falls inside one.
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        ++length;
    }
    return text.substr(0, length);
}

std::string FractionDigits(const DateTime& date, int count) {
    char buffer[16];
    // Pads to all seven digits before cutting, which keeps leading zeros and truncates instead of
    // rounding: 0.0199999 s gives "0199999", and a count of 2 leaves "01".
    std::snprintf(buffer, sizeof buffer, "%07lld", static_cast<long long>(date.Ticks() % TimeSpan::TicksPerSecond));
    return std::string(buffer, static_cast<std::size_t>(count));
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// A cursor over the text being parsed. _pos never passes the end of _text, so the substr calls
// cannot throw; near the end they return a shorter piece that fails the comparison. The text is
// only viewed, so it has to outlive the reader.
class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}

    bool AtEnd() const { return _pos == _text.size(); }

    struct Number {
        int value;
        int digits;
    };

    // Reads between minDigits and maxDigits ASCII digits, as many as there are.
    std::optional<Number> Digits(int minDigits, int maxDigits) {
        Number number{0, 0};
        // Greedy up to maxDigits, with no backtracking: for the format "Hmm" the text "123" gives
        // hour 12 and leaves "3", which is too short for "mm".
        while (number.digits < maxDigits && _pos < _text.size() && _text[_pos] >= '0' && _text[_pos] <= '9') {
            number.value = number.value * 10 + (_text[_pos] - '0');
            ++_pos;
            ++number.digits;
        }
        // With minDigits 0 a missing number succeeds as value 0 with 0 digits, which an F fraction
        // needs. On failure the digits read stay consumed, and Parse gives up at that point.
        if (number.digits < minDigits) {
            return std::nullopt;
        }
        return number;
    }

    // Moves the cursor only on a match, so Parse can try a shortened literal at the same place.
    bool Literal(std::string_view literal) {
        if (_text.substr(_pos, literal.size()) != literal) {
            return false;
        }
        _pos += literal.size();
        return true;
    }

    // Matches one of the two designators, the longer one first when one begins the other.
    std::optional<bool> Designator(std::string_view am, std::string_view pm) {
        const bool pmFirst = pm.size() > am.size();
        for (const bool isPm : {pmFirst, !pmFirst}) {
            const std::string_view candidate = isPm ? pm : am;
            // An empty designator would match anywhere, so it is skipped.
            if (!candidate.empty() && EqualsIgnoringAsciiCase(_text.substr(_pos, candidate.size()), candidate)) {
                _pos += candidate.size();
                return isPm;
            }
        }
        return std::nullopt;
    }

private:
    std::string_view _text;
    std::size_t _pos = 0;
};

}  // namespace

std::string DateFormat::Format(const DateTime& date, std::string_view format, const CultureInfo& culture) {
    std::string out;
    const int hour = date.Hour();
    for (const Token& token : Tokenise(format, culture)) {
        switch (token.letter) {
            case 0: out += token.text; break;
            case 'd': AppendNumber(out, date.Day(), token.count); break;
            case 'M': AppendNumber(out, date.Month(), token.count); break;
            case 'y':
                // One or two letters write the year within its century: 2007 gives "7" for "y" and
                // "07" for "yy". Longer runs write the full year.
                if (token.count <= 2) {
                    AppendNumber(out, date.Year() % 100, token.count);
                } else {
                    AppendNumber(out, date.Year(), token.count);
                }
                break;
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            case 'h': AppendNumber(out, hour % 12 == 0 ? 12 : hour % 12, token.count); break;
            case 'H': AppendNumber(out, hour, token.count); break;
            case 'm': AppendNumber(out, date.Minute(), token.count); break;
            case 's': AppendNumber(out, date.Second(), token.count); break;
            case 'f': out += FractionDigits(date, token.count); break;
            case 'F': {
                std::string digits = FractionDigits(date, token.count);
                // Strips trailing zeros only, so with "FFF" a quarter of a second writes "25" and
                // a whole second writes nothing.
                while (!digits.empty() && digits.back() == '0') {
                    digits.pop_back();
                }
                // A zero fraction leaves no dangling decimal point behind.
                if (digits.empty() && !out.empty() && out.back() == '.') {
                    out.pop_back();
                }
                out += digits;
                break;
            }
            case 't': {
                const std::string& designator = hour < 12 ? culture.AMDesignator() : culture.PMDesignator();
                out += token.count == 1 ? FirstCharacter(designator) : std::string_view(designator);
                break;
            }
        }
    }
    return out;
}

std::optional<DateTime> DateFormat::Parse(std::string_view text, std::string_view format, const CultureInfo& culture) {
    // Fields the format does not mention keep these defaults, so a format with only a time yields
    // that time on 0001-01-01.
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fractionTicks = 0;
    bool twelveHour = false;
    std::optional<bool> isPm;

    Reader reader(text);
    const std::vector<Token> tokens = Tokenise(format, culture);
    for (std::size_t index = 0; index < tokens.size(); ++index) {
        const Token& token = tokens[index];
        if (token.letter == 0) {
            // Writing drops the point before an empty F fraction, so reading may miss it too.
            const bool pointBeforeF = !token.text.empty() && token.text.back() == '.' && index + 1 < tokens.size() &&
                                      tokens[index + 1].letter == 'F';
            // The full literal is tried first; only if it fails may the text lack the final point.
            // With "s.FFF" both "5.25" and "5" are accepted.
            if (!reader.Literal(token.text) &&
                !(pointBeforeF && reader.Literal(std::string_view(token.text).substr(0, token.text.size() - 1)))) {
                return std::nullopt;
            }
            continue;
        }
        if (token.letter == 't') {
            const std::string am(token.count == 1 ? FirstCharacter(culture.AMDesignator()) : culture.AMDesignator());
            const std::string pm(token.count == 1 ? FirstCharacter(culture.PMDesignator()) : culture.PMDesignator());
            if (am.empty() && pm.empty()) {
                continue;  // a culture without designators writes nothing here
            }
            isPm = reader.Designator(am, pm);
            if (!isPm) {
                return std::nullopt;
            }
            continue;
        }
        // "dd" takes exactly two digits, "d" one or two; fractions and long years their count.
        const int minDigits = token.letter == 'F' ? 0 : token.count;
        const int maxDigits = token.letter == 'f' || token.letter == 'F' || (token.letter == 'y' && token.count > 2)
                                  ? token.count
                                  : 2;
        // Number tokens share this read; literals and designators have already moved on to the
        // next token above.
        const auto number = reader.Digits(minDigits, maxDigits);
        if (!number) {
            return std::nullopt;
        }
        switch (token.letter) {
            case 'd': day = number->value; break;
            case 'M': month = number->value; break;
            case 'y':
                // Two-digit years fall into 1950..2049.
                year = token.count > 2 ? number->value : number->value < 50 ? 2000 + number->value : 1900 + number->value;
                break;
            case 'h':
            case 'H':
                hour = number->value;
                // The last hour token decides how the hour is read when a format has both h and H.
                twelveHour = token.letter == 'h';
                break;
            case 'm': minute = number->value; break;
            case 's': second = number->value; break;
            case 'f':
            case 'F': {
                fractionTicks = number->value;
                // Scales the digits read up to ticks: "125" for "fff" is multiplied by 10 four
                // times and becomes 1250000, an eighth of a second. Counting the digits actually
                // read matters for F, which may find fewer than its count.
                for (int digits = number->digits; digits < 7; ++digits) {
                    fractionTicks *= 10;
                }
                break;
            }
        }
    }
    // Text left over after the last token is a mismatch, not something to ignore.
    if (!reader.AtEnd()) {
        return std::nullopt;
    }
    // Resolved after the loop because the designator may come before the hour, as in "tt h:mm".
    if (isPm) {
        if (twelveHour) {
            if (hour > 12) {
                return std::nullopt;
            }
            // The remainder turns 12 into 0 first, so 12 AM becomes 0, 12 PM becomes 12 and 1 PM
            // becomes 13.
            hour = hour % 12 + (*isPm ? 12 : 0);
        } else if ((hour >= 12) != *isPm) {
            return std::nullopt;  // "13 AM" contradicts itself
        }
    } else if (twelveHour && hour > 12) {
        return std::nullopt;
    }
    // Checked here because the DateTime constructor throws for such values, while bad text has to
    // give nullopt. The month test must precede DaysInMonth, which throws for a month outside 1 to
    // 12.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    // The fraction is added as ticks because the constructor takes nothing finer than
    // milliseconds.
    return DateTime(year, month, day, hour, minute, second).AddTicks(fractionTicks);
}

}  // namespace engine
