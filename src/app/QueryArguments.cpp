/*
 * Splits a query string into command-line arguments. The cutting at '&' and '=' comes before
 * decoding, so an escaped "%26" or "%3D" ends up as plain text inside a name or value instead of
 * dividing it.
 */
#include "app/QueryArguments.h"

namespace pm::app {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An escape that is not two hexadecimal digits stays as written, as browsers leave it.
std::string decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter 'A'.
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> queryArguments(std::string_view query) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    std::vector<std::string> args;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (part.empty()) continue;
        const std::size_t eq = part.find('=');
        std::string name = decode(part.substr(0, eq));
        args.push_back(name.starts_with('-') ? name : "--" + name);
        // Only the first '=' divides, so "a=b=c" gives "--a" and "b=c". "a=" still adds an empty
        // argument, while a bare "a" adds none.
        if (eq != std::string_view::npos) args.push_back(decode(part.substr(eq + 1)));
    }
    return args;
}

}  // namespace pm::app
