// Following the markers of a JPEG file from its start to its end marker.
#include "picture/jpeg_bytes.h"

#include "picture/jpeg_size.h"

#include <cstddef>
#include <cstring>

namespace drivecalc::picture {
namespace {

constexpr unsigned char markerByte = 0xFF;
constexpr unsigned char startOfImage = 0xD8;
constexpr unsigned char endOfImage = 0xD9;

// Markers that stand alone, without a length and a segment: the restart
// markers RST0..RST7, TEM, SOI; and 00, a stuffed FF inside entropy-coded data.
bool standsAlone(unsigned char marker) {
    return marker == 0x00 || marker == 0x01 || marker == startOfImage ||
           (marker >= 0xD0 && marker <= 0xD7);
}

}  // namespace

std::optional<PictureProblem> jpegBytesProblem(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    if (size == 0) return PictureProblem::Empty;
    if (size < 3 || bytes[0] != markerByte || bytes[1] != startOfImage || bytes[2] != markerByte) {
        return PictureProblem::NotAJpeg;
    }
    std::size_t pos = 2;
    for (;;) {
        // The next marker. Between segments there should be none but fill
        // bytes; inside entropy-coded data (after a start of scan) every FF is
        // followed by 00, a restart marker or the marker that ends the scan.
        const void* found = std::memchr(bytes + pos, markerByte, size - pos);
        if (found == nullptr) return PictureProblem::Incomplete;
        pos = static_cast<std::size_t>(static_cast<const unsigned char*>(found) - bytes);
        while (pos < size && bytes[pos] == markerByte) ++pos;
        if (pos == size) return PictureProblem::Incomplete;
        const unsigned char marker = bytes[pos++];
        if (marker == endOfImage) {
            const std::optional<int> components = jpegFrameComponents(text);
            if (components && *components > maxJpegComponents) {
                return PictureProblem::TooManyComponents;
            }
            return std::nullopt;
        }
        if (standsAlone(marker)) continue;
        // A segment: a two-byte length that counts itself, then its contents.
        if (size - pos < 2) return PictureProblem::Incomplete;
        const std::size_t length = (std::size_t{bytes[pos]} << 8) | bytes[pos + 1];
        if (length < 2) return std::nullopt;  // malformed: the decoder says how
        if (size - pos < length) return PictureProblem::Incomplete;
        pos += length;
    }
}

}  // namespace drivecalc::picture
