/*
 * Holds the preference store to one contract by running the same checks against a memory store and
 * an SQLite store. The table of backends near the end supplies a factory, the fixture calls it
 * with a temporary folder before a test body runs, and the body works through the common interface
 * alone. The checks cover exact round trips, literal keys, defaults, conversion on reading,
 * deletion and listing order. Defaults passed to reads differ from the stored values, so a lost
 * value shows up as a mismatch.
 */
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/ScopedLogCapture.h"
#include "platform/core/SqlitePreferenceStore.h"
#include "platform/core/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pm::platform {
namespace {

// Every backend must behave alike; each test runs once per backend.
struct Backend {
    // Ends up in the test's name through backendName, so it must be unique and made of characters
    // GoogleTest accepts there.
    std::string name;
    // Called once for each test; a null result fails the test in SetUp.
    std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path& folder)> make;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in place of the
// raw bytes of the struct.
void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

class PreferenceStoreTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        store_ = GetParam().make(folder_.path());
        // A fatal failure in SetUp keeps the test body from running, which matters because store()
        // dereferences the pointer unchecked.
        ASSERT_NE(store_, nullptr);
    }
    PreferenceStore& store() { return *store_; }

  private:
    // Declared before store_, so it is built first and destroyed last: the store is gone before
    // its folder object is.
    testing::TempDir folder_;
    std::unique_ptr<PreferenceStore> store_;
};

TEST_P(PreferenceStoreTest, IntsRoundTrip) {
    // Reusing one key also checks that a later write replaces the earlier value. 99 is not in the
    // list, so a missing value cannot pass for a stored one.
    for (int value : {0, 1, -1, 42, INT_MIN, INT_MAX}) {
        store().setInt("CurrentLevel", value);
        EXPECT_EQ(store().getInt("CurrentLevel", 99), value);
    }
}

TEST_P(PreferenceStoreTest, FloatsRoundTripBitForBit) {
    // 1e-40f is below the smallest normal float, so it is lost if subnormals are flushed to zero
    // on the way.
    const float values[] = {0.0f,
                            -0.0f,
                            0.1f,
                            -123.456f,
                            1e-40f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float value : values) {
        store().setFloat("volume", value);
        const float back = store().getFloat("volume", 99.0f);
        EXPECT_EQ(back, value);
        // -0.0f == 0.0f holds, so only the sign bit tells whether the minus survived.
        EXPECT_EQ(std::signbit(back), std::signbit(value)) << value;
    }
    store().setFloat("volume", std::numeric_limits<float>::quiet_NaN());
    // NaN equals nothing, itself included, so it needs isnan. SQLite turns a NaN bound as a real
    // into NULL, which makes this value easy to lose.
    EXPECT_TRUE(std::isnan(store().getFloat("volume", 1.0f)));
    EXPECT_TRUE(store().hasKey("volume"));
}

TEST_P(PreferenceStoreTest, StringsRoundTripUnchanged) {
    // The string with a NUL needs its length, 3 + 1 + 6 = 10, or it would end after "nul". The
    // split literal keeps the "e" from being read as a further hex digit of \x9f.
    const std::string values[] = {
        "",
        R"({"dataVersion":1.0,"trackVolumeInPercent":80.0,"soundsVolumeInPercent":100.0})",
        "it's a \"quote\"; DROP TABLE prefs; --",
        "Gr\xc3\xb6\xc3\x9f"
        "e \xf0\x9f\x8d\x9d",
        std::string("nul\0inside", 10),
        std::string(100000, 'x'),
    };
    for (const std::string& value : values) {
        store().setString("StoredData", value);
        EXPECT_EQ(store().getString("StoredData", "missing"), value);
    }
}

