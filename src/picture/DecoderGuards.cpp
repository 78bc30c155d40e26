#include "picture/DecoderGuards.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace GAME::Picture {

namespace {

class Bytes {
  public:
    explicit Bytes(const ReadBytes& read) : read_(read) {}
    // The next byte, or -1 at the end.
    int next() {
        if (at_ == held_) {
            held_ = read_(buffer_.data(), buffer_.size());
            at_ = 0;
            if (held_ == 0) return -1;
        }
        return buffer_[at_++];
    }
    bool skip(long count) {
        while (count > 0) {
            if (at_ == held_) {
                held_ = read_(buffer_.data(), buffer_.size());
                at_ = 0;
                if (held_ == 0) return false;
            }
            const std::size_t n = std::min(std::size_t(count), held_ - at_);
            at_ += n;
            count -= long(n);
        }
        return true;
    }
    // Fills `out` whole, or says it could not.
    bool read(std::uint8_t* out, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            const int c = next();
            if (c < 0) return false;
            out[i] = std::uint8_t(c);
        }
        return true;
    }

  private:
    const ReadBytes& read_;
    std::array<std::uint8_t, 16 * 1024> buffer_{};
    std::size_t held_ = 0, at_ = 0;
};

constexpr int kSoi = 0xD8, kEoi = 0xD9, kDht = 0xC4;

bool hasNoLength(int marker) {
    return marker == 0x00 || marker == 0x01 || marker == kSoi || (marker >= 0xD0 && marker <= 0xD7);
}

}  // namespace

bool jpegHuffmanTablesFit(const ReadBytes& read) {
    Bytes in(read);
    // The decoder takes any run of 0xFF for the start of the first marker, as for the others.
    if (in.next() != 0xFF) return true;
    int first = in.next();
    while (first == 0xFF) first = in.next();
    if (first != kSoi) return true;
    for (;;) {
        // Between segments, and in the coded data of a scan, the decoder looks for the next
        // 0xFF and takes the byte after any fill as the marker; so does this walk.
        int c = in.next();
        if (c < 0) return true;
        if (c != 0xFF) continue;
        do c = in.next();
        while (c == 0xFF);
        if (c < 0 || c == kEoi) return true;
        if (hasNoLength(c)) continue;
        const int high = in.next(), low = in.next();
        if (low < 0) return true;
        long left = long(high) << 8 | low;
        left -= 2;
        if (c != kDht) {
            if (left > 0 && !in.skip(left)) return true;
            continue;
        }
        // Tables follow one another while the segment's length lasts, as the decoder reads them.
        while (left > 0) {
            // Past the end of the file the decoder reads zeros: counts cut short still add up.
            in.next();  // the table's class and number
            long codes = 0;
            for (int i = 0; i < 16; ++i) codes += std::max(in.next(), 0);
            if (codes > 256) return false;
            if (!in.skip(codes)) return true;
            left -= 17 + codes;
        }
    }
}

bool pngChunksFitTheFile(const ReadBytes& read) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes in(read);
    std::uint8_t start[sizeof kSignature];
    if (!in.read(start, sizeof start) || std::memcmp(start, kSignature, sizeof start) != 0)
        return true;
    for (;;) {
        // Length and type, then the chunk's data and its checksum.
        const int first = in.next();
        if (first < 0) return true;  // the file ends between chunks
        std::uint8_t head[8] = {std::uint8_t(first)};
        if (!in.read(head + 1, 7)) return false;
        const std::uint32_t length = std::uint32_t(head[0]) << 24 | std::uint32_t(head[1]) << 16 |
                                     std::uint32_t(head[2]) << 8 | std::uint32_t(head[3]);
        if (!in.skip(long(length) + 4)) return false;
        if (std::memcmp(head + 4, "IEND", 4) == 0) return true;
    }
}

}  // namespace GAME::Picture
