// Decoding a pair picture from the bytes of its file.
#include "ui/pair_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QImageIOHandler>
#include <QImageReader>
#include <QLoggingCategory>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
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

// The warnings of Qt's JPEG decoder while pictures are decoded. libjpeg
// decodes a picture whose data are damaged to the end, filling what is lost
// with grey, and says so only as a warning ("Corrupt JPEG data: premature end
// of data segment"), which Qt logs under its own category and does not pass
// on to QImageReader. While any picture is decoded the category is switched
// on, whatever the logging rules say, and its warnings are kept by the
// decode of the thread that gives them instead of logged; every other
// message goes on to the handler before. The filter and the handler are
// installed by the first decode and put back by the last.
class DecoderWarnings {
  public:
    DecoderWarnings() {
        const std::lock_guard lock(mutex_);
        if (users_++ == 0) {
            // In this order: the filter runs at once for every category
            // there is, before installFilter gives the filter it replaces,
            // and then leaves all but the decoder's category as they were.
            previousFilter_ = nullptr;
            previousFilter_ = QLoggingCategory::installFilter(keepJpegWarnings);
            previousHandler_ = qInstallMessageHandler(catchJpegWarnings);
        }
        active_ = this;
    }
    ~DecoderWarnings() {
        active_ = nullptr;
        const std::lock_guard lock(mutex_);
        if (--users_ == 0) {
            qInstallMessageHandler(previousHandler_);
            QLoggingCategory::installFilter(previousFilter_);
        }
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
        const QLoggingCategory::CategoryFilter previous = previousFilter_;
        if (previous != nullptr) previous(category);
        if (isJpeg(category->categoryName())) category->setEnabled(QtWarningMsg, true);
    }

    static void catchJpegWarnings(QtMsgType type, const QMessageLogContext& context,
                                  const QString& message) {
        if (type == QtWarningMsg && isJpeg(context.category) && active_ != nullptr) {
            if (!active_->warned_) active_->first_ = message;
            active_->warned_ = true;
            return;
        }
        const QtMessageHandler previous = previousHandler_;
        if (previous != nullptr) previous(type, context, message);
    }

    // The decode of this thread, if one runs on it.
    static inline thread_local DecoderWarnings* active_ = nullptr;
    static inline std::mutex mutex_;
    static inline int users_ = 0;
    static inline std::atomic<QLoggingCategory::CategoryFilter> previousFilter_ = nullptr;
    static inline std::atomic<QtMessageHandler> previousHandler_ = nullptr;
    bool warned_ = false;
    QString first_;
};

// The checked bytes as the decoder reads them: at most a few hundred at a
// time, and none once `stopped` says so, which the decoder takes for the end
// of the file. Not a QBuffer, which Qt's JPEG reader would read whole at once.
class StoppableBytes final : public QIODevice {
  public:
    StoppableBytes(const std::string& bytes, const std::function<bool()>& stopped)
        : bytes_(bytes), stopped_(stopped) {}

    [[nodiscard]] bool isSequential() const override { return false; }
    [[nodiscard]] qint64 size() const override { return static_cast<qint64>(bytes_.size()); }

  protected:
    qint64 readData(char* data, qint64 most) override {
        if (stopped_()) return -1;
        const qint64 left = size() - pos();
        const qint64 count = std::min({most, left, kPiece});
        if (count <= 0) return 0;
        std::memcpy(data, bytes_.data() + pos(), static_cast<std::size_t>(count));
        return count;
    }
    qint64 writeData(const char* /*data*/, qint64 /*count*/) override { return -1; }

  private:
    // Small enough that the decoder's work on one piece stays short: a scan
    // of a progressive picture takes a few dozen bytes and, over a large
    // picture, a few milliseconds.
    static constexpr qint64 kPiece = 512;

    const std::string& bytes_;
    const std::function<bool()>& stopped_;
};

}  // namespace

CheckedPicture checkPairPicture(const std::string& name) {
    picture::PictureFile file = picture::readPictureFile(name);
    if (file.fault) return {{}, std::move(file.fault)};
    if (const auto problem = picture::jpegBytesProblem(file.bytes)) {
        PictureFault fault = faultOf(*problem);
        fault.components = picture::jpegFrameComponents(file.bytes).value_or(0);
        return {{}, std::move(fault)};
    }

    // The size as shown, from the header, before any pixel is decoded.
    const QByteArray data =
        QByteArray::fromRawData(file.bytes.data(), static_cast<qsizetype>(file.bytes.size()));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90)) {
        size.transpose();
    }
    if (!size.isValid() || size.isEmpty()) return {{}, damaged(reader)};
    const auto limit = static_cast<std::uint64_t>(QImageReader::allocationLimit()) * 1024 * 1024;
    const std::uint64_t need = static_cast<std::uint64_t>(size.width()) *
                               static_cast<std::uint64_t>(size.height()) * form::shownBytesPerPixel;
    if (limit > 0 && need > limit) {
        PictureFault fault = faultOf(PictureProblem::TooManyPixels);
        fault.width = size.width();
        fault.height = size.height();
        fault.memoryLimitBytes = limit;
        return {{}, std::move(fault)};
    }
    return {std::move(file.bytes), std::nullopt};
}

PairPicture decodePairPicture(const std::string& bytes, const std::function<bool()>& stopped) {
    // Decoded from the bytes read, never from the file again.
    StoppableBytes device(bytes, stopped);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "jpeg");
    reader.setAutoDetectImageFormat(false);
    // Turned as its EXIF orientation says, as a photo viewer shows it.
    reader.setAutoTransform(true);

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
