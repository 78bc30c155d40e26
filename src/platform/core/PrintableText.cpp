/*
 * Escapes text in one left-to-right pass: ASCII is handled byte by byte, and anything higher goes
 * through a UTF-8 decoder that reports a length and a code point. A length of 0 makes the pass
 * escape one byte and resume at the next, so a broken sequence does not swallow the good text
 * after it.
 */
#include "platform/core/PrintableText.h"

#include <cstdint>

namespace pm::platform {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void appendHexByte(std::string& out, unsigned char byte) {
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xf];
}

bool continuation(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

// The length of the well-formed UTF-8 sequence starting at `at`, or 0: no overlong forms,
// no surrogates, nothing above U+10FFFF.
std::size_t sequenceLength(std::string_view text, std::size_t at, std::uint32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t lowest = 0;
    // Leads c0 and c1 could only begin overlong forms, and f5 upward would exceed the limit, so
    // neither range is listed.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1f;
        lowest = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0f;
        lowest = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - at < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!continuation(byte(i))) return 0;
        // Each continuation byte adds six bits: e2 82 ac goes 0x2, 0x82, 0x20ac.
        code = (code << 6) | (byte(i) & 0x3f);
    }
    // The right byte pattern is not enough: e0 80 80 decodes to 0, below 0x800, and ed a0 80 to
    // the surrogate 0xd800.
    if (code < lowest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return length;
}

}  // namespace

std::string printableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            switch (byte) {
                case '\\':
                    // Doubling it keeps a literal backslash and n in the text distinct from an
                    // escaped newline.
                    out += "\\\\";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    if (byte < 0x20 || byte == 0x7f) {
                        appendHexByte(out, byte);
                    } else {
                        out += static_cast<char>(byte);
                    }
            }
            ++at;
            continue;
        }
        std::uint32_t code = 0;
        const std::size_t length = sequenceLength(text, at, code);
        if (length == 0) {
            appendHexByte(out, byte);
            ++at;
        } else if (code <= 0x9f) {
            // Decoded codes start at 0x80, so this branch sees 0x80 to 0x9f and two digits
            // suffice: c2 9b gives code 0x9b.
            out += "\\u00";
            out += kHex[code >> 4];
            out += kHex[code & 0xf];
            at += length;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

}  // namespace pm::platform
