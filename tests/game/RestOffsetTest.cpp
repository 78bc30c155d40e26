#include "level/RestOffset.h"

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kBack{0.0f, 0.0f, -1.0f};

struct RestCase {
    std::string name;
    glm::vec3 offset;
};

void PrintTo(const RestCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class RestOffsetTest : public ::testing::TestWithParam<RestCase> {};

// For every two words of the table, a name holding the later word first still rests as the
// earlier word: the table's order decides, not the word's place in the name.
TEST(RestOffsetOrderTest, EveryEarlierWordWinsOverEveryLaterOne) {
    const std::vector<RestCase> table{
        {"Key", kForward * 4.5f},   {"ChickenLeg", kBack * 4.5f}, {"Cheese", kBack * 2.5f},
        {"Diamond1", kBack * 1.0f}, {"House", kBack * 4.5f},      {"Ham", kBack * 2.5f},
        {"Diamond2", kBack * 2.5f}, {"Steak", kForward * 2.0f},   {"Diamond3", kBack * 5.0f},
        {"Sprout", kBack * 4.0f},   {"Candy", kBack * 2.5f},      {"WaterMelon", kBack * 2.5f}};
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            const std::string name = table[j].name + table[i].name;
            EXPECT_EQ(GAME::Level::RestOffset(name), table[i].offset) << name;
        }
    }
}

TEST_P(RestOffsetTest, TheFirstWordOfTheTableInTheNameDecides) {
    EXPECT_EQ(GAME::Level::RestOffset(GetParam().name), GetParam().offset) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, RestOffsetTest,
    ::testing::Values(
        // Each word on its own.
        RestCase{"Key", kForward * 4.5f}, RestCase{"ChickenLeg", kBack * 4.5f},
        RestCase{"Cheese", kBack * 2.5f}, RestCase{"Diamond1", kBack * 1.0f},
        RestCase{"House", kBack * 4.5f}, RestCase{"Ham", kBack * 2.5f},
        RestCase{"Diamond2", kBack * 2.5f}, RestCase{"Steak", kForward * 2.0f},
        RestCase{"Diamond3", kBack * 5.0f}, RestCase{"Sprout", kBack * 4.0f},
        RestCase{"Candy", kBack * 2.5f}, RestCase{"WaterMelon", kBack * 2.5f},
        // Substrings anywhere in the name; earlier table words win whatever their place.
        RestCase{"Diamond10", kBack * 1.0f}, RestCase{"BigSteak(Clone)", kForward * 2.0f},
        RestCase{"HamSteak", kBack * 2.5f}, RestCase{"SteakHam", kBack * 2.5f},
        RestCase{"WaterMelonKey", kForward * 4.5f}, RestCase{"Diamond3Diamond2", kBack * 2.5f},
        // Case matters, and a name without any word rests where it stands.
        RestCase{"key", glm::vec3(0.0f)}, RestCase{"Donkey", glm::vec3(0.0f)},
        RestCase{"Diamond", glm::vec3(0.0f)}, RestCase{"Watermelon", glm::vec3(0.0f)},
        RestCase{"", glm::vec3(0.0f)}),
    [](const ::testing::TestParamInfo<RestCase>& info) {
        std::string n = info.param.name.empty() ? "Empty" : info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n + "_" + std::to_string(info.index);
    });

}  // namespace
