// drivecalc-d choosing a gear pair whose picture file is anything but a good
// JPEG picture: a named pipe, a folder, a device, a socket, a 16 GB sparse
// file, a PNG under a .jpg name, a file cut short, links that loop or lead
// nowhere, a file the user may not read, a working folder that has been
// removed. Each time the window answers at once, keeps the picture it shows
// and says why in one message.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLoggingCategory>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "form/messages.h"
#include "support/window_test.h"
#include "support/working_folder.h"

namespace drivecalc::test {
namespace {

using form::PictureFault;
using form::PictureProblem;

PictureFault fault(PictureProblem problem) {
    PictureFault f;
    f.problem = problem;
    return f;
}

// The decoder's words about damagedJpeg() below.
PictureFault brokenOff() {
    PictureFault f = fault(PictureProblem::Damaged);
    f.detail = "Corrupt JPEG data: premature end of data segment";
    return f;
}

std::string sampleBytes() {
    QFile sample(DRIVECALC_SAMPLE_PICTURE);
    EXPECT_TRUE(sample.open(QIODevice::ReadOnly));
    return sample.readAll().toStdString();
}

bool writeBytes(const char* name, const std::string& bytes) {
    QFile file(name);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
}

std::string jpegOf(QSize size, bool progressive = false) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return buffer.data().toStdString();
}

// A picture whose data break off in the middle of its scan but that still
// ends with an end marker, as a file damaged in transfer can: every byte
// check passes, and only the decoder notices, filling the rest with grey.
std::string damagedJpeg() {
    QImage image(QSize(120, 80), QImage::Format_RGB32);
    std::uint32_t noise = 12345;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            noise = noise * 1103515245U + 12345U;
            image.setPixel(x, y, noise >> 8);
        }
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, "jpeg").write(image));
    const std::string whole = buffer.data().toStdString();
    const std::size_t scan = whole.find("\xFF\xDA");
    EXPECT_NE(scan, std::string::npos);
    return whole.substr(0, scan + (whole.size() - scan) / 2) + "\xFF\xD9";
}

// `jpeg` with an EXIF block whose orientation tag is `orientation` (6: to be
// turned a quarter clockwise), after its JFIF block.
std::string withOrientation(const std::string& jpeg, char orientation) {
    using namespace std::string_literals;
    const std::string exif =
        "Exif\0\0"s + "MM\0\x2A\0\0\0\x08"s +                    // big-endian TIFF, first IFD at 8
        "\0\x01"s +                                              // one entry:
        "\x01\x12\0\x03\0\0\0\x01\0"s + orientation + "\0\0"s +  // Orientation, SHORT, 1, value
        "\0\0\0\0"s;                                             // no next IFD
    const std::size_t length = exif.size() + 2;
    const std::string segment =
        "\xFF\xE1"s + static_cast<char>(length >> 8) + static_cast<char>(length & 0xFF) + exif;
    EXPECT_EQ(jpeg.substr(2, 2), "\xFF\xE0");  // the JFIF block comes first
    const std::size_t app0 =
        4 + ((static_cast<unsigned char>(jpeg[4]) << 8) | static_cast<unsigned char>(jpeg[5]));
    return jpeg.substr(0, app0) + segment + jpeg.substr(app0);
}

