// Reading a JPEG picture's size, EXIF orientation and colour components
// from its segments.
#include "picture/jpeg_size.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace drivecalc::picture {
namespace {

// The bytes of a segment, read without going past their end.
class Bytes {
  public:
    explicit Bytes(std::string_view bytes) : bytes_(bytes) {}

    [[nodiscard]] std::size_t size() const { return bytes_.size(); }
    [[nodiscard]] unsigned at(std::size_t i) const {
        return i < bytes_.size() ? static_cast<unsigned char>(bytes_[i]) : 0U;
    }
    // A 16- or 32-bit number at `i`, in the byte order given.
    [[nodiscard]] unsigned u16(std::size_t i, bool bigEndian) const {
        return bigEndian ? (at(i) << 8U) | at(i + 1) : at(i) | (at(i + 1) << 8U);
    }
    [[nodiscard]] std::uint32_t u32(std::size_t i, bool bigEndian) const {
        const std::uint32_t high = u16(bigEndian ? i : i + 2, bigEndian);
        const std::uint32_t low = u16(bigEndian ? i + 2 : i, bigEndian);
        return (high << 16U) | low;
    }
    [[nodiscard]] std::string_view sub(std::size_t from, std::size_t count) const {
        return from < bytes_.size() ? bytes_.substr(from, count) : std::string_view{};
    }

  private:
    std::string_view bytes_;
};

constexpr unsigned orientationTag = 0x0112;
constexpr unsigned shortType = 3;

// The orientation an EXIF block gives (1 to 8), or 1 (as stored) when it
// gives none. `exif` is the APP1 segment's contents after "Exif\0\0": a TIFF
// header, then the first directory of 12-byte entries.
unsigned orientationOf(std::string_view exif) {
    const Bytes tiff(exif);
    const bool bigEndian = tiff.at(0) == 'M' && tiff.at(1) == 'M';
    if (!bigEndian && !(tiff.at(0) == 'I' && tiff.at(1) == 'I')) return 1;
    if (tiff.u16(2, bigEndian) != 42) return 1;
    const std::uint32_t directory = tiff.u32(4, bigEndian);
    if (directory > tiff.size() || tiff.size() - directory < 2) return 1;
    const unsigned entries = tiff.u16(directory, bigEndian);
    for (unsigned i = 0; i < entries; ++i) {
        const std::size_t entry = directory + 2 + std::size_t{12} * i;
        if (entry + 12 > tiff.size()) break;
        if (tiff.u16(entry, bigEndian) != orientationTag) continue;
        if (tiff.u16(entry + 2, bigEndian) != shortType) return 1;
        const unsigned value = tiff.u16(entry + 8, bigEndian);
        return value >= 1 && value <= 8 ? value : 1;
    }
    return 1;
}

// The frame headers: SOF0..SOF15 but C4 (DHT), C8 (JPG) and CC (DAC).
bool isFrameHeader(unsigned marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

namespace {

// The contents of the first frame header and the orientation an EXIF block
// before it gives, or nullopt (see jpegShownSize).
struct Frame {
    std::string_view contents;
    unsigned orientation = 1;
};

std::optional<Frame> firstFrame(std::string_view text) {
    const Bytes bytes(text);
    if (bytes.size() < 3 || bytes.at(0) != 0xFF || bytes.at(1) != 0xD8) return std::nullopt;
    unsigned orientation = 1;
    std::size_t pos = 2;
    for (;;) {
        // Fill bytes (FF) before a marker; anything else between segments
        // means the header is damaged.
        if (bytes.at(pos) != 0xFF) return std::nullopt;
        while (pos < bytes.size() && bytes.at(pos) == 0xFF) ++pos;
        if (pos >= bytes.size()) return std::nullopt;
        const unsigned marker = bytes.at(pos++);
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;           // EOI, SOS
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no segment
        if (bytes.size() - pos < 2) return std::nullopt;
        const std::size_t length = bytes.u16(pos, true);
        if (length < 2 || bytes.size() - pos < length) return std::nullopt;
        const std::string_view segment = bytes.sub(pos + 2, length - 2);
        if (isFrameHeader(marker)) return Frame{segment, orientation};
        constexpr std::string_view exifHeader{"Exif\0\0", 6};
        if (marker == 0xE1 && orientation == 1 && segment.starts_with(exifHeader)) {
            orientation = orientationOf(segment.substr(exifHeader.size()));
        }
        pos += length;
    }
}

}  // namespace

std::optional<ShownSize> jpegShownSize(std::string_view text) {
    const std::optional<Frame> frame = firstFrame(text);
    // Precision, then the height and the width.
    if (!frame || frame->contents.size() < 5) return std::nullopt;
    const Bytes header(frame->contents);
    ShownSize size{static_cast<int>(header.u16(3, true)), static_cast<int>(header.u16(1, true))};
    if (frame->orientation >= 5) std::swap(size.width, size.height);
    return size;
}

std::optional<int> jpegFrameComponents(std::string_view text) {
    const std::optional<Frame> frame = firstFrame(text);
    // Precision, height, width, then the number of components.
    if (!frame || frame->contents.size() < 6) return std::nullopt;
    return static_cast<int>(Bytes(frame->contents).at(5));
}

}  // namespace drivecalc::picture
