#include "picture/PictureDecoder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <stb/stb_image.h>

#include "picture/DecoderGuards.h"
#include "picture/PictureError.h"
#include "picture/PictureLimits.h"
#include "platform/render/ImageFile.h"

namespace GAME::Picture {

namespace {

// The EXIF segment sits in the first 64 KiB of a JPEG, after at most a few small ones.
constexpr std::size_t kExifSearchBytes = 128 * 1024;

// The bytes stb_image reads, from memory or a file. It reads in small steps through the
// callbacks; a read asked for after the last byte means the decoder wanted more than the
// file holds, which is how a picture cut short shows (stb_image itself would fill the
// missing part with grey and call it a success).
class Source {
  public:
    virtual ~Source() = default;
    virtual std::size_t readSome(std::uint8_t* out, std::size_t size) = 0;
    virtual void skipAhead(std::size_t count) = 0;
    virtual bool atEnd() = 0;
    virtual void rewind() = 0;

    bool askedPastEnd = false;

    stbi_io_callbacks callbacks() { return {&Source::read, &Source::skip, &Source::eof}; }

  private:
    static int read(void* user, char* data, int size) {
        auto& self = *static_cast<Source*>(user);
        if (size <= 0) return 0;
        const std::size_t got =
            self.readSome(reinterpret_cast<std::uint8_t*>(data), static_cast<std::size_t>(size));
        if (got == 0) self.askedPastEnd = true;
        return static_cast<int>(got);
    }
    static void skip(void* user, int count) {
        if (count > 0) static_cast<Source*>(user)->skipAhead(static_cast<std::size_t>(count));
    }
    static int eof(void* user) { return static_cast<Source*>(user)->atEnd() ? 1 : 0; }
};

class MemorySource final : public Source {
  public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::size_t readSome(std::uint8_t* out, std::size_t size) override {
        const std::size_t n = std::min(size, bytes_.size() - at_);
        if (n > 0) std::memcpy(out, bytes_.data() + at_, n);
        at_ += n;
        return n;
    }
    void skipAhead(std::size_t count) override { at_ += std::min(count, bytes_.size() - at_); }
    bool atEnd() override { return at_ >= bytes_.size(); }
    void rewind() override {
        at_ = 0;
        askedPastEnd = false;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

class FileSource final : public Source {
  public:
    explicit FileSource(std::FILE* file) : file_(file) {}
    ~FileSource() override { std::fclose(file_); }
    std::size_t readSome(std::uint8_t* out, std::size_t size) override {
        return std::fread(out, 1, size, file_);
    }
    void skipAhead(std::size_t count) override {
        // A skip past the end leaves the next read at the end, where it reads nothing.
        std::fseek(file_, static_cast<long>(count), SEEK_CUR);
    }
    bool atEnd() override {
        const int c = std::fgetc(file_);
        if (c == EOF) return true;
        std::ungetc(c, file_);
        return false;
    }
    void rewind() override {
        std::rewind(file_);
        askedPastEnd = false;
    }

  private:
    std::FILE* file_;
};

std::string sizeText(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

[[noreturn]] void refuseSize(const std::string& size, std::int64_t most) {
    throw PictureError("The picture is too large" + (size.empty() ? "" : ": " + size) +
                       "; the game takes up to " + std::to_string(most / 1'000'000) +
                       " megapixels and " + std::to_string(PictureLimits::kMaxSide) +
                       " pixels a side.");
}

std::int64_t largest(std::int64_t maxPixels, bool wide) {
    return wide ? maxPixels / 4 : maxPixels;
}

void checkSize(std::int64_t width, std::int64_t height, std::int64_t most) {
    if (width > PictureLimits::kMaxSide || height > PictureLimits::kMaxSide ||
        width * height > most)
        refuseSize(sizeText(width, height), most);
}

// stb_image refuses a PNG of more than 1 GiB of pixels while it reads the header, and then
// says only that it knows no such kind of file: the size is read here instead.
std::optional<std::pair<std::int64_t, std::int64_t>> pngSize(std::span<const std::uint8_t> start) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (start.size() < 24 || std::memcmp(start.data(), kSignature, 8) != 0 ||
        std::memcmp(start.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    auto read32 = [&](std::size_t at) {
        return std::int64_t(std::uint32_t(start[at]) << 24 | std::uint32_t(start[at + 1]) << 16 |
                            std::uint32_t(start[at + 2]) << 8 | start[at + 3]);
    };
    return std::pair(read32(16), read32(20));
}

// stb_image inflates a PNG's image data however far it goes, so a file of a few megabytes can
// ask for gigabytes; the data is inflated first only as far as the picture's size.
// Read up to the end chunk only: what follows it is never decoded.
void checkPngImageData(Source& source) {
    std::vector<std::uint8_t> bytes;
    // Appends up to `count` more bytes; false when the file ends first.
    auto take = [&](std::size_t count) {
        std::uint8_t block[64 * 1024];
        while (count > 0) {
            const std::size_t got = source.readSome(block, std::min(count, sizeof block));
            if (got == 0) return false;
            bytes.insert(bytes.end(), block, block + got);
            count -= got;
        }
        return true;
    };
    for (bool more = take(8); more && take(8);) {
        const std::uint8_t* head = bytes.data() + bytes.size() - 8;
        const std::size_t length = std::size_t(head[0]) << 24 | std::size_t(head[1]) << 16 |
                                   std::size_t(head[2]) << 8 | head[3];
        const bool end = std::memcmp(head + 4, "IEND", 4) == 0;
        more = take(length + 4) && !end;
    }
    source.rewind();
    const std::string problem = pm::platform::ImageFile::pngImageDataProblem(bytes);
    if (!problem.empty())
        throw PictureError("The file is damaged and cannot be read (" + problem + ").");
}

bool failedForSize() {
    const char* reason = stbi_failure_reason();
    return reason &&
           (std::strcmp(reason, "too large") == 0 || std::strcmp(reason, "outofmem") == 0);
}

DecodedPicture decode(Source& source, std::int64_t maxPixels) {
    DecodedPicture picture;
    std::vector<std::uint8_t> start(kExifSearchBytes);
    start.resize(source.readSome(start.data(), start.size()));
    picture.orientation = exifOrientation(start);
    source.rewind();
    const ReadBytes read = [&](std::uint8_t* out, std::size_t size) {
        return source.readSome(out, size);
    };
    const bool tablesFit = jpegHuffmanTablesFit(read);
    source.rewind();
    if (!tablesFit)
        throw PictureError(
            "The file is damaged and cannot be read (a table of its codes is too long).");
    const stbi_io_callbacks io = source.callbacks();
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_callbacks(&io, &source, &width, &height, &channels) || width < 1 ||
        height < 1) {
        if (const auto size = pngSize(start)) checkSize(size->first, size->second, maxPixels);
        throw PictureError("The file is not a picture the game can read.");
    }
    source.rewind();
    bool wide = stbi_is_16_bit_from_callbacks(&io, &source) != 0;
    source.rewind();
    wide = wide || stbi_is_hdr_from_callbacks(&io, &source) != 0;
    source.rewind();
    const std::int64_t most = largest(maxPixels, wide);
    checkSize(width, height, most);
    // After the size, so a picture too large is called that even when its file is cut short.
    const bool chunksFit = pngChunksFitTheFile(read);
    source.rewind();
    if (!chunksFit) throw PictureError("The file is cut short: part of the picture is missing.");
    if (pngSize(start)) checkPngImageData(source);

    int decodedWidth = 0, decodedHeight = 0, decodedChannels = 0;
    picture.pixels.reset(
        stbi_load_from_callbacks(&io, &source, &decodedWidth, &decodedHeight, &decodedChannels, 0));
    if (!picture.pixels) {
        if (source.askedPastEnd)
            throw PictureError("The file is cut short: part of the picture is missing.");
        if (failedForSize()) refuseSize(sizeText(width, height), most);
        const char* reason = stbi_failure_reason();
        throw PictureError(std::string("The file is damaged and cannot be read (") +
                           (reason ? reason : "no reason given") + ").");
    }
    if (source.askedPastEnd)
        throw PictureError("The file is cut short: part of the picture is missing.");
    if (decodedWidth != width || decodedHeight != height || decodedChannels < 1 ||
        decodedChannels > 4)
        throw PictureError(
            "The file is damaged and cannot be read (its header and its pixels "
            "do not agree).");
    picture.width = decodedWidth;
    picture.height = decodedHeight;
    picture.channels = decodedChannels;
    return picture;
}

}  // namespace

void DecodedPicture::Free::operator()(std::uint8_t* p) const {
    stbi_image_free(p);
}

DecodedPicture decodePicture(std::span<const std::uint8_t> bytes, std::int64_t maxPixels) {
    MemorySource source(bytes);
    return decode(source, maxPixels);
}

DecodedPicture decodePictureFile(const std::filesystem::path& file, std::int64_t maxPixels) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error && status.type() != std::filesystem::file_type::not_found)
        throw PictureError("The file cannot be opened (" + error.message() + ").");
    if (status.type() == std::filesystem::file_type::not_found)
        throw PictureError("There is no such file.");
    if (status.type() == std::filesystem::file_type::directory)
        throw PictureError("That is a folder, not a picture.");
    // A named pipe or a device would be read for ever, or block.
    if (status.type() != std::filesystem::file_type::regular)
        throw PictureError("That is not a file that holds a picture.");
    std::FILE* handle = std::fopen(file.c_str(), "rb");
    if (!handle)
        throw PictureError(std::string("The file cannot be opened (") + std::strerror(errno) +
                           ").");
    FileSource source(handle);
    return decode(source, maxPixels);
}

}  // namespace GAME::Picture