// Runs in a fresh working directory with drivecalc-d open; z34.jpg there is a
// good picture, shown first, so that what a bad file does to it shows.
class BadPairPicture : public WindowTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        ASSERT_TRUE(writeBytes("z34.jpg", jpegOf({120, 80})));
        allocationLimit_ = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(256);  // Qt's default from 6.5 on, in MB
        open(editionD);
        chooseTimed(GearPair::Pair34);
        ASSERT_TRUE(takeMessages().isEmpty());
        ASSERT_EQ(picture()->pixmap().size(), QSize(120, 80));
        shownKey_ = picture()->pixmap().cacheKey();
    }
    void TearDown() override {
        WindowTest::TearDown();
        QImageReader::setAllocationLimit(allocationLimit_);
    }

    QLabel* picture() { return label(Control::Picture1); }

    // Chooses the pair and gives how long the window took to answer, in ms.
    qint64 chooseTimed(GearPair pair) {
        return elapsedMs([&] { choose(pair); });
    }

    // Chooses z1/z2 and expects within 100 ms the model's one message about
    // z12.jpg in the working folder with `expected`, the picture unchanged.
    // A decoder's own words (Damaged), unless given, are taken as shown.
    void expectRefusal(PictureFault expected, const std::string& what) {
        const qint64 before = picture()->pixmap().cacheKey();
        EXPECT_LT(chooseTimed(GearPair::Pair12), answerMs) << what;
        const QStringList messages = takeMessages();
        ASSERT_EQ(messages.size(), 1) << what;
        const std::string message = messages[0].toStdString();
        if (expected.problem == PictureProblem::Damaged && expected.detail.empty()) {
            const std::string plain = pictureMessage(expected);
            const std::size_t open = message.rfind(" (");
            const std::size_t close = message.rfind(").");
            if (message != plain && open != std::string::npos && close > open) {
                expected.detail = message.substr(open + 2, close - open - 2);
            }
        }
        EXPECT_EQ(message, pictureMessage(expected)) << what;
        EXPECT_EQ(picture()->pixmap().cacheKey(), before) << what;
        EXPECT_TRUE(option(GearPair::Pair12)->isChecked()) << what;
        chooseTimed(GearPair::Pair34);  // so that the next choice of z1/z2 is a Click again
    }

    static QString folderName() { return QDir::currentPath(); }

    static std::string pictureMessage(const PictureFault& f) {
        return form::pairPictureMessage("z12.jpg", folderName().toStdString(), f);
    }

    WorkingFolder folder_;
    qint64 shownKey_ = 0;
    int allocationLimit_ = 0;
};

