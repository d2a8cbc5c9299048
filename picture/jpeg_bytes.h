// What the bytes of a picture file show of the JPEG format, before any
// decoding: whether there are bytes at all, whether they begin as a JPEG
// picture does, and whether the picture's end marker comes before the bytes
// run out. Plain C++ without system calls, so that every front end can check
// the bytes it got the same way.
#pragma once

#include <optional>
#include <string_view>

#include "picture/picture_fault.h"

namespace drivecalc::picture {

// Empty for no bytes; NotAJpeg unless the bytes begin with the start-of-image
// marker followed by another marker (FF D8 FF); Incomplete when the markers
// and segments, followed from the start, run out before the end-of-image
// marker (FF D9): a file cut short. Segment contents are skipped by their
// lengths, so an end marker inside them (the thumbnail of an EXIF block)
// does not count; bytes after the end marker do not matter.
// TooManyComponents for a whole file whose frame header declares more than
// maxJpegComponents colour components (jpegFrameComponents): no JPEG
// picture has them, and a decoder would set memory aside for each. nullopt
// when none of these: the bytes may still fail to decode.
std::optional<PictureProblem> jpegBytesProblem(std::string_view bytes);

}  // namespace drivecalc::picture