TEST_P(PreferenceStoreTest, KeysAreTakenLiterally) {
    // These differ only by case or a trailing blank, or mean something in SQL: a quote, the LIKE
    // wildcards and a parameter name.
    const std::string keys[] = {"a",
                                "A",
                                "a ",
                                "'; DELETE FROM prefs; --",
                                "%",
                                "_",
                                "?1",
                                "Gr\xc3\xb6\xc3\x9f"
                                "e"};
    int n = 0;
    for (const std::string& key : keys) {
        store().setInt(key, n++);
    }
    // Reading starts after all the writes, so merged keys show: if "a" and "A" were one key, "a"
    // would read 1 and not 0.
    n = 0;
    for (const std::string& key : keys) {
        EXPECT_EQ(store().getInt(key, -1), n++) << key;
    }
    EXPECT_FALSE(store().hasKey("b"));
}

TEST_P(PreferenceStoreTest, MissingKeyGivesTheDefault) {
    EXPECT_FALSE(store().hasKey("Sounds"));
    EXPECT_EQ(store().getInt("Sounds"), 0);
    EXPECT_EQ(store().getInt("Sounds", 1), 1);
    EXPECT_EQ(store().getFloat("Sounds"), 0.0f);
    EXPECT_EQ(store().getFloat("Sounds", 2.5f), 2.5f);
    EXPECT_EQ(store().getString("Sounds"), "");
    EXPECT_EQ(store().getString("Sounds", "none"), "none");
}

TEST_P(PreferenceStoreTest, FloatsAndStringsAreReadOnlyAsWhatTheyWereWrittenAs) {
    store().setInt("int", 5);
    store().setFloat("float", 5.0f);
    store().setString("string", "5");

    // Only int reads convert. A stored int 5 is not handed out as 5.0f, and the key still exists
    // although the read gives the default.
    EXPECT_EQ(store().getFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store().getString("int", "d"), "d");
    EXPECT_EQ(store().getString("float", "d"), "d");
    EXPECT_EQ(store().getFloat("string", -1.0f), -1.0f);
    EXPECT_TRUE(store().hasKey("int") && store().hasKey("float") && store().hasKey("string"));
}

// An int read takes any value that is exactly a whole number in the int range; anything
// else counts as missing, with a warning that names the key.
struct IntRead {
    const char* name;
    PreferenceValue stored;
    // Empty when the stored value must count as missing.
    std::optional<int> read;
};

TEST_P(PreferenceStoreTest, TakesExactWholeNumbersAndCountsAnythingElseAsMissing) {
    const IntRead cases[] = {
        {"Int", 5, 5},
        {"Smallest", INT_MIN, INT_MIN},
        {"WholeFloat", 5.0f, 5},
        {"NegativeWholeFloat", -3.0f, -3},
        {"FractionalFloat", 5.5f, std::nullopt},
        {"FloatBeyondInt", 3e9f, std::nullopt},
        {"Infinity", std::numeric_limits<float>::infinity(), std::nullopt},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), std::nullopt},
        {"Text", std::string("5"), 5},
        {"NegativeText", std::string("-12"), -12},
        {"WholeDecimalText", std::string("5.0"), 5},
        {"LargestText", std::string("2147483647"), INT_MAX},
        {"TextBeyondInt", std::string("2147483648"), std::nullopt},
        {"FractionText", std::string("5.25"), std::nullopt},
        {"Words", std::string("five"), std::nullopt},
        {"Empty", std::string(""), std::nullopt},
        {"LeadingBlank", std::string(" 5"), std::nullopt},
        {"TrailingWords", std::string("5 apples"), std::nullopt},
        {"InfinityText", std::string("inf"), std::nullopt},
    };
    for (const IntRead& c : cases) {
        SCOPED_TRACE(c.name);
        // The same key takes each case in turn, so the value's type changes between cases as well.
        store().write("CurrentLevel", c.stored);
        // Opened after the write and anew for each case, so only the warnings of the two reads
        // below are counted.
        ScopedLogCapture capture;
        EXPECT_EQ(store().findInt("CurrentLevel"), c.read);
        EXPECT_EQ(store().getInt("CurrentLevel", 77), c.read.value_or(77));
        const auto warnings = capture.texts(LogLevel::warning);
        if (c.read) {
            EXPECT_TRUE(warnings.empty());
        } else {
            // Fatal, because the next line indexes the list.
            ASSERT_EQ(warnings.size(), 2u);  // one per read
            EXPECT_NE(warnings[0].find("'CurrentLevel'"), std::string::npos) << warnings[0];
        }
    }
    // A key that was never written is also missing, but that is ordinary and must not warn.
    ScopedLogCapture capture;
    EXPECT_EQ(store().findInt("never written"), std::nullopt);
    EXPECT_EQ(capture.count(LogLevel::warning), 0u);
}

