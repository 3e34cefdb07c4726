// BigInteger arithmetic, texts and conversions on top of mpz_class.
#include "engine/text/BigInteger.h"

#include <stdexcept>

namespace engine {

// Wraps GMP's mpz_class with strict decimal parsing, checked narrowing and division that throws.
// The compound operators change _value in place, and the header's binary operators and
// DivideByPowerOf1000 go through them, so the zero-divisor checks cover those too. GMP's
// conversions work on long, so this assertion is what lets FitsInt64 and ToInt64 stand for exactly
// 64 bits.
static_assert(sizeof(long) == sizeof(std::int64_t) && sizeof(unsigned long) == sizeof(std::uint64_t));

std::optional<BigInteger> BigInteger::TryParse(std::string_view text) {
    std::size_t start = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        start = 1;
    }
    // Catches both empty text and a lone sign, which also makes reading text[0] below valid.
    if (start == text.size()) {
        return std::nullopt;
    }
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
    }
    // GMP does not take a '+'; drop it and keep the '-'.
    const std::string digits(text[0] == '+' ? text.substr(1) : text);
    BigInteger result;
    // The result of set_str is ignored because the loop has already admitted only digits; GMP
    // itself would also accept white space.
    result._value.set_str(digits, 10);
    return result;
}

BigInteger BigInteger::Parse(std::string_view text) {
    if (auto value = TryParse(text)) {
        return *value;
    }
    throw std::invalid_argument("BigInteger: \"" + std::string(text) + "\" is not a whole decimal number");
}

BigInteger BigInteger::Pow(const BigInteger& base, unsigned exponent) {
    BigInteger result;
    // An exponent of 0 gives 1, even for base 0.
    mpz_pow_ui(result._value.get_mpz_t(), base._value.get_mpz_t(), exponent);
    return result;
}

std::string BigInteger::ToString() const { return _value.get_str(10); }

bool BigInteger::FitsInt64() const { return _value.fits_slong_p(); }

std::int64_t BigInteger::ToInt64() const {
    // get_si would silently return only the low bits of a larger value.
    if (!FitsInt64()) {
        throw std::overflow_error("BigInteger: " + ToString() + " does not fit in 64 bits");
    }
    return _value.get_si();
}

double BigInteger::ToDouble() const { return _value.get_d(); }

BigInteger BigInteger::DivideByPowerOf1000(unsigned steps) const {
    if (steps == 0) {
        return *this;
    }
    // For example, 1234567 with 2 steps is divided by 1000000 and gives 1.
    return *this / Pow(BigInteger(1000), steps);
}

BigInteger& BigInteger::operator+=(const BigInteger& other) {
    _value += other._value;
    return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& other) {
    _value -= other._value;
    return *this;
}

BigInteger& BigInteger::operator*=(const BigInteger& other) {
    _value *= other._value;
    return *this;
}

BigInteger& BigInteger::operator/=(const BigInteger& other) {
    // GMP does not throw on a zero divisor but raises a fatal signal, so this must come first.
    if (other.IsZero()) {
        throw std::domain_error("BigInteger: division by zero");
    }
    mpz_tdiv_q(_value.get_mpz_t(), _value.get_mpz_t(), other._value.get_mpz_t());
    return *this;
}

BigInteger& BigInteger::operator%=(const BigInteger& other) {
    if (other.IsZero()) {
        throw std::domain_error("BigInteger: division by zero");
    }
    // Pairs with mpz_tdiv_q above: -7 / 2 gives -3 and -7 % 2 gives -1, so quotient * divisor +
    // remainder restores the dividend.
    mpz_tdiv_r(_value.get_mpz_t(), _value.get_mpz_t(), other._value.get_mpz_t());
    return *this;
}

}  // namespace engine
