#pragma once
// The browser's command line is the page address: "?autoplay&levels=2&from-level=5" means
// "--autoplay --levels 2 --from-level 5", so the desktop's option parser reads both.
#include <string>
#include <string_view>
#include <vector>

namespace pm::app {

// Each "name" or "name=value" between '&'s becomes "--name" (a name already starting with
// '-' is kept as written), followed by the value as an argument of its own when there is an
// '='. Percent escapes and '+' (a space) are decoded in both; a leading '?' is skipped.
std::vector<std::string> queryArguments(std::string_view query);

}  // namespace pm::app
