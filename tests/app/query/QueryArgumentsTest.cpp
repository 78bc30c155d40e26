/*
 * Checks that a web address's query string becomes the same argument list a command line would
 * give, and that parseOptions then reads it with the same results and messages.
 */
#include "app/QueryArguments.h"

#include <gtest/gtest.h>

#include "app/Options.h"

namespace pm::app {
namespace {

using Args = std::vector<std::string>;

// A bare name becomes an option, and name=value becomes two arguments split at the first equals
// sign, so a=b survives as a value. Empty parts vanish, existing dashes are kept, and broken
// escapes such as %zz stay as written.
TEST(QueryArguments, TurnsTheAddressIntoTheCommandLine) {
    const struct {
        const char* query;
        Args args;
    } cases[] = {
        {"?autoplay&levels=2&from-level=5", {"--autoplay", "--levels", "2", "--from-level", "5"}},
        {"", {}},
        {"?", {}},
        {"show-store", {"--show-store"}},
        {"?&&autoplay&", {"--autoplay"}},
        {"?levels=", {"--levels", ""}},
        {"?data-dir=%2Fsaves%2Fa+b", {"--data-dir", "/saves/a b"}},
        {"?--autoplay&-h", {"--autoplay", "-h"}},
        {"?size=540x960&x=%zz%4", {"--size", "540x960", "--x", "%zz%4"}},
        {"?screenshot=a=b", {"--screenshot", "a=b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(queryArguments(c.query), c.args) << c.query;
}

TEST(QueryArguments, TheDesktopParserReadsTheResult) {
    auto parsed = parseOptions(queryArguments("?autoplay&levels=2&from-level=5"));
    EXPECT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.autoplay);
    EXPECT_EQ(parsed.options.levels, 2);
    EXPECT_EQ(parsed.options.fromLevel, 5);

    // A rejected option reads exactly as it does on the command line.
    EXPECT_EQ(parseOptions(queryArguments("?levels=two")).error,
              parseOptions({"--levels", "two"}).error);
    // Without an equals sign no value is passed at all, unlike "?levels=", which passes an empty
    // one.
    EXPECT_EQ(parseOptions(queryArguments("?levels")).error, "--levels needs a value");
    EXPECT_EQ(parseOptions(queryArguments("?turbo")).error, "unknown option \"--turbo\"");
}

}  // namespace
}  // namespace pm::app
