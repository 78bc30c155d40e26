// The fallback must write and read exactly what the standard library's own forms do; here
// the native library has them, so each case is checked against it.
#include "platform/compat/FloatChars.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Gives the reference text that the fallback is held against.
template <class T>
std::string standardText(T value) {
    // The shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308,
    // so 64 bytes leave ample room.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so the string has to be cut at result.ptr.
    return std::string(buffer, result.ptr);
}

template <class T>
std::string fallbackText(T value) {
    char buffer[64];
    auto result = pm::compat::floatingToChars(buffer, buffer + sizeof buffer, value);
    // An ASSERT cannot stand here, because it returns without a value; after a failure the text up
    // to result.ptr still goes back to the caller.
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}

TEST(FloatChars, WritesWhatTheStandardFormWrites) {
    const std::vector<float> values{
        0.0f,    -0.0f,           0.1f,       1.0f,    -2.5f,  100.0f, 1e5f,     123456.f,
        1e-4f,   0.001f,          1e10f,      3.4e38f, 1e-45f, 0.3f,   7.0f / 3, 65536.f,
        0.0625f, 1.17549435e-38f, 16777216.f, 1e7f};
    // Comparing text keeps 0.0f and -0.0f apart: they are equal as floats, but are written "0" and
    // "-0".
    for (float v : values) EXPECT_EQ(fallbackText(v), standardText(v)) << v;
    const std::vector<double> doubles{0.1,     1e23,    5e-324, 1.7976931348623157e308,
                                      1.0 / 3, 123.456, 1e21,   1e-7};
    for (double v : doubles) EXPECT_EQ(fallbackText(v), standardText(v)) << v;
}

TEST(FloatChars, WritesWhatTheStandardFormWritesForSpreadBitPatterns) {
    // Every float exponent and many mantissas, from a fixed sequence.
    std::uint32_t state = 12345;
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, so the sequence is well defined and the same on
        // each run.
        state = state * 1664525u + 1013904223u;
        const float v = std::bit_cast<float>(state);
        // Infinities and NaNs have all eight exponent bits set, which is one pattern in 256. An
        // even spread would skip about 78 of the 20000, well within the margin that the count
        // below allows.
        if (!std::isfinite(v)) continue;
        ASSERT_EQ(fallbackText(v), standardText(v)) << std::hex << state;
        ++checked;
    }
    EXPECT_GT(checked, 19000);
}

TEST(FloatChars, SpecialValuesAndShortBuffers) {
    EXPECT_EQ(fallbackText(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(fallbackText(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(fallbackText(std::numeric_limits<float>::quiet_NaN()), "nan");
    // "0.125" needs five characters and only three fit; the failure must be reported with ptr at
    // the end of the buffer.
    char small[3];
    auto result = pm::compat::floatingToChars(small, small + sizeof small, 0.125f);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, small + sizeof small);
}

TEST(FloatChars, ReadsWhatTheStandardFormReads) {
    const std::vector<std::string> inputs{"1.5",    "-0.25", "+1",   " 1",    "1e",    "1e+",
                                          "2E-3x",  "0x10",  ".5",   "5.",    ".",     "",
                                          "-",      "abc",   "inf",  "-INF",  "nan",   "1e999",
                                          "-1e999", "12ab",  "0.1f", "00012", "1e-400"};
    for (const std::string& text : inputs) {
        // None of the inputs spells -7, so a value that a failed read has touched shows up.
        double expected = -7.0, actual = -7.0;
        const auto want = std::from_chars(text.data(), text.data() + text.size(), expected);
        const auto got =
            pm::compat::floatingFromChars(text.data(), text.data() + text.size(), actual);
        EXPECT_EQ(got.ec, want.ec) << '"' << text << '"';
        // The end offset shows how much was consumed: "2E-3x" stops at 4, before the x, and "0x10"
        // stops at 1, after the zero.
        EXPECT_EQ(got.ptr - text.data(), want.ptr - text.data()) << '"' << text << '"';
        // NaN never equals itself, so for "nan" just the error code and the end offset are
        // compared.
        if (want.ec == std::errc() && !std::isnan(expected)) {
            EXPECT_EQ(actual, expected) << '"' << text << '"';
        } else if (want.ec != std::errc()) {
            EXPECT_EQ(actual, -7.0) << "a failed read leaves the value alone: \"" << text << '"';
        }
    }
}

TEST(FloatChars, ReadsBackWhatItWrites) {
    for (float v : {0.1f, 3.4e38f, 1e-45f, -123.75f}) {
        const std::string text = fallbackText(v);
        // Reading into a float exercises that type, where the table of inputs above reads doubles.
        float back = 0;
        const auto result =
            pm::compat::floatingFromChars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(result.ec, std::errc());
        EXPECT_EQ(back, v) << text;
    }
}

}  // namespace
