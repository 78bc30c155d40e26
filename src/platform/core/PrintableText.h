#pragma once

#include <string>
#include <string_view>

namespace pm::platform {

// Text from a store or a file made safe for a terminal and for one-entry-a-line listings:
// a backslash becomes "\\", newline, carriage return and tab become "\n", "\r" and "\t",
// other control bytes and bytes that are not UTF-8 become "\xHH", and the C1 control
// characters (which some terminals obey like escape sequences) become "\u0080".."\u009f".
// Everything else, other languages' letters included, passes through unchanged.
std::string printableText(std::string_view text);

}  // namespace pm::platform
