#pragma once
// Checks made before stb_image reads a file, on what the version this game is built with
// trusts. Each walks the file as the decoder would and says whether it may go ahead.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace GAME::Picture {

// Reads up to `size` bytes into `out`; 0 at the end of the file.
using ReadBytes = std::function<std::size_t(std::uint8_t* out, std::size_t size)>;

// False when a Huffman table of the JPEG read from its first byte claims more than 256 codes:
// the decoder would write past its own arrays. A file that is no JPEG, or ends early, passes:
// the decoder has its own words for those.
bool jpegHuffmanTablesFit(const ReadBytes& read);

// False when a chunk of the PNG read from its first byte runs past the end of the file: the
// decoder grows its buffer to a chunk's declared length before it reads the chunk, so a file
// of a few hundred bytes could have it ask for gigabytes. A file that is no PNG passes.
bool pngChunksFitTheFile(const ReadBytes& read);

}  // namespace GAME::Picture