TEST_P(PreferenceStoreTest, WritingAnotherTypeReplacesTheType) {
    store().setInt("LastColorIndex", 3);
    store().setString("LastColorIndex", "three");
    // "three" is no whole number, so the default comes back; a 3 here would mean the old int was
    // still there.
    EXPECT_EQ(store().getInt("LastColorIndex", -1), -1);
    EXPECT_EQ(store().getString("LastColorIndex"), "three");
    // One entry, not two: a key has a single value whatever its type.
    EXPECT_EQ(store().entries(),
              (std::vector<PreferenceEntry>{{"LastColorIndex", PreferenceType::string, "three"}}));
}

TEST_P(PreferenceStoreTest, DeleteKeyRemovesOnlyThatKey) {
    store().setInt("CurrentLevel", 4);
    store().setInt("Diamonds", 350);
    store().deleteKey("CurrentLevel");
    // Deleting a key that does not exist must do nothing.
    store().deleteKey("never written");
    EXPECT_FALSE(store().hasKey("CurrentLevel"));
    EXPECT_EQ(store().getInt("Diamonds"), 350);
}

TEST_P(PreferenceStoreTest, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    store().setInt("CurrentLevel", 4);
    store().setFloat("f", 1.0f);
    store().setString("StoredData", "{}");
    store().deleteAll();
    EXPECT_TRUE(store().entries().empty());
    EXPECT_FALSE(store().hasKey("CurrentLevel"));
    // Writing after the wipe shows that only the entries went, not what the store needs to work.
    store().setInt("CurrentLevel", 1);
    EXPECT_EQ(store().getInt("CurrentLevel"), 1);
}

TEST_P(PreferenceStoreTest, EntriesAreSortedBytewiseWithTypeAndText) {
    // Written out of order on purpose. By first byte the order is B 0x42, _ 0x5f, a 0x61, b 0x62,
    // i 0x69, then 0xc3, which a comparison of signed chars would put first.
    store().setString("b", "bee");
    store().setInt("a", -7);
    store().setFloat("B", 0.1f);
    store().setInt("\xc3\xa9", 1);  // above every ASCII byte
    store().setFloat("_", 2.0f);
    store().setFloat("inf", std::numeric_limits<float>::infinity());

    // Floats are listed in short form: 0.1f as "0.1" and 2.0f as "2", without a decimal point.
    const std::vector<PreferenceEntry> expected = {
        {"B", PreferenceType::floating, "0.1"},   {"_", PreferenceType::floating, "2"},
        {"a", PreferenceType::integer, "-7"},     {"b", PreferenceType::string, "bee"},
        {"inf", PreferenceType::floating, "inf"}, {"\xc3\xa9", PreferenceType::integer, "1"},
    };
    EXPECT_EQ(store().entries(), expected);
}

const Backend kBackends[] = {
    Backend{"Memory",
            [](const std::filesystem::path&) -> std::unique_ptr<PreferenceStore> {
                return std::make_unique<MemoryPreferenceStore>();
            }},
    Backend{"Sqlite",
            [](const std::filesystem::path& folder) -> std::unique_ptr<PreferenceStore> {
                // Opening reports failure through the result, whose store is then null; SetUp
                // catches that.
                return SqlitePreferenceStore::open(folder / "prefs.sqlite3").store;
            }},
};

std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param.name;
}

// Without this the TEST_P bodies would have no parameters to run with. A new backend only needs an
// entry in kBackends.
INSTANTIATE_TEST_SUITE_P(Backends, PreferenceStoreTest, ::testing::ValuesIn(kBackends),
                         backendName);

}  // namespace
}  // namespace pm::platform