TEST_F(BadPairPicture, EachKindOfBadFileIsRefusedAtOnceWithItsReason) {
    const std::string sample = sampleBytes();
    std::string hugeHeader = jpegOf({16, 16});
    // The frame header's height and width (after FF C0, length, precision)
    // claim 30000 x 30000 pixels.
    const std::size_t frame = hugeHeader.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    hugeHeader.replace(frame + 5, 4, "\x75\x30\x75\x30");

    const PictureFault notAFile = fault(PictureProblem::NotAFile);
    PictureFault tooLarge = fault(PictureProblem::TooLarge);
    tooLarge.fileBytes = std::uint64_t{16} * 1024 * 1024 * 1024;
    PictureFault tooManyPixels = fault(PictureProblem::TooManyPixels);
    tooManyPixels.width = 30000;
    tooManyPixels.height = 30000;
    tooManyPixels.memoryLimitBytes = std::uint64_t{256} * 1024 * 1024;
    // A frame header of 5600 x 5600 pixels in 16 colour components, and no
    // picture data: a decoder would set gigabytes aside for it.
    std::string manyComponents =
        std::string("\xFF\xD8\xFF\xC0\x00\x38\x08\x15\xE0\x15\xE0\x10", 12);
    for (char id = 1; id <= 16; ++id) manyComponents += std::string{id, '\x11', '\0'};
    manyComponents += "\xFF\xD9";
    PictureFault tooManyComponents = fault(PictureProblem::TooManyComponents);
    tooManyComponents.components = 16;
    const struct {
        const char* what;
        std::function<bool()> make;
        PictureFault fault;
    } cases[] = {
        {"a named pipe", [] { return ::mkfifo("z12.jpg", 0644) == 0; }, notAFile},
        {"a folder", [] { return QDir().mkdir("z12.jpg"); }, notAFile},
        {"a link to /dev/zero", [] { return ::symlink("/dev/zero", "z12.jpg") == 0; }, notAFile},
        {"a socket",
         [] {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strcpy(address.sun_path, "z12.jpg");
             const bool bound =
                 fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
             if (fd >= 0) ::close(fd);  // the socket file stays
             return bound;
         },
         notAFile},
        {"a 16 GB sparse file",
         [] {
             const int fd = ::open("z12.jpg", O_WRONLY | O_CREAT | O_TRUNC, 0644);
             const bool ok = fd >= 0 && ::write(fd, "\xFF\xD8", 2) == 2 &&
                             ::ftruncate(fd, off_t{16} * 1024 * 1024 * 1024) == 0;
             if (fd >= 0) ::close(fd);
             return ok;
         },
         tooLarge},
        {"a PNG picture renamed",
         [] { return QImage(QSize(40, 30), QImage::Format_RGB32).save("z12.jpg", "PNG"); },
         fault(PictureProblem::NotAJpeg)},
        {"the first 6000 bytes of a picture",
         [&] { return writeBytes("z12.jpg", sample.substr(0, 6000)); },
         fault(PictureProblem::Incomplete)},
        {"a link to itself", [] { return ::symlink("z12.jpg", "z12.jpg") == 0; },
         fault(PictureProblem::LinkLoop)},
        {"a link to a missing file", [] { return ::symlink("gone.jpg", "z12.jpg") == 0; },
         fault(PictureProblem::BrokenLink)},
        {"an empty file", [] { return writeBytes("z12.jpg", ""); }, fault(PictureProblem::Empty)},
        {"a picture of 30000 x 30000 pixels", [&] { return writeBytes("z12.jpg", hugeHeader); },
         tooManyPixels},
        {"a frame header of 16 components", [&] { return writeBytes("z12.jpg", manyComponents); },
         tooManyComponents},
        {"start and end markers only", [] { return writeBytes("z12.jpg", "\xFF\xD8\xFF\xD9"); },
         fault(PictureProblem::Damaged)},
        {"a picture whose data break off before its end marker",
         [] { return writeBytes("z12.jpg", damagedJpeg()); }, brokenOff()},
        {"no file at all", [] { return true; }, fault(PictureProblem::NotFound)},
    };
    for (const auto& c : cases) {
        QDir().rmdir("z12.jpg");
        QFile::remove("z12.jpg");
        ASSERT_TRUE(c.make()) << c.what;
        expectRefusal(c.fault, c.what);
    }
}

TEST_F(BadPairPicture, DamageIsToldWhateverTheLoggingRulesSay) {
    // The decoder's warning switched off, and every warning with it.
    ASSERT_TRUE(writeBytes("z12.jpg", damagedJpeg()));
    for (const char* rules : {"qt.gui.imageio.jpeg.warning=false", "*.warning=false"}) {
        QLoggingCategory::setFilterRules(QString::fromUtf8(rules));
        expectRefusal(brokenOff(), rules);
    }
    QLoggingCategory::setFilterRules(QString());
    // A good picture after the damaged one: shown, without a word.
    ASSERT_TRUE(writeBytes("z12.jpg", jpegOf({64, 48})));
    choose(GearPair::Pair12);
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(picture()->pixmap().size(), QSize(64, 48));
}

TEST_F(BadPairPicture, APictureIsTurnedAsItsOrientationTagSays) {
    // Red on the left, blue on the right; turned a quarter clockwise, red on
    // top and blue below.
    QImage image(QSize(60, 30), QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&buffer, "jpeg").write(image));
    ASSERT_TRUE(writeBytes("z12.jpg", withOrientation(buffer.data().toStdString(), 6)));
    choose(GearPair::Pair12);
    EXPECT_TRUE(takeMessages().isEmpty());
    const QImage shown = picture()->pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(30, 60));
    EXPECT_GT(qRed(shown.pixel(15, 10)), 200);
    EXPECT_LT(qBlue(shown.pixel(15, 10)), 60);
    EXPECT_GT(qBlue(shown.pixel(15, 50)), 200);
    EXPECT_LT(qRed(shown.pixel(15, 50)), 60);
    EXPECT_EQ(picture()->size(), QSize(30 + 4, 60 + 4));

    // The pixel limit names the picture as it would be shown.
    std::string huge = jpegOf({16, 16});
    const std::size_t frame = huge.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    huge.replace(frame + 5, 4, "\x4E\x20\x75\x30");  // 30000 wide, 20000 high as stored
    ASSERT_TRUE(writeBytes("z12.jpg", withOrientation(huge, 6)));
    chooseTimed(GearPair::Pair34);
    PictureFault turned = fault(PictureProblem::TooManyPixels);
    turned.width = 20000;
    turned.height = 30000;
    turned.memoryLimitBytes = std::uint64_t{256} * 1024 * 1024;
    expectRefusal(turned, "20000 x 30000 once turned");
}

