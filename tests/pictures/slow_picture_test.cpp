// drivecalc-d choosing a gear pair whose picture is a good JPEG that takes
// long to decode: a progressive picture of thousands of scans, each a pass
// over the whole picture. The window decodes it off its own thread, answers
// meanwhile, gives up at the time limit with a message and keeps the picture
// it shows; a later choice wins over one on its way, and closing the window
// does not wait for the decode.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "form/messages.h"
#include "support/window_test.h"
#include "support/working_folder.h"

namespace drivecalc::test {
namespace {

using namespace std::chrono_literals;

// Bits of entropy-coded data, with the 0x00 that follows each 0xFF byte, the
// last byte filled with ones.
class BitWriter {
  public:
    void put(std::uint32_t bits, int count) {
        for (int i = count - 1; i >= 0; --i) {
            byte_ = static_cast<unsigned char>((byte_ << 1) | ((bits >> i) & 1U));
            if (++filled_ == 8) flush();
        }
    }
    std::string finish() {
        if (filled_ > 0) put((1U << (8 - filled_)) - 1, 8 - filled_);
        return std::move(out_);
    }

  private:
    void flush() {
        out_ += static_cast<char>(byte_);
        if (byte_ == 0xFF) out_ += '\0';
        byte_ = 0;
        filled_ = 0;
    }
    std::string out_;
    unsigned char byte_ = 0;
    int filled_ = 0;
};

void put16(std::string& s, std::size_t value) {
    s += static_cast<char>((value >> 8) & 0xFF);
    s += static_cast<char>(value & 0xFF);
}

// A mid-grey progressive JPEG of `width` x `height` in three components
// whose every coefficient is zero, sent in the most scans the format allows:
// one for the DC coefficients, then for each component and each of the 63
// AC coefficients one first scan at the coarsest point transform (13 bits)
// and thirteen refinements, 2,647 scans in all. A legal picture that decodes
// without a warning, in a file of a few hundred kilobytes; the decoder's work
// grows with the scans times the blocks.
std::string manyScanJpeg(int width, int height) {
    constexpr int coarsest = 13;
    std::string s = "\xFF\xD8";
    s += "\xFF\xDB";  // every quantizer 1
    put16(s, 67);
    s += '\0';
    s += std::string(64, '\x01');
    s += "\xFF\xC2";  // progressive frame
    put16(s, 17);
    s += '\x08';
    put16(s, static_cast<std::size_t>(height));
    put16(s, static_cast<std::size_t>(width));
    s += '\x03';
    for (char id : {'\x01', '\x02', '\x03'}) s += std::string{id, '\x11', '\0'};
    // DC table 0: the one symbol 0 (no difference), code 0. AC table 0: the
    // end-of-band runs EOB0..EOB14, codes of 4 bits from 0000 on.
    s += "\xFF\xC4";
    put16(s, 2 + 17 + 1 + 17 + 15);
    s += std::string{'\x00', '\x01'} + std::string(15, '\0') + '\0';
    s += std::string{'\x10', '\0', '\0', '\0', '\x0F'} + std::string(12, '\0');
    for (char r = 0; r < 15; ++r) s += static_cast<char>(r << 4);

    const std::uint32_t blocks =
        static_cast<std::uint32_t>((width + 7) / 8) * static_cast<std::uint32_t>((height + 7) / 8);
    // The DC scan, all three components interleaved: one 0 bit a block.
    s += "\xFF\xDA";
    put16(s, 12);
    s += '\x03';
    for (char id : {'\x01', '\x02', '\x03'}) s += std::string{id, '\0'};
    s += std::string{'\0', '\0', '\0'};
    BitWriter dc;
    for (std::uint32_t i = 0; i < 3 * blocks; ++i) dc.put(0, 1);
    s += dc.finish();
    // The AC scans: every block of the band empty, in runs of at most 32,767.
    auto acScan = [&](char id, int k, int high, int low) {
        s += "\xFF\xDA";
        put16(s, 8);
        s += std::string{'\x01',
                         id,
                         '\0',
                         static_cast<char>(k),
                         static_cast<char>(k),
                         static_cast<char>((high << 4) | low)};
        BitWriter runs;
        for (std::uint32_t left = blocks; left > 0;) {
            const std::uint32_t run = std::min<std::uint32_t>(left, 32767);
            int r = 0;
            while ((2U << r) <= run) ++r;
            runs.put(static_cast<std::uint32_t>(r), 4);
            runs.put(run - (1U << r), r);
            left -= run;
        }
        s += runs.finish();
    };
    for (char id : {'\x01', '\x02', '\x03'}) {
        for (int k = 1; k < 64; ++k) {
            acScan(id, k, 0, coarsest);
            for (int a = coarsest; a > 0; --a) acScan(id, k, a, a - 1);
        }
    }
    s += "\xFF\xD9";
    return s;
}

bool writeBytes(const char* name, const std::string& bytes) {
    QFile file(name);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
}

// Posts itself an event every few milliseconds and notes the longest any of
// them waited for the window's thread.
class AnswerProbe final : public QObject {
  public:
    AnswerProbe() {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (waiting_) return;
            waiting_ = true;
            posted_.start();
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        });
        timer_.start(5);
    }
    [[nodiscard]] qint64 longestMs() const { return longest_; }
    [[nodiscard]] int answered() const { return answered_; }

  protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        longest_ = std::max(longest_, posted_.elapsed());
        ++answered_;
        waiting_ = false;
        return true;
    }

  private:
    QTimer timer_;
    QElapsedTimer posted_;
    bool waiting_ = false;
    qint64 longest_ = 0;
    int answered_ = 0;
};

// Runs in a fresh working directory with drivecalc-d open and a good z34.jpg
// shown; z12.jpg is a picture of 3072 x 3072 pixels in 2,647 scans, whose
// decoding takes seconds.
class SlowPairPicture : public WindowTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        ASSERT_TRUE(writePicture("z34.jpg", {120, 80}, Qt::red));
        ASSERT_TRUE(writeBytes("z12.jpg", manyScanJpeg(3072, 3072)));
        open(editionD);
        choose(GearPair::Pair34);
        ASSERT_EQ(picture()->pixmap().size(), QSize(120, 80));
    }

    QLabel* picture() { return label(Control::Picture1); }

    // Waits for the picture on its way, at most `limitMs`; how long it took.
    qint64 waitSettled(int limitMs) {
        QSignalSpy settled(&form(), &ui::Form1::pictureSettled);
        QElapsedTimer waited;
        waited.start();
        EXPECT_TRUE(settled.wait(limitMs)) << "no answer about the picture";
        return waited.elapsed();
    }

    WorkingFolder folder_;
};

TEST_F(SlowPairPicture, TheWindowAnswersMeanwhileAndGivesUpAtTheLimit) {
    constexpr auto limit = 400ms;
    form().setPictureTimeLimit(limit);
    const qint64 shown = picture()->pixmap().cacheKey();

    QElapsedTimer sinceClick;
    sinceClick.start();
    EXPECT_LT(elapsedMs([&] { clickOn(widget(form::optionOf(GearPair::Pair12))); }), answerMs);
    EXPECT_TRUE(form().pictureLoading());
    // A key typed meanwhile goes in at once.
    const QString z1 = text(Control::z1);
    field(Control::z1)->end(false);
    EXPECT_LT(elapsedMs([&] { typeKeys(field(Control::z1), "0"); }), answerMs);
    EXPECT_EQ(text(Control::z1), z1 + "0");

    const AnswerProbe probe;
    waitSettled(static_cast<int>(limit.count()) + 5000);
    const qint64 answeredAfter = sinceClick.elapsed();
    EXPECT_GT(probe.answered(), 10);
    EXPECT_LT(probe.longestMs(), answerMs) << "the window's thread was held up";

    // Given up at the limit, in words; the picture shown stays.
    EXPECT_GE(answeredAfter, limit.count());
    EXPECT_LT(answeredAfter, limit.count() + 1000);
    EXPECT_EQ(takeMessages(), QStringList{qs(form::pairPictureMessage(
                                  "z12.jpg", QDir::currentPath().toStdString(),
                                  form::transferFault(form::PictureTransfer::TookTooLong,
                                                      static_cast<int>(limit.count()))))});
    EXPECT_FALSE(form().pictureLoading());
    EXPECT_EQ(picture()->pixmap().cacheKey(), shown);
    EXPECT_EQ(picture()->geometry(), QRect(472, 24, 124, 84));
    EXPECT_TRUE(option(GearPair::Pair12)->isChecked());
}

TEST_F(SlowPairPicture, TheLatestChoiceWins) {
    // Also many scans, but small enough to decode in a moment.
    ASSERT_TRUE(writeBytes("z56.jpg", manyScanJpeg(64, 48)));
    clickOn(widget(form::optionOf(GearPair::Pair12)));
    ASSERT_TRUE(form().pictureLoading());
    choose(GearPair::Pair56);
    EXPECT_TRUE(takeMessages().isEmpty());
    ASSERT_EQ(picture()->pixmap().size(), QSize(64, 48));
    const QImage grey = picture()->pixmap().toImage();
    EXPECT_EQ(grey.pixel(32, 24), qRgb(128, 128, 128));

    // Nothing more comes of the first choice, not even at its time limit.
    form().setPictureTimeLimit(100ms);
    QTest::qWait(300);
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(picture()->pixmap().toImage(), grey);

    // A refusal supersedes a picture on its way just as well.
    clickOn(widget(form::optionOf(GearPair::Pair12)));
    ASSERT_TRUE(QFile::remove("z34.jpg"));
    choose(GearPair::Pair34);
    EXPECT_EQ(takeMessages().size(), 1);
    QTest::qWait(300);
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(picture()->pixmap().toImage(), grey);
}

// Closing the window stops the decode; the program's end waits at most for
// the decoder's last pass over the picture, a fraction of a second where the
// whole decode would take seconds.
TEST(SlowPairPictureWindow, ClosingTheWindowDuringADecodeDoesNotWaitForIt) {
    WorkingFolder folder;
    ASSERT_TRUE(folder.ok());
    ASSERT_TRUE(writeBytes("z12.jpg", manyScanJpeg(3072, 3072)));
    RecordingSink sink;
    auto window = std::make_unique<ui::Form1>(editionD, &sink);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    clickOn(window->widget(form::optionOf(GearPair::Pair12)));
    ASSERT_TRUE(window->pictureLoading());
    QTest::qWait(50);
    EXPECT_LT(elapsedMs([&] { window.reset(); }), 20 * answerMs);
    EXPECT_TRUE(sink.takeMessages().isEmpty());
}

}  // namespace
}  // namespace drivecalc::test
