// A PNG encoder that produces bytes, row by row, for both shells: each writes the bytes its own
// way (a POSIX file, a Win32 one). 8-bit RGB, no interlace; the picture is never whole in memory,
// only the row before the one being encoded.
#pragma once

#include <cstdint>
#include <vector>

namespace hostkit {

class PngEncoder {
  public:
    // A picture of width by height pixels, each at least 1 and at most 2^31 - 1.
    PngEncoder(std::uint32_t width, std::uint32_t height);

    // The signature and the header chunk: the file's first bytes.
    std::vector<std::uint8_t> begin() const;
    // The next row, width pixels as 0x00RRGGBB: the bytes to write after what came before (empty
    // while they are still pending). Exactly height rows, then end.
    std::vector<std::uint8_t> row(const std::uint32_t *pixels);
    // The bytes still pending and the end chunk.
    std::vector<std::uint8_t> end();

  private:
    void putBits(std::uint32_t bits, int count);
    void putLiteral(int byte);
    void putRun(int length);
    void deflateRow(const std::vector<std::uint8_t> &filtered);
    std::vector<std::uint8_t> takeChunk();

    std::uint32_t width_, height_;
    std::vector<std::uint8_t> previous_; // the last row's bytes, before filtering
    std::vector<std::uint8_t> current_, sub_, up_;
    std::vector<std::uint8_t> pending_; // compressed bytes not yet in a chunk
    std::uint32_t bitBuffer_ = 0;
    int bitCount_ = 0;
    std::uint32_t adlerA_ = 1, adlerB_ = 0;
    bool streamBegun_ = false;
};

} // namespace hostkit