TEST_F(BadPairPicture, FileTheUserMayNotRead) {
    ASSERT_TRUE(writeBytes("z12.jpg", sampleBytes()));
    ASSERT_EQ(::chmod("z12.jpg", 0), 0);
    if (::geteuid() != 0) {
        expectRefusal(fault(PictureProblem::NoPermission), "mode 000");
        return;
    }
    // Root reads any file; as the user nobody (file-system rights only, this
    // thread only) it may not.
    ASSERT_EQ(::chmod(".", 0755), 0);
    ::setfsuid(65534);
    if (::setfsuid(static_cast<uid_t>(-1)) != 65534) {
        GTEST_SKIP() << "runs as root and cannot take the file-system rights of another user";
    }
    expectRefusal(fault(PictureProblem::NoPermission), "mode 000 as nobody");
    ::setfsuid(0);
    ASSERT_EQ(::setfsuid(static_cast<uid_t>(-1)), 0);
}

TEST_F(BadPairPicture, RemovedWorkingFolderIsNamedAsGone) {
    const QDir parent = QDir::current();
    ASSERT_TRUE(parent.mkdir("lab"));
    ASSERT_TRUE(QDir::setCurrent("lab"));
    const QString removed = folderName();
    ASSERT_TRUE(parent.rmdir("lab"));

    EXPECT_LT(chooseTimed(GearPair::Pair12), answerMs);
    EXPECT_EQ(takeMessages(),
              QStringList{QString::fromStdString(form::pairPictureMessage(
                  "z12.jpg", removed.toStdString(), fault(PictureProblem::FolderGone)))});
    EXPECT_EQ(picture()->pixmap().cacheKey(), shownKey_);
}

TEST_F(BadPairPicture, FolderNameWithARightToLeftOverrideIsIsolated) {
    const QString name = QString::fromUtf8("pairs\u202Egpj.21z");
    ASSERT_TRUE(QDir().mkdir(name));
    ASSERT_TRUE(QDir::setCurrent(name));
    ASSERT_TRUE(writeBytes("z34.jpg", jpegOf({120, 80})));  // chosen again after the refusal
    expectRefusal(fault(PictureProblem::NotFound), "missing in a folder with U+202E");
    EXPECT_TRUE(folderName().contains(QChar(0x202E)));
}

TEST_F(BadPairPicture, GoodPicturesStillShowThroughALinkAndProgressive) {
    ASSERT_TRUE(::mkfifo("z12.jpg", 0644) == 0);
    expectRefusal(fault(PictureProblem::NotAFile), "a named pipe");

    // The pipe replaced by a link to a regular file: shown.
    ASSERT_TRUE(QFile::remove("z12.jpg"));
    ASSERT_TRUE(writeBytes("real.jpg", jpegOf({64, 48})));
    ASSERT_EQ(::symlink("real.jpg", "z12.jpg"), 0);
    EXPECT_LT(chooseTimed(GearPair::Pair12), answerMs);
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(picture()->pixmap().size(), QSize(64, 48));

    ASSERT_TRUE(writeBytes("z56.jpg", jpegOf({200, 100}, true)));
    choose(GearPair::Pair56);
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(picture()->pixmap().size(), QSize(200, 100));
}

}  // namespace
}  // namespace drivecalc::test
