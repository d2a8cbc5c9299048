#include "assets/scheme.h"

#include <QByteArray>

#include "assets/scheme_pixels.h"

namespace drivecalc {

namespace {

// The stored rows themselves, read-only.
QImage wrap(const pictures::GreyPixels& pixels) {
    return {pixels.data, pixels.width, pixels.height, pixels.bytesPerLine,
            QImage::Format_Grayscale8};
}

// The rows unpacked into memory the image owns; a null image if they do not
// unpack to the stored size.
QImage unpack(const pictures::GreyPixels& pixels) {
    auto* rows = new QByteArray(qUncompress(pixels.data, pixels.compressedSize));
    if (rows->size() != static_cast<qsizetype>(pixels.bytesPerLine) * pixels.height) {
        delete rows;
        return {};
    }
    return {reinterpret_cast<uchar*>(rows->data()),
            pixels.width,
            pixels.height,
            pixels.bytesPerLine,
            QImage::Format_Grayscale8,
            [](void* owner) { delete static_cast<QByteArray*>(owner); },
            rows};
}

}  // namespace

QImage schemeImage(qreal devicePixelRatio) {
    if (devicePixelRatio > 1) {
        QImage sharp = unpack(pictures::schemeAt2x);
        if (!sharp.isNull()) {
            sharp.setDevicePixelRatio(2);
            return sharp;
        }
    }
    return wrap(pictures::schemeAt1x);
}

}  // namespace drivecalc
