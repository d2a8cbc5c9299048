// The pixels of the stored scheme as the build embeds them: embed_grey.cpp
// writes them from scheme.png and scheme@2x.png into a generated source file
// of the library drivecalc_assets. Only scheme.cpp reads them.
#pragma once

namespace drivecalc::pictures {

// An 8-bit grey picture in constant memory: `height` rows from the top, each
// `bytesPerLine` bytes (a multiple of 4) of which the first `width` are
// pixels, 0 black to 255 white. `data` holds the rows themselves when
// `compressedSize` is 0, else the rows packed by qCompress in that many bytes.
struct GreyPixels {
    int width;
    int height;
    int bytesPerLine;
    const unsigned char* data;
    int compressedSize;
};

extern const GreyPixels schemeAt1x;  // 578 x 302 px, as they are
extern const GreyPixels schemeAt2x;  // 1156 x 604 px, the same drawing, compressed

}  // namespace drivecalc::pictures
