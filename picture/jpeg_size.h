// The size at which a JPEG picture is shown, read from its header before any
// decoding: the frame's width and height (SOF), turned by the EXIF
// orientation as picture viewers and browsers turn it. Plain C++, so that a
// front end can refuse a picture too large to show before it is decoded.
#pragma once

#include <optional>
#include <string_view>

namespace drivecalc::picture {

struct ShownSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const ShownSize&, const ShownSize&) = default;
};

// The width and height of the first frame header (SOF0..SOF15 but DHT, JPG
// and DAC), found by following the segments from the start-of-image marker;
// swapped when an EXIF block (an APP1 segment "Exif\0\0" before the frame
// header) gives an orientation of 5 to 8, the ones turned by a quarter.
// nullopt when the bytes do not begin as a JPEG picture does, or end or
// reach a start of scan or end of image before a frame header. Never reads
// outside `bytes`.
std::optional<ShownSize> jpegShownSize(std::string_view bytes);

// The number of colour components the same frame header declares (0 to
// 255), or nullopt where jpegShownSize finds no frame header or it is too
// short to say. Never reads outside `bytes`.
std::optional<int> jpegFrameComponents(std::string_view bytes);

}  // namespace drivecalc::picture
