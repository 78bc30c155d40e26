// Files through the decoder: every kind it reads, the EXIF orientation, and every kind of bad
// file refused with a message that says what is wrong.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "picture/PictureDecoder.h"
#include "picture/PictureError.h"
#include "picture/PlayerPicture.h"
#include "support/SyntheticPictures.h"

using namespace GAME::Picture;
using pm::testing::Pixels;
using pm::testing::rgb;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr Srgb8 kRed{220, 40, 40};
constexpr Srgb8 kBlue{40, 60, 200};

Pixels halves(int channels = 3) {
    return Pixels::paint(48, 32, channels, [&](int, int y) {
        std::vector<std::uint8_t> c = rgb(y < 16 ? kRed : kBlue);
        if (channels == 4) c.push_back(255);
        return c;
    });
}

std::string refusal(const Bytes& bytes) {
    try {
        decodePicture(bytes);
    } catch (const PictureError& e) {
        return e.what();
    }
    return "";
}

// A PNG header (signature and IHDR) claiming the given size; stb_image does not check CRCs.
Bytes pngHeader(std::uint32_t width, std::uint32_t height, int bitDepth) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {width, height})
        for (int s = 24; s >= 0; s -= 8) b.push_back(std::uint8_t(v >> s));
    b.insert(b.end(), {std::uint8_t(bitDepth), 2, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

Bytes bmpHeader(std::int32_t width, std::int32_t height) {
    Bytes b = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0};
    for (std::int32_t v : {width, height})
        for (int s = 0; s < 32; s += 8) b.push_back(std::uint8_t(std::uint32_t(v) >> s));
    b.insert(b.end(), {1, 0, 24, 0});
    b.resize(54, 0);
    return b;
}

class TempDir {
  public:
    TempDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("pastamill-picture-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::filesystem::path write(const std::string& name, const Bytes& bytes) const {
        std::ofstream(path_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path_ / name;
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The PNG with the length of its first chunk of the given type changed.
Bytes chunkLengthSet(Bytes png, const char* type, std::uint32_t length) {
    const auto at = std::search(png.begin(), png.end(), type, type + 4) - 4;
    for (int i = 0; i < 4; ++i) at[i] = std::uint8_t(length >> (24 - 8 * i));
    return png;
}

}  // namespace

TEST(PictureDecoder, ReadsEveryKindOfFileItKnows) {
    const Pixels colour = halves(), withAlpha = halves(4);
    const Pixels grey = Pixels::paint(20, 20, 1, [](int, int y) {
        return std::vector<std::uint8_t>{std::uint8_t(y < 10 ? 30 : 220)};
    });
    struct File {
        const char* kind;
        Bytes bytes;
        int width, height, channels;
    };
    const File files[] = {
        {"png", pm::testing::pngFile(colour), 48, 32, 3},
        {"png with alpha", pm::testing::pngFile(withAlpha), 48, 32, 4},
        {"grey png", pm::testing::pngFile(grey), 20, 20, 1},
        {"jpeg", pm::testing::jpegFile(colour), 48, 32, 3},
        {"grey jpeg", pm::testing::jpegFile(grey), 20, 20, 3},  // the writer stores colour
        {"bmp", pm::testing::bmpFile(colour), 48, 32, 3},
        {"tga", pm::testing::tgaFile(colour), 48, 32, 3},
        {"hdr", pm::testing::hdrFile(colour), 48, 32, 3},
        {"ppm", pm::testing::pnmFile(colour), 48, 32, 3},
        {"gif", pm::testing::gifFile(), 2, 2, 4},
    };
    for (const File& f : files) {
        SCOPED_TRACE(f.kind);
        DecodedPicture d;
        ASSERT_NO_THROW(d = decodePicture(f.bytes));
        EXPECT_EQ(d.width, f.width);
        EXPECT_EQ(d.height, f.height);
        EXPECT_EQ(d.channels, f.channels);
        if (f.width == 48) {
            // Through the whole reduction the two halves stay two halves.
            const PlayerPicture p = reducePicture(d.view(), d.orientation);
            EXPECT_EQ(p.palette.size(), 2u);
            EXPECT_NE(p.cell(3, 2), p.cell(3, 12));
        }
    }
    const DecodedPicture gif = decodePicture(pm::testing::gifFile());
    const std::uint8_t* p = gif.pixels.get();
    EXPECT_EQ(std::vector<std::uint8_t>(p, p + 16),
              (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255,
                                         255, 255}));
}

TEST(PictureDecoder, ReadsTheExifOrientationOfAPhoto) {
    const Bytes plain = pm::testing::jpegFile(halves());
    EXPECT_EQ(decodePicture(plain).orientation, Orientation::upright);
    for (bool bigEndian : {true, false}) {
        for (int value = 1; value <= 8; ++value) {
            SCOPED_TRACE(std::to_string(value) + (bigEndian ? " big-endian" : " little-endian"));
            const Bytes jpeg = pm::testing::withExifOrientation(plain, value, bigEndian);
            const DecodedPicture d = decodePicture(jpeg);
            EXPECT_EQ(static_cast<int>(d.orientation), value);
            EXPECT_EQ(d.width, 48);
        }
    }
    // A photo taken with the phone on its side: stored red on top, shown red on the right.
    const DecodedPicture turned = decodePicture(pm::testing::withExifOrientation(plain, 6, true));
    const PlayerPicture p = reducePicture(turned.view(), turned.orientation);
    EXPECT_NEAR(p.cell(14, 7).r, kRed.r, 4);
    EXPECT_NEAR(p.cell(0, 7).b, kBlue.b, 4);
    // Values outside 1-8 and a segment cut short count as upright.
    EXPECT_EQ(decodePicture(pm::testing::withExifOrientation(plain, 9, false)).orientation,
              Orientation::upright);
    Bytes cut = pm::testing::withExifOrientation(plain, 6, true);
    EXPECT_EQ(exifOrientation(std::span(cut).first(30)), Orientation::upright);
}

TEST(PictureDecoder, RefusesBadFilesWithAMessage) {
    const Bytes png = pm::testing::pngFile(halves());
    const Bytes jpeg = pm::testing::jpegFile(halves());
    const Bytes bmp = pm::testing::bmpFile(halves());
    const Bytes gif = pm::testing::gifFile();
    const std::string text = "This is a letter, not a picture.";
    struct Bad {
        const char* kind;
        Bytes bytes;
        const char* says;
    };
    const Bad bad[] = {
        {"empty", {}, "not a picture"},
        {"text", Bytes(text.begin(), text.end()), "not a picture"},
        {"png header only", Bytes(png.begin(), png.begin() + 33), "cut short"},
        {"png cut in its pixels", Bytes(png.begin(), png.end() - 30), "cut short"},
        {"png whose pixel chunk claims 1.5 GB", chunkLengthSet(png, "IDAT", 0x60000000),
         "cut short"},
        {"jpeg cut in its pixels", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() * 2 / 3),
         "cut short"},
        {"bmp cut in its pixels", Bytes(bmp.begin(), bmp.begin() + bmp.size() / 2), "cut short"},
        {"gif without its pixels", Bytes(gif.begin(), gif.begin() + 30), ""},
        {"huge png", pngHeader(70000, 70000, 8), "too large"},
        {"png past the pixel limit", pngHeader(30000, 20000, 8), "too large"},
        {"16-bit png past its tighter limit", pngHeader(12000, 12000, 16), "too large"},
        {"huge bmp", bmpHeader(40000, 40000), "too large"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.kind);
        const std::string message = refusal(b.bytes);
        EXPECT_FALSE(message.empty()) << "accepted";
        EXPECT_NE(message.find(b.says), std::string::npos) << message;
    }
    EXPECT_NE(refusal(pngHeader(70000, 70000, 8)).find("70000 x 70000"), std::string::npos);
}

// The decoder as built trusts a Huffman table's code counts; one that claims more than 256
// codes is refused wherever the decoder would read it, and left alone where it would not.
TEST(PictureDecoder, ACodeTableOfTooManyCodesIsRefusedWhereTheDecoderReadsIt) {
    const Bytes jpeg = pm::testing::jpegFile(halves());
    // A table segment holding one table whose sixteen counts say 16 x 200 codes.
    Bytes table = {0xFF, 0xC4, 0x00, 0x13, 0x10};
    table.insert(table.end(), 16, 200);
    auto inserted = [&](std::size_t at, const Bytes& segment) {
        Bytes b(jpeg.begin(), jpeg.begin() + long(at));
        b.insert(b.end(), segment.begin(), segment.end());
        b.insert(b.end(), jpeg.begin() + long(at), jpeg.end());
        return b;
    };
    EXPECT_NE(refusal(inserted(2, table)).find("damaged"), std::string::npos);
    // After the scan, before the end: the decoder reads the segments that follow a scan too.
    EXPECT_NE(refusal(inserted(jpeg.size() - 2, table)).find("damaged"), std::string::npos);
    // Fill before the first marker, which the decoder skips.
    Bytes filled = {0xFF, 0xFF, 0xFF};
    const Bytes early = inserted(2, table);
    filled.insert(filled.end(), early.begin() + 1, early.end());
    EXPECT_NE(refusal(filled).find("damaged"), std::string::npos);
    // Cut short in its counts: the decoder reads zeros past the end, and adds up what it had.
    Bytes cut(jpeg.begin(), jpeg.begin() + 2);
    cut.insert(cut.end(), {0xFF, 0xC4, 0x01, 0xA2, 0x00, 0x01, 0x05, 0xFF});
    EXPECT_NE(refusal(cut).find("damaged"), std::string::npos);
    // Inside a comment the same bytes are only text.
    Bytes comment = {0xFF, 0xFE, 0x00, std::uint8_t(2 + table.size())};
    comment.insert(comment.end(), table.begin(), table.end());
    EXPECT_EQ(refusal(inserted(2, comment)), "");
}

// A 2 x 2 PNG whose image data, kept uncompressed, is `rows` times what the picture holds.
Bytes pngWithImageData(std::size_t rows) {
    Bytes b = pngHeader(2, 2, 8);
    const std::size_t size = rows * (1 + 2 * 3);
    const std::size_t length = 2 + 5 + size + 4;  // zlib header, one stored block, checksum
    for (int s = 24; s >= 0; s -= 8) b.push_back(std::uint8_t(length >> s));
    b.insert(b.end(), {'I', 'D', 'A', 'T', 0x78, 0x01, 1});
    b.insert(b.end(), {std::uint8_t(size), std::uint8_t(size >> 8), std::uint8_t(~size),
                       std::uint8_t(~size >> 8)});
    b.insert(b.end(), size, 0);
    const std::uint32_t adler = std::uint32_t(size % 65521) << 16 | 1;  // of zeros only
    for (int s = 24; s >= 0; s -= 8) b.push_back(std::uint8_t(adler >> s));
    b.insert(b.end(), {0, 0, 0, 0, 0, 0, 0, 0, 'I', 'E', 'N', 'D', 0, 0, 0, 0});
    return b;
}

// The decoder would inflate all of it, however far: a small file could ask for gigabytes.
TEST(PictureDecoder, RefusesImageDataLargerThanThePicture) {
    EXPECT_EQ(refusal(pngWithImageData(2)), "");
    EXPECT_NE(refusal(pngWithImageData(2000)).find("larger than the picture"), std::string::npos)
        << refusal(pngWithImageData(2000));
}

TEST(PictureDecoder, RefusesWhatIsNoPictureFileOnDisk) {
    TempDir dir;
    const auto good = dir.write("halves.jpg", pm::testing::jpegFile(halves()));
    EXPECT_EQ(decodePictureFile(good).width, 48);
    const auto fifo = dir.path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Bad {
        std::filesystem::path path;
        const char* says;
    };
    const Bad bad[] = {
        {dir.path() / "missing.png", "no such file"},
        {dir.path(), "folder"},
        {fifo, "not a file"},
        {dir.write("notes.png", Bytes{'h', 'i'}), "not a picture"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.path.string());
        try {
            decodePictureFile(b.path);
            ADD_FAILURE() << "accepted";
        } catch (const PictureError& e) {
            EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << e.what();
        }
    }
}
