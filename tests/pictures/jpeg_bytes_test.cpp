// What the bytes of a file show of the JPEG format before decoding: the
// sample picture whole and cut at various points, other formats, and an end
// marker inside a segment that must not count.
#include "picture/jpeg_bytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ios>
#include <iterator>
#include <optional>
#include <string>

namespace drivecalc::picture {
namespace {

std::string samplePicture() {
    std::ifstream in(DRIVECALC_SAMPLE_PICTURE, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(JpegBytes, SamplePictureWholeAndCutShort) {
    const std::string whole = samplePicture();
    ASSERT_GT(whole.size(), 6000u);
    ASSERT_EQ(whole.substr(whole.size() - 2), "\xFF\xD9");
    const struct {
        const char* what;
        std::string bytes;
        std::optional<PictureProblem> problem;
    } cases[] = {
        {"whole", whole, std::nullopt},
        {"with bytes after the end marker", whole + std::string(300, '\0') + "trailer",
         std::nullopt},
        {"the first 6000 bytes", whole.substr(0, 6000), PictureProblem::Incomplete},
        {"without the end marker", whole.substr(0, whole.size() - 2), PictureProblem::Incomplete},
        {"ending in the first byte of the end marker", whole.substr(0, whole.size() - 1),
         PictureProblem::Incomplete},
        {"cut inside the header segments", whole.substr(0, 100), PictureProblem::Incomplete},
        {"cut inside a segment length", whole.substr(0, 5), PictureProblem::Incomplete},
        {"only the start marker and a marker byte", whole.substr(0, 3), PictureProblem::Incomplete},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jpegBytesProblem(c.bytes), c.problem) << c.what;
    }
}

TEST(JpegBytes, OtherContentsAreNoJpeg) {
    const struct {
        const char* what;
        std::string bytes;
        std::optional<PictureProblem> problem;
    } cases[] = {
        {"no bytes", "", PictureProblem::Empty},
        {"a PNG picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         PictureProblem::NotAJpeg},
        {"text", "this is not a picture", PictureProblem::NotAJpeg},
        {"the start marker alone", "\xFF\xD8", PictureProblem::NotAJpeg},
        {"the start marker and zeros", std::string("\xFF\xD8") + std::string(4096, '\0'),
         PictureProblem::NotAJpeg},
        // Begins and ends as a JPEG picture: whether it decodes is the decoder's to say.
        {"start and end marker only", "\xFF\xD8\xFF\xD9", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jpegBytesProblem(c.bytes), c.problem) << c.what;
    }
}

TEST(JpegBytes, EndMarkerInsideASegmentDoesNotEndThePicture) {
    // An APP1 segment whose contents hold FF D9 (as an EXIF thumbnail does),
    // then a scan that the file cuts short.
    const std::string start = "\xFF\xD8";
    const std::string app1 = std::string("\xFF\xE1\x00\x08", 4) + "ab\xFF\xD9";
    const std::string scan = std::string("\xFF\xDA\x00\x02", 4) + "\x12\x34\xFF\x00\x56";
    EXPECT_EQ(jpegBytesProblem(start + app1 + scan), PictureProblem::Incomplete);
    // Restart markers RST0 to RST7 inside the scan (as `jpegtran -restart`
    // writes them) do not end it either, nor are they segments with a length;
    // the end marker ends it.
    for (int marker = 0xD0; marker <= 0xD7; ++marker) {
        const std::string restart = std::string("\xFF") + static_cast<char>(marker) + "\x78";
        EXPECT_EQ(jpegBytesProblem(start + app1 + scan + restart + "\xFF\xD9"), std::nullopt)
            << std::hex << marker;
        EXPECT_EQ(jpegBytesProblem(start + app1 + scan + restart), PictureProblem::Incomplete)
            << std::hex << marker;
    }
}

TEST(JpegBytes, AFrameOfMoreThanFourComponentsIsRefused) {
    // A whole file of a frame header of `count` components and no picture
    // data, as small as a hostile one can be.
    const auto file = [](unsigned count, bool whole = true) {
        std::string frame = std::string("\x08\x15\xE0\x15\xE0", 5) + static_cast<char>(count);
        for (unsigned i = 0; i < count; ++i)
            frame += std::string{static_cast<char>(i + 1), '\x11', '\0'};
        const auto length = frame.size() + 2;
        std::string bytes = std::string("\xFF\xD8\xFF\xC0", 4) + static_cast<char>(length >> 8U) +
                            static_cast<char>(length & 0xFFU) + frame;
        return whole ? bytes + "\xFF\xD9" : bytes;
    };
    for (unsigned count : {1U, 3U, 4U})
        EXPECT_EQ(jpegBytesProblem(file(count)), std::nullopt) << count;
    for (unsigned count : {5U, 16U, 255U}) {
        EXPECT_EQ(jpegBytesProblem(file(count)), PictureProblem::TooManyComponents) << count;
    }
    // Cut short, it is incomplete first.
    EXPECT_EQ(jpegBytesProblem(file(16, false)), PictureProblem::Incomplete);
    EXPECT_EQ(jpegBytesProblem(samplePicture()), std::nullopt);
}

}  // namespace
}  // namespace drivecalc::picture
