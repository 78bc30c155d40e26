/*
 * Checks the JSON text form of StoredData in both directions, comparing ToJson with exact strings
 * and giving FromJson texts it must accept or refuse. The write tests pin member order, spacing
 * and number format, and a round trip joins the two halves. Two parameterized suites then run
 * FromJson over tables of texts: one expects given values, the other an empty optional and a
 * filled-in problem string.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "framework/data/StoredData.h"

using GAME::SaveAndLoadData::StoredData;

TEST(StoredData, WritesTheThreeMembersInOrderWithoutWhitespace) {
    const StoredData data{1.0f, 75.0f, 50.5f};
    EXPECT_EQ(data.ToJson(),
              R"({"dataVersion":1.0,"trackVolumeInPercent":75.0,"soundsVolumeInPercent":50.5})");
}

TEST(StoredData, WritesTheShortestFormOfEachFloat) {
    // Neither 0.1f nor 33.3f is exact in binary. Widened to double, 0.1f would print as
    // 0.10000000149011612, so the digits must be the shortest for the float itself. A whole number
    // keeps its ".0".
    const StoredData data{0.1f, 33.3f, 0.0f};
    EXPECT_EQ(data.ToJson(),
              R"({"dataVersion":0.1,"trackVolumeInPercent":33.3,"soundsVolumeInPercent":0.0})");
}

TEST(StoredData, WritesANonFiniteValueAsZeroSoTheRecordStaysReadable) {
    const StoredData data{2.0f, std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity()};
    const std::string json = data.ToJson();
    EXPECT_EQ(json,
              R"({"dataVersion":2.0,"trackVolumeInPercent":0.0,"soundsVolumeInPercent":0.0})");
    // JSON has no literal for NaN or infinity, so reading the text back proves the zeros left it
    // parseable.
    EXPECT_TRUE(StoredData::FromJson(json).has_value());
}

TEST(StoredData, ReadsBackWhatItWrites) {
    const StoredData data{1.25f, 0.3f, 99.99f};
    // The comparison has no tolerance, and an empty optional never equals a value, so a failed
    // read fails here too.
    EXPECT_EQ(StoredData::FromJson(data.ToJson()), data);
}

namespace {

struct ReadCase {
    std::string name;
    std::string text;
    StoredData expected;
};

class StoredDataRead : public ::testing::TestWithParam<ReadCase> {};

}  // namespace

TEST_P(StoredDataRead, AcceptsTheRecord) {
    const ReadCase& c = GetParam();
    std::string problem;
    const auto data = StoredData::FromJson(c.text, &problem);
    // Stops the test on an empty optional, so the dereference below is not reached, and prints the
    // reader's reason.
    ASSERT_TRUE(data.has_value()) << problem;
    EXPECT_EQ(*data, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, StoredDataRead,
    ::testing::Values(
        ReadCase{"StoredForm",
                 R"({"dataVersion":1.0,"trackVolumeInPercent":75.0,"soundsVolumeInPercent":50.5})",
                 {1.0f, 75.0f, 50.5f}},
        ReadCase{"AnyOrder",
                 R"({"soundsVolumeInPercent":3,"dataVersion":1,"trackVolumeInPercent":2})",
                 {1.0f, 2.0f, 3.0f}},
        ReadCase{"IntegerExponentAndNegativeForms",
                 R"({"dataVersion":-2,"trackVolumeInPercent":7.5e1,"soundsVolumeInPercent":1E-1})",
                 {-2.0f, 75.0f, 0.1f}},
        ReadCase{"Whitespace",
                 " {\n \"dataVersion\" : 4 ,\t\"trackVolumeInPercent\":5 } ",
                 {4.0f, 5.0f, 0.0f}},
        ReadCase{"MissingMembersKeepZero", R"({"trackVolumeInPercent":80})", {0.0f, 80.0f, 0.0f}},
        ReadCase{"EmptyObject", "{}", {0.0f, 0.0f, 0.0f}},
        ReadCase{"UnknownMembersAreIgnored",
                 R"({"dataVersion":1,"extra":"text","more":[1,2]})",
                 {1.0f, 0.0f, 0.0f}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

namespace {

struct BadCase {
    std::string name;
    std::string text;
};

class StoredDataReject : public ::testing::TestWithParam<BadCase> {};

}  // namespace

// A record is a small fixed object; text far longer is refused before any parsing, whatever it
// holds, while a record padded up to the limit is still read.
TEST(StoredData, RefusesTextAboveTheLimitUnread) {
    const std::string record = R"({"dataVersion":2,"trackVolumeInPercent":50})";
    // Trailing spaces bring the text to exactly kMaxJsonBytes. The subtraction is unsigned, so the
    // record must stay shorter than the limit.
    const std::string padded = record + std::string(StoredData::kMaxJsonBytes - record.size(), ' ');
    ASSERT_TRUE(StoredData::FromJson(padded).has_value());
    EXPECT_EQ(StoredData::FromJson(padded)->trackVolumeInPercent, 50.0f);

    std::string problem;
    EXPECT_FALSE(StoredData::FromJson(padded + " ", &problem).has_value());
    EXPECT_EQ(problem, "it is 4097 bytes, more than the 4096 a record may have");
    // 10 << 20 is 10 * 1048576 = 10485760 open brackets. A message about size, not nesting, shows
    // that the length is checked first.
    EXPECT_FALSE(StoredData::FromJson(std::string(10 << 20, '['), &problem).has_value());
    EXPECT_EQ(problem, "it is 10485760 bytes, more than the 4096 a record may have");
}

TEST_P(StoredDataReject, GivesNoRecordAndSaysWhy) {
    std::string problem;
    EXPECT_FALSE(StoredData::FromJson(GetParam().text, &problem).has_value());
    EXPECT_FALSE(problem.empty());
}

// DeepNest is exactly 4096 brackets, which the length limit lets through, so the refusal has to
// come from parsing. 1e39 is valid JSON and fits a double, but lies above the largest float, about
// 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Damaged, StoredDataReject,
    ::testing::Values(BadCase{"Empty", ""}, BadCase{"NotJson", "not json"},
                      BadCase{"Truncated", R"({"dataVersion":1.0,"trackVolu)"},
                      BadCase{"Null", "null"}, BadCase{"Array", "[1,2,3]"}, BadCase{"Number", "42"},
                      BadCase{"String", R"("{}")"},
                      BadCase{"MemberIsString", R"({"dataVersion":"1.0"})"},
                      BadCase{"MemberIsNull", R"({"dataVersion":1,"trackVolumeInPercent":null})"},
                      BadCase{"MemberIsBool", R"({"soundsVolumeInPercent":true})"},
                      BadCase{"MemberIsObject", R"({"dataVersion":{"v":1}})"},
                      BadCase{"MemberBeyondFloat", R"({"dataVersion":1e39})"},
                      BadCase{"TrailingText", R"({"dataVersion":1} x)"},
                      BadCase{"DeepNest", std::string(4096, '[')}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });
