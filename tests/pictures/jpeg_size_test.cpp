// The size a JPEG picture is shown at, from its header: the sample picture,
// frame headers of every kind, EXIF orientations in both byte orders, and
// headers cut short or damaged, which give no size.
#include "picture/jpeg_size.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace drivecalc::picture {
namespace {

std::string samplePicture() {
    std::ifstream in(DRIVECALC_SAMPLE_PICTURE, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string be16(unsigned value) {
    return {static_cast<char>(value >> 8U), static_cast<char>(value & 0xFFU)};
}

// A segment: its marker, then its length (counting itself) and contents.
std::string segment(unsigned marker, const std::string& contents) {
    return std::string("\xFF") + static_cast<char>(marker) + be16(contents.size() + 2) + contents;
}

// A frame header of one grey component, `width` x `height`.
std::string frame(unsigned marker, unsigned width, unsigned height) {
    return segment(marker,
                   "\x08" + be16(height) + be16(width) + std::string("\x01\x01\x11\x00", 4));
}

// An APP1 EXIF block whose first directory holds the orientation, in the
// byte order `order` ("MM" or "II").
std::string exif(unsigned orientation, const std::string& order) {
    const bool big = order == "MM";
    const auto u16 = [&](unsigned v) {
        const std::string b = be16(v);
        return big ? b : std::string{b[1], b[0]};
    };
    const auto u32 = [&](unsigned v) {
        return big ? u16(v >> 16U) + u16(v) : u16(v) + u16(v >> 16U);
    };
    const std::string tiff = order + u16(42) + u32(8) + u16(1) +  // one entry
                             u16(0x0112) + u16(3) + u32(1) + u16(orientation) + u16(0) + u32(0);
    return segment(0xE1, std::string("Exif\0\0", 6) + tiff);
}

const std::string start("\xFF\xD8", 2);
const std::string scan = segment(0xDA, std::string("\x01\x01\x00\x00\x3F\x00", 6));

TEST(JpegSize, TheFrameHeaderGivesTheSize) {
    EXPECT_EQ(jpegShownSize(samplePicture()), (ShownSize{578, 302}));
    // Baseline, progressive and the others; DHT (C4), JPG (C8) and DAC (CC)
    // are no frame headers and are skipped.
    for (unsigned marker : {0xC0U, 0xC1U, 0xC2U, 0xC3U, 0xC5U, 0xC9U, 0xCFU}) {
        EXPECT_EQ(jpegShownSize(start + frame(marker, 8193, 4096) + scan), (ShownSize{8193, 4096}))
            << std::hex << marker;
    }
    EXPECT_EQ(jpegShownSize(start + segment(0xC4, "table") + segment(0xCC, "ac") +
                            segment(0xE0, "JFIF") + frame(0xC0, 20000, 20000) + scan),
              (ShownSize{20000, 20000}));
    // Fill bytes before a marker.
    EXPECT_EQ(jpegShownSize(start + "\xFF\xFF" + frame(0xC0, 65535, 1) + scan),
              (ShownSize{65535, 1}));
}

TEST(JpegSize, ExifOrientationsFiveToEightTurnThePicture) {
    for (const std::string order : {"MM", "II"}) {
        for (unsigned orientation = 0; orientation <= 9; ++orientation) {
            const bool turned = orientation >= 5 && orientation <= 8;
            EXPECT_EQ(
                jpegShownSize(start + exif(orientation, order) + frame(0xC0, 578, 302) + scan),
                (turned ? ShownSize{302, 578} : ShownSize{578, 302}))
                << order << " orientation " << orientation;
        }
    }
    // An APP1 block that is not EXIF (XMP), or EXIF after the frame header,
    // turns nothing; the first EXIF block counts.
    EXPECT_EQ(jpegShownSize(start + segment(0xE1, "http://ns.adobe.com/xap/1.0/") +
                            frame(0xC0, 578, 302) + scan),
              (ShownSize{578, 302}));
    EXPECT_EQ(jpegShownSize(start + exif(6, "MM") + exif(1, "MM") + frame(0xC0, 578, 302)),
              (ShownSize{302, 578}));
}

TEST(JpegSize, NoSizeWithoutAWholeFrameHeader) {
    const std::string whole = samplePicture();
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"not a JPEG", "GIF89a, not a JPEG at all"},
        {"the start marker alone", start},
        {"a scan before any frame header", start + scan + frame(0xC0, 10, 10)},
        {"the end marker first", start + "\xFF\xD9" + frame(0xC0, 10, 10)},
        {"cut inside the frame header", (start + frame(0xC0, 578, 302)).substr(0, 8)},
        {"a frame header too short", start + segment(0xC0, "\x08\x01")},
        {"a segment longer than the file", start + "\xFF\xE0\xFF\xFF" + "JFIF"},
        {"a segment length below 2",
         start + "\xFF\xE0" + std::string("\0\1", 2) + frame(0xC0, 5, 5)},
        {"bytes between segments", start + "xx" + frame(0xC0, 5, 5)},
        {"the sample cut before its frame header", whole.substr(0, 150)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jpegShownSize(c.bytes), std::nullopt) << c.what;
    }
    // An EXIF directory of nine entries that holds none: no orientation, but
    // the size still stands.
    const std::string cutExif = segment(0xE1, std::string("Exif\0\0MM\0*\0\0\0\x08\0\x09", 16));
    EXPECT_EQ(jpegShownSize(start + cutExif + frame(0xC0, 7, 3)), (ShownSize{7, 3}));
}

TEST(JpegSize, TheFrameHeaderGivesItsComponents) {
    // A frame header of `count` components, each named and sampled alike.
    const auto frameOf = [](unsigned count) {
        std::string components;
        for (unsigned i = 0; i < count; ++i)
            components += std::string{static_cast<char>(i + 1), '\x11', '\0'};
        return segment(0xC0,
                       "\x08" + be16(5600) + be16(5600) + static_cast<char>(count) + components);
    };
    EXPECT_EQ(jpegFrameComponents(samplePicture()), 3);
    for (unsigned count : {0U, 1U, 4U, 5U, 16U, 255U}) {
        EXPECT_EQ(jpegFrameComponents(start + exif(6, "II") + frameOf(count) + scan),
                  static_cast<int>(count))
            << count;
    }
    // No frame header, or one that stops before its count.
    EXPECT_EQ(jpegFrameComponents(start + scan + frameOf(3)), std::nullopt);
    EXPECT_EQ(jpegFrameComponents(start + segment(0xC0, "\x08" + be16(1) + be16(1))), std::nullopt);
}

}  // namespace
}  // namespace drivecalc::picture
