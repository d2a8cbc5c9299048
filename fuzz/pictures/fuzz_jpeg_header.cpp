// The JPEG header readers on any bytes: never a read outside them (the
// sanitizers watch), a size only for bytes that begin as a JPEG picture
// does, and a size that bytes appended after the frame header cannot change.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "picture/jpeg_bytes.h"
#include "picture/jpeg_size.h"

using drivecalc::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto problem = drivecalc::picture::jpegBytesProblem(bytes);
    const auto shown = drivecalc::picture::jpegShownSize(bytes);
    if (!shown) return 0;
    check(size >= 2 && data[0] == 0xFF && data[1] == 0xD8, "a size for bytes that are no JPEG");
    check(problem != drivecalc::picture::PictureProblem::Empty, "a size for no bytes");
    check(shown->width >= 0 && shown->width <= 0xFFFF && shown->height >= 0 &&
              shown->height <= 0xFFFF,
          "a size beyond 16 bits");
    const std::string longer = std::string(bytes) + std::string("\xFF\xC0\0\x11\x08\x7F\x7F", 7);
    check(drivecalc::picture::jpegShownSize(longer) == shown, "bytes appended change the size");
    return 0;
}
