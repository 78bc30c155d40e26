#include "platform/core/PrintableText.h"

#include <gtest/gtest.h>

#include <string>

namespace pm::platform {
namespace {

TEST(PrintableTextTest, EscapesWhatATerminalOrAListingWouldObey) {
    struct Case {
        std::string text;
        std::string printed;
    };
    const Case cases[] = {
        {"CurrentLevel", "CurrentLevel"},
        {"", ""},
        {R"({"dataVersion":1.0})", R"({"dataVersion":1.0})"},
        {"two\nlines", "two\\nlines"},
        {"tab\there\r", "tab\\there\\r"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {std::string("nul\0inside", 10), "nul\\x00inside"},
        {"del\x7f", "del\\x7f"},
        {"back\\slash", "back\\\\slash"},
        // Other languages' letters and emoji stay as they are.
        {"Gr\xc3\xb6\xc3\x9f"
         "e \xf0\x9f\x8d\x9d",
         "Gr\xc3\xb6\xc3\x9f"
         "e \xf0\x9f\x8d\x9d"},
        // C1 controls, which some terminals take as the start of an escape sequence.
        {"\xc2\x9b"
         "2J\xc2\x85",
         "\\u009b2J\\u0085"},
        // Bytes that are not UTF-8: a lone byte, a cut sequence, an overlong form, a surrogate.
        {"\x9b", "\\x9b"},
        {"\xe2\x82", "\\xe2\\x82"},
        {"\xc0\xaf", "\\xc0\\xaf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printableText(c.text), c.printed);
    }
}

}  // namespace
}  // namespace pm::platform
