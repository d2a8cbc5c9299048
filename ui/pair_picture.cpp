// Decoding a pair picture from the bytes of its file.
#include "ui/pair_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <cstdint>
#include <utility>

#include "picture/jpeg_bytes.h"
#include "picture/picture_file.h"

namespace drivecalc::ui {
namespace {

using form::PictureFault;
using form::PictureProblem;

PairPicture failed(PictureFault fault) {
    return {QImage(), std::move(fault)};
}

PictureFault faultOf(PictureProblem problem) {
    PictureFault fault;
    fault.problem = problem;
    return fault;
}

PictureFault damaged(const QImageReader& reader) {
    PictureFault fault = faultOf(PictureProblem::Damaged);
    fault.detail = reader.errorString().toStdString();
    return fault;
}

}  // namespace

PairPicture loadPairPicture(const std::string& name) {
    picture::PictureFile file = picture::readPictureFile(name);
    if (file.fault) return failed(*file.fault);
    if (const auto problem = picture::jpegBytesProblem(file.bytes)) {
        return failed(faultOf(*problem));
    }

    // Decoded from the bytes read, never from the file again.
    const QByteArray data =
        QByteArray::fromRawData(file.bytes.data(), static_cast<qsizetype>(file.bytes.size()));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoDetectImageFormat(false);

    // The size from the header, before any pixel is decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return failed(damaged(reader));
    const auto limit = static_cast<std::uint64_t>(QImageReader::allocationLimit()) * 1024 * 1024;
    const std::uint64_t need = static_cast<std::uint64_t>(size.width()) *
                               static_cast<std::uint64_t>(size.height()) * form::shownBytesPerPixel;
    if (limit > 0 && need > limit) {
        PictureFault fault = faultOf(PictureProblem::TooManyPixels);
        fault.width = size.width();
        fault.height = size.height();
        fault.memoryLimitBytes = limit;
        return failed(std::move(fault));
    }

    QImage image = reader.read();
    if (image.isNull()) return failed(damaged(reader));
    return {std::move(image), std::nullopt};
}

}  // namespace drivecalc::ui
