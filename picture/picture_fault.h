// Why a pair picture could not be shown, and the limits a picture is held
// to: plain data, shared by the reading of the file, the checks of its bytes
// and every front end's decoding. The window model (form/messages.h) puts
// them into words.
#pragma once

#include <cstdint>
#include <string>

#include "core/named_enum.h"

namespace drivecalc::picture {

// The most bytes a pair picture file may have; a larger file is not read.
inline constexpr std::uint64_t maxPictureFileBytes = std::uint64_t{64} * 1024 * 1024;

// The memory a pixel of a picture takes on the screen (32-bit colour); what a
// picture would take is measured with it.
inline constexpr std::uint64_t shownBytesPerPixel = 4;

// The most colour components a JPEG frame may have (CMYK has four).
inline constexpr int maxJpegComponents = 4;

// The most time a pair picture may take from its choice until it is shown, in
// milliseconds: in a browser to arrive, be checked and be decoded, on the
// desktop to be read and decoded. At the limit the window gives up on it.
inline constexpr int pictureTimeLimitMs = 10000;

// Why a pair picture could not be shown. The desktop window can meet every
// one; a front end that fetches the pictures over HTTP meets NotFound,
// NoPermission, TooLarge, Empty, NotAJpeg, Incomplete, TooManyPixels,
// TooManyComponents, Damaged and Unreadable, but never the ones about the file system (FolderGone,
// BrokenLink, LinkLoop, NotAFile).
// clang-format off
DRIVECALC_NAMED_ENUM(PictureProblem, unsigned char,
    NotFound,           // no such file in the folder; `detail` may say why
    FolderGone,         // the working folder itself no longer exists
    BrokenLink,         // a symbolic link to a file that does not exist
    LinkLoop,           // symbolic links that lead round in a loop
    NotAFile,           // a folder, a pipe, a device or a socket: never read
    NoPermission,       // the user may not read it
    TooLarge,           // more than maxPictureFileBytes; `fileBytes` says how many
    Empty,              // no bytes at all
    NotAJpeg,           // does not begin as a JPEG picture does
    Incomplete,         // a JPEG picture whose file ends before the picture does
    TooManyPixels,      // too big to show: `width` x `height` pixels need more
                        // than `memoryLimitBytes` of memory
    TooManyComponents,  // a frame header that declares more than maxJpegComponents colour
                        // components; `components` says how many, 0 when unknown
    Damaged,            // a whole JPEG file that does not decode, or whose data the decoder
                        // finds corrupt; `detail` says why
    Unreadable,         // reading failed for another reason; `detail` says why
);
// clang-format on

// A problem with its figures; only the fields its comment names are used.
struct PictureFault {
    PictureProblem problem = PictureProblem::NotFound;
    std::uint64_t fileBytes = 0;  // TooLarge: the file's size; 0 when unknown
    int width = 0;                // TooManyPixels: the picture's size in pixels
    int height = 0;
    std::uint64_t memoryLimitBytes = 0;  // TooManyPixels: the most a picture may take
    int components = 0;                  // TooManyComponents: how many the frame declares
    std::string detail;  // Damaged, Unreadable: the reader's own words; NotFound: why

    friend bool operator==(const PictureFault&, const PictureFault&) = default;
};

}  // namespace drivecalc::picture
