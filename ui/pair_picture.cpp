// Decoding a pair picture from the bytes of its file.
#include "ui/pair_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageIOHandler>
#include <QImageReader>
#include <QLoggingCategory>
#include <QtGlobal>
#include <cstdint>
#include <cstring>
#include <utility>

#include "picture/jpeg_bytes.h"
#include "picture/jpeg_size.h"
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

// The warnings of Qt's JPEG decoder while one picture is decoded. libjpeg
// decodes a picture whose data are damaged to the end, filling what is lost
// with grey, and says so only as a warning ("Corrupt JPEG data: premature end
// of data segment"), which Qt logs under its own category and does not pass
// on to QImageReader. The category is switched on for the time, whatever
// the logging rules say, and its warnings are kept here instead of logged;
// every other message goes on to the handler before. One at a time, on the
// window's thread.
class DecoderWarnings {
  public:
    // In the body, in this order: the filter runs at once for every category
    // there is, before installFilter gives the filter it replaces, and then
    // leaves all but the decoder's category as they were.
    DecoderWarnings() {
        active_ = this;
        // cppcheck-suppress useInitializationList
        previousFilter_ = QLoggingCategory::installFilter(keepJpegWarnings);
        previousHandler_ = qInstallMessageHandler(catchJpegWarnings);
    }
    ~DecoderWarnings() {
        qInstallMessageHandler(previousHandler_);
        QLoggingCategory::installFilter(previousFilter_);
        active_ = nullptr;
    }
    DecoderWarnings(const DecoderWarnings&) = delete;
    DecoderWarnings& operator=(const DecoderWarnings&) = delete;

    // Whether the decoder warned, and its first warning.
    [[nodiscard]] bool warned() const { return warned_; }
    [[nodiscard]] const QString& first() const { return first_; }

  private:
    static constexpr const char* kCategory = "qt.gui.imageio.jpeg";

    static bool isJpeg(const char* category) {
        return category != nullptr && std::strcmp(category, kCategory) == 0;
    }

    static void keepJpegWarnings(QLoggingCategory* category) {
        if (active_ != nullptr && active_->previousFilter_ != nullptr) {
            active_->previousFilter_(category);
        }
        if (isJpeg(category->categoryName())) category->setEnabled(QtWarningMsg, true);
    }

    static void catchJpegWarnings(QtMsgType type, const QMessageLogContext& context,
                                  const QString& message) {
        if (active_ == nullptr) return;
        if (type == QtWarningMsg && isJpeg(context.category)) {
            if (!active_->warned_) active_->first_ = message;
            active_->warned_ = true;
            return;
        }
        if (active_->previousHandler_ != nullptr) active_->previousHandler_(type, context, message);
    }

    static inline DecoderWarnings* active_ = nullptr;
    QLoggingCategory::CategoryFilter previousFilter_ = nullptr;
    QtMessageHandler previousHandler_ = nullptr;
    bool warned_ = false;
    QString first_;
};

}  // namespace

PairPicture loadPairPicture(const std::string& name) {
    picture::PictureFile file = picture::readPictureFile(name);
    if (file.fault) return failed(*file.fault);
    if (const auto problem = picture::jpegBytesProblem(file.bytes)) {
        PictureFault fault = faultOf(*problem);
        fault.components = picture::jpegFrameComponents(file.bytes).value_or(0);
        return failed(std::move(fault));
    }

    // Decoded from the bytes read, never from the file again.
    const QByteArray data =
        QByteArray::fromRawData(file.bytes.data(), static_cast<qsizetype>(file.bytes.size()));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoDetectImageFormat(false);
    // Turned as its EXIF orientation says, as a photo viewer shows it.
    reader.setAutoTransform(true);

    // The size as shown, from the header, before any pixel is decoded.
    QSize size = reader.size();
    if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90)) {
        size.transpose();
    }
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

    QImage image;
    std::optional<QString> warning;
    {
        const DecoderWarnings warnings;
        image = reader.read();
        if (warnings.warned()) warning = warnings.first();
    }
    if (image.isNull()) return failed(damaged(reader));
    // A picture the decoder had to patch up: shown, it would be half grey.
    if (warning) {
        PictureFault fault = faultOf(PictureProblem::Damaged);
        fault.detail = warning->toStdString();
        return failed(std::move(fault));
    }
    return {std::move(image), std::nullopt};
}

}  // namespace drivecalc::ui
