// Each row is filtered "sub" or "up", whichever leaves more zero bytes: a flat run of one colour
// becomes zeros under sub, a row repeated by scaling becomes zeros under up. The zlib stream is
// deflate's fixed Huffman code with one kind of match, a run of the byte just before (distance
// 1, up to 258 bytes), which is what such rows need and takes no search. Each row ends a
// non-final block, so its bytes can be handed out in the next IDAT chunk, once there are enough;
// end closes the stream with an empty final block and the Adler-32 of the filtered bytes.
#include "hostkit/png_encoder.h"

#include <array>
#include <utility>

namespace hostkit {

namespace {

constexpr std::size_t CHUNK_BYTES = 1 << 16;

const std::array<std::uint32_t, 256> &crcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void putBig32(std::vector<std::uint8_t> &out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

void putChunk(std::vector<std::uint8_t> &out, const char *type,
              const std::vector<std::uint8_t> &data) {
    putBig32(out, std::uint32_t(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    std::uint32_t crc = ~0u;
    for (std::size_t i = typeAt; i < out.size(); ++i)
        crc = crcTable()[(crc ^ out[i]) & 0xFF] ^ (crc >> 8);
    putBig32(out, ~crc);
}

// Deflate's lengths 3 to 258 as a length code (257 to 285) and its extra bits.
struct LengthCode {
    int code, extraBits, base;
};

LengthCode lengthCode(int length) {
    static const int bases[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int extras[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    int i = 28;
    while (bases[i] > length)
        --i;
    return {257 + i, extras[i], bases[i]};
}

} // namespace

PngEncoder::PngEncoder(std::uint32_t width, std::uint32_t height)
    : width_(width), height_(height) {}

std::vector<std::uint8_t> PngEncoder::begin() const {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    putBig32(header, width_);
    putBig32(header, height_);
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, deflate, filters, no interlace
    putChunk(out, "IHDR", header);
    return out;
}

void PngEncoder::putBits(std::uint32_t bits, int count) {
    bitBuffer_ |= bits << bitCount_;
    bitCount_ += count;
    while (bitCount_ >= 8) {
        pending_.push_back(std::uint8_t(bitBuffer_));
        bitBuffer_ >>= 8;
        bitCount_ -= 8;
    }
}

// The fixed code of each literal and length symbol, its bits already reversed: Huffman codes go
// most significant bit first, unlike every other field.
struct FixedCode {
    std::uint16_t bits;
    std::uint8_t length;
};

const std::array<FixedCode, 288> &fixedCodes() {
    static const std::array<FixedCode, 288> table = [] {
        std::array<FixedCode, 288> t{};
        for (int symbol = 0; symbol < 288; ++symbol) {
            const auto [code, length] = symbol < 144   ? std::pair{0x30 + symbol, 8}
                                        : symbol < 256 ? std::pair{0x190 + (symbol - 144), 9}
                                        : symbol < 280 ? std::pair{symbol - 256, 7}
                                                       : std::pair{0xC0 + (symbol - 280), 8};
            std::uint32_t reversed = 0;
            for (int i = 0; i < length; ++i)
                reversed |= ((std::uint32_t(code) >> i) & 1u) << (length - 1 - i);
            t[std::size_t(symbol)] = {std::uint16_t(reversed), std::uint8_t(length)};
        }
        return t;
    }();
    return table;
}

void PngEncoder::putLiteral(int symbol) {
    const FixedCode &code = fixedCodes()[std::size_t(symbol)];
    putBits(code.bits, code.length);
}

// A match of 3 to 258 bytes at distance 1 (distance code 0, five bits, no extra bits).
void PngEncoder::putRun(int length) {
    const LengthCode code = lengthCode(length);
    putLiteral(code.code);
    if (code.extraBits)
        putBits(std::uint32_t(length - code.base), code.extraBits);
    putBits(0, 5); // distance code 0, whose five bits read the same either way
}

void PngEncoder::deflateRow(const std::vector<std::uint8_t> &filtered) {
    if (!streamBegun_) {
        pending_ = {0x78, 0x01}; // deflate, 32 KiB window, no dictionary
        streamBegun_ = true;
    }
    putBits(0, 1); // not the final block
    putBits(1, 2); // fixed Huffman codes
    std::size_t i = 0;
    while (i < filtered.size()) {
        const std::uint8_t byte = filtered[i];
        putLiteral(byte);
        std::size_t run = 0;
        while (i + 1 + run < filtered.size() && filtered[i + 1 + run] == byte && run < 258)
            ++run;
        if (run >= 3) {
            putRun(int(run));
            i += 1 + run;
        } else {
            ++i;
        }
    }
    putLiteral(256); // end of block
    for (std::uint8_t byte : filtered) {
        adlerA_ = (adlerA_ + byte) % 65521;
        adlerB_ = (adlerB_ + adlerA_) % 65521;
    }
}

std::vector<std::uint8_t> PngEncoder::takeChunk() {
    std::vector<std::uint8_t> out;
    if (!pending_.empty())
        putChunk(out, "IDAT", pending_);
    pending_.clear();
    return out;
}

std::vector<std::uint8_t> PngEncoder::row(const std::uint32_t *pixels) {
    // The buffers are kept from row to row: a large picture allocates nothing per row.
    std::vector<std::uint8_t> &current = current_, &sub = sub_, &up = up_;
    current.resize(std::size_t(width_) * 3);
    sub.resize(current.size() + 1);
    up.resize(current.size() + 1);
    for (std::uint32_t x = 0; x < width_; ++x) {
        current[3 * x] = std::uint8_t(pixels[x] >> 16);
        current[3 * x + 1] = std::uint8_t(pixels[x] >> 8);
        current[3 * x + 2] = std::uint8_t(pixels[x]);
    }
    const bool first = previous_.empty();
    sub[0] = 1;
    up[0] = 2;
    std::size_t subZeros = 0, upZeros = 0;
    for (std::size_t i = 0; i < current.size(); ++i) {
        sub[i + 1] = std::uint8_t(current[i] - (i >= 3 ? current[i - 3] : 0));
        up[i + 1] = std::uint8_t(current[i] - (first ? 0 : previous_[i]));
        subZeros += sub[i + 1] == 0;
        upZeros += up[i + 1] == 0;
    }
    deflateRow(upZeros > subZeros ? up : sub);
    previous_.swap(current_);
    // Chunks of some size: a chunk a row would cost a narrow picture more than its pixels.
    return pending_.size() >= CHUNK_BYTES ? takeChunk() : std::vector<std::uint8_t>();
}

std::vector<std::uint8_t> PngEncoder::end() {
    if (!streamBegun_) {
        pending_ = {0x78, 0x01};
        streamBegun_ = true;
    }
    putBits(1, 1); // the final block, empty
    putBits(1, 2);
    putLiteral(256);
    if (bitCount_ > 0)
        putBits(0, 8 - bitCount_);
    putBig32(pending_, adlerB_ << 16 | adlerA_);
    std::vector<std::uint8_t> out = takeChunk();
    putChunk(out, "IEND", {});
    return out;
}

} // namespace hostkit
