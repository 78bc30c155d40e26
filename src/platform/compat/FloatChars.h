#pragma once
// Floating-point to_chars and from_chars written over snprintf and strtod, for standard
// libraries that have only the integer forms (the browser toolchain's libc++ 13). They give
// what the standard forms give without a format argument: the shortest text that reads back
// as the same value, fixed or scientific, whichever is shorter (fixed on a tie), and a parse
// of exactly that syntax. Both assume the "C" locale, which the game never changes.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace pm::compat {

namespace detail {

template <class T>
T readFloating(const char* text, char** end) {
    if constexpr (std::is_same_v<T, float>) {
        return std::strtof(text, end);
    } else {
        return std::strtod(text, end);
    }
}

inline std::to_chars_result copyOut(char* first, char* last, const std::string& text) {
    if (static_cast<std::size_t>(last - first) < text.size())
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

inline bool startsWithNoCase(const char* first, const char* last, const char* word) {
    for (; *word != '\0'; ++word, ++first) {
        if (first == last || (*first | 0x20) != *word) return false;
    }
    return true;
}

}  // namespace detail

template <class T>
std::to_chars_result floatingToChars(char* first, char* last, T value) {
    std::string text = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return detail::copyOut(first, last, text + "nan");
    if (std::isinf(value)) return detail::copyOut(first, last, text + "inf");
    if (value == 0) return detail::copyOut(first, last, text + "0");

    // The fewest significant digits that read back as the same value.
    char scientific[64];
    for (int digits = 1; digits <= std::numeric_limits<T>::max_digits10; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1,
                      static_cast<double>(std::fabs(value)));
        if (detail::readFloating<T>(scientific, nullptr) == std::fabs(value)) break;
    }
    // scientific is "d.ddde±x": split it into its digits and its decimal exponent.
    std::string mantissa;
    const char* p = scientific;
    for (; *p != 'e'; ++p) {
        if (*p != '.') mantissa += *p;
    }
    const int exponent = std::atoi(p + 1);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    const int count = static_cast<int>(mantissa.size());

    std::string scientificForm = mantissa.substr(0, 1);
    if (count > 1) scientificForm += "." + mantissa.substr(1);
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    scientificForm += exponentText;

    std::string fixedForm;
    if (exponent < 0) {
        fixedForm = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    } else if (count <= exponent + 1) {
        // A whole number in fixed form is written with its exact digits, not padded with zeros.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
        fixedForm = whole;
    } else {
        fixedForm = mantissa.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                    mantissa.substr(static_cast<std::size_t>(exponent + 1));
    }
    text += fixedForm.size() <= scientificForm.size() ? fixedForm : scientificForm;
    return detail::copyOut(first, last, text);
}

template <class T>
std::from_chars_result floatingFromChars(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const bool special =
        detail::startsWithNoCase(p, last, "inf") || detail::startsWithNoCase(p, last, "nan");
    if (!special) {
        // Only the decimal syntax: no leading '+', no spaces, no hexadecimal.
        const char* digitsStart = p;
        while (p != last && *p >= '0' && *p <= '9') ++p;
        bool anyDigit = p != digitsStart;
        if (p != last && *p == '.') {
            ++p;
            const char* fraction = p;
            while (p != last && *p >= '0' && *p <= '9') ++p;
            anyDigit = anyDigit || p != fraction;
        }
        if (!anyDigit) return {first, std::errc::invalid_argument};
        if (p != last && (*p == 'e' || *p == 'E')) {
            const char* q = p + 1;
            if (q != last && (*q == '+' || *q == '-')) ++q;
            const char* exponentDigits = q;
            while (q != last && *q >= '0' && *q <= '9') ++q;
            if (q != exponentDigits) p = q;
        }
    } else {
        p = last;
    }
    const std::string text(first, p);
    char* end = nullptr;
    errno = 0;
    const T parsed = detail::readFloating<T>(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
        return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

}  // namespace pm::compat
