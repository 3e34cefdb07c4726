// Arbitrary-precision signed integers over GMP, for counters and prices that outgrow 64 bits.
// mpz_class takes longs directly; on our targets long is the 64-bit integer.
#pragma once

#include <gmpxx.h>

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class BigInteger {
public:
    BigInteger() = default;
    // Implicit from every built-in integer, so that mixed arithmetic reads naturally.
    template <std::signed_integral T>
    BigInteger(T value) : _value(static_cast<long>(value)) {}
    template <std::unsigned_integral T>
    BigInteger(T value) : _value(static_cast<unsigned long>(value)) {}
    explicit BigInteger(const mpz_class& value) : _value(value) {}

    // Decimal text: an optional '+' or '-' and at least one digit, nothing else.
    static std::optional<BigInteger> TryParse(std::string_view text);
    // As TryParse; throws std::invalid_argument naming the text when it is not a number.
    static BigInteger Parse(std::string_view text);

    static BigInteger Pow(const BigInteger& base, unsigned exponent);

    std::string ToString() const;
    // Throws std::overflow_error when the value does not fit.
    std::int64_t ToInt64() const;
    bool FitsInt64() const;
    // Truncated toward zero to double precision; beyond the double range gives infinity.
    double ToDouble() const;

    int Sign() const { return sgn(_value); }
    bool IsZero() const { return Sign() == 0; }
    BigInteger Abs() const { return BigInteger(mpz_class(abs(_value))); }
    // The value divided by 1000^steps, remainder dropped (toward zero).
    BigInteger DivideByPowerOf1000(unsigned steps) const;

    const mpz_class& Value() const { return _value; }

    BigInteger operator-() const { return BigInteger(mpz_class(-_value)); }
    BigInteger& operator+=(const BigInteger& other);
    BigInteger& operator-=(const BigInteger& other);
    BigInteger& operator*=(const BigInteger& other);
    // Division truncates toward zero and the remainder takes the dividend's sign; a zero
    // divisor throws std::domain_error.
    BigInteger& operator/=(const BigInteger& other);
    BigInteger& operator%=(const BigInteger& other);

    friend BigInteger operator+(BigInteger a, const BigInteger& b) { return a += b; }
    friend BigInteger operator-(BigInteger a, const BigInteger& b) { return a -= b; }
    friend BigInteger operator*(BigInteger a, const BigInteger& b) { return a *= b; }
    friend BigInteger operator/(BigInteger a, const BigInteger& b) { return a /= b; }
    friend BigInteger operator%(BigInteger a, const BigInteger& b) { return a %= b; }

    friend bool operator==(const BigInteger& a, const BigInteger& b) { return cmp(a._value, b._value) == 0; }
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
        return cmp(a._value, b._value) <=> 0;
    }

private:
    mpz_class _value;
};

}  // namespace engine
