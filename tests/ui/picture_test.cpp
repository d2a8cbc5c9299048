// The scheme picture and the pair pictures of drivecalc-d, read from the
// working directory at each choice of a pair.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include "assets/scheme.h"
#include "support.h"

namespace drivecalc::ui::test {
namespace {

// Runs each test in a fresh, empty working directory.
class PairPictures : public WindowTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    }
    void TearDown() override {
        WindowTest::TearDown();
        QDir::setCurrent(previous_);
    }

    // A one-colour JPEG picture of the given size in the working directory.
    static void writePicture(const QString& file, QSize size, QColor colour) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(file, "JPEG", 95)) << file.toStdString();
    }

    QLabel* picture() { return label("Picture1"); }
    // The colour in the middle of the picture shown.
    QColor shownColour() {
        const QImage image = picture()->pixmap().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }

    QTemporaryDir folder_;
    QString previous_;
};

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 8 && std::abs(a.green() - b.green()) < 8 &&
           std::abs(a.blue() - b.blue()) < 8;
}

// Also run with QT_SCALE_FACTOR=2 (see CMakeLists.txt): the window shows the
// scheme made for its screen, in the same logical box at any ratio.
TEST_F(PairPictures, EveryEditionStartsWithTheStoredSchemeForItsScreen) {
    for (const Edition& edition : {editionA, editionB, editionC, editionD}) {
        const qreal ratio = open(edition).devicePixelRatioF();  // 1 or 2
        const QImage scheme = schemeImage(ratio);
        EXPECT_EQ(picture()->geometry(), QRect(472, 24, 582, 306)) << edition.name;
        const QPixmap shown = picture()->pixmap();
        EXPECT_EQ(shown.devicePixelRatio(), ratio) << edition.name;
        EXPECT_EQ(shown.toImage().convertToFormat(scheme.format()), scheme) << edition.name;
        EXPECT_EQ(picture()->frameStyle(), QFrame::Panel | QFrame::Sunken);
        EXPECT_EQ(picture()->lineWidth(), 2);
        EXPECT_EQ(picture()->contentsRect(), QRect(2, 2, 578, 302));
    }
}

// Also run with QT_SCALE_FACTOR=2. The box draws the picture in bands of
// rows: together they give every pixel once, neither scaled nor smoothed.
TEST_F(PairPictures, TheBoxDrawsTheWholeSchemePixelForPixel) {
    const qreal ratio = open(editionD).devicePixelRatioF();
    const QImage scheme = schemeImage(ratio);
    const QImage drawn = picture()->grab().toImage();
    const int border = qRound(2 * ratio);
    const QImage inside = drawn.copy(border, border, scheme.width(), scheme.height())
                              .convertToFormat(QImage::Format_Grayscale8);
    EXPECT_EQ(drawn.size(), QSize(582, 306) * ratio);
    EXPECT_TRUE(inside == scheme.convertToFormat(QImage::Format_Grayscale8))
        << "the box does not show the stored scheme as it is";
}

TEST_F(PairPictures, ChoosingAPairShowsItsPictureUnscaledAndSizesTheBox) {
    writePicture("z56.jpg", {300, 200}, Qt::red);
    writePicture("z12.jpg", {640, 360}, Qt::blue);
    open(editionD);

    click("Option3");
    EXPECT_EQ(picture()->geometry(), QRect(472, 24, 304, 204));
    EXPECT_EQ(picture()->pixmap().size(), QSize(300, 200));
    EXPECT_TRUE(near(shownColour(), Qt::red));

    click("Option1");
    // Taller than 332 px: the box now reaches over the top of the results.
    EXPECT_EQ(picture()->geometry(), QRect(472, 24, 644, 364));
    EXPECT_TRUE(near(shownColour(), Qt::blue));
    EXPECT_TRUE(option("Option1")->isChecked());
}

TEST_F(PairPictures, MissingPictureKeepsTheCurrentOneAndNamesFileAndFolder) {
    writePicture("z12.jpg", {100, 50}, Qt::green);
    open(editionD);
    click("Option1");
    click("Option2");
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("\"z34.jpg\"")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(QDir::currentPath())))
        << messages[0].toStdString();
    EXPECT_EQ(picture()->geometry(), QRect(472, 24, 104, 54));
    EXPECT_TRUE(near(shownColour(), Qt::green));
    EXPECT_TRUE(option("Option2")->isChecked());

    // The pair counts for the regimes whatever became of its picture.
    click("Command1");
    EXPECT_EQ(text("spn"), "3.33333333333333");
}

TEST_F(PairPictures, UnreadablePictureKeepsTheCurrentOne) {
    QFile broken("z56.jpg");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("this is not a picture");
    broken.close();
    open(editionD);
    click("Option3");
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("\"z56.jpg\"")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(QDir::currentPath())));
    EXPECT_EQ(picture()->geometry(), QRect(472, 24, 582, 306));
    EXPECT_TRUE(option("Option3")->isChecked());
}

TEST_F(PairPictures, PictureReplacedOnDiskBetweenTwoChoicesShowsItsNewContent) {
    writePicture("z12.jpg", {120, 80}, Qt::red);
    writePicture("z34.jpg", {90, 90}, Qt::white);
    open(editionD);
    click("Option1");
    EXPECT_TRUE(near(shownColour(), Qt::red));

    writePicture("z12.jpg", {200, 100}, Qt::blue);
    click("Option2");
    click("Option1");
    EXPECT_EQ(picture()->geometry(), QRect(472, 24, 204, 104));
    EXPECT_TRUE(near(shownColour(), Qt::blue));

    // Removed from disk: the next choice reports it and keeps the picture.
    ASSERT_TRUE(QFile::remove("z12.jpg"));
    click("Option2");
    click("Option1");
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_EQ(picture()->geometry(), QRect(472, 24, 94, 94));
}

TEST_F(PairPictures, WithoutPairPicturesAnOptionOnlySelects) {
    writePicture("z12.jpg", {100, 50}, Qt::red);
    writePicture("z34.jpg", {100, 50}, Qt::red);
    for (const Edition& edition : {editionA, editionB, editionC}) {
        open(edition);
        const qint64 scheme = picture()->pixmap().cacheKey();
        click("Option1");
        click("Option2");
        click("Option3");  // no z56.jpg, and no message about it either
        EXPECT_TRUE(option("Option3")->isChecked()) << edition.name;
        EXPECT_EQ(picture()->pixmap().cacheKey(), scheme) << edition.name;
        EXPECT_EQ(picture()->geometry(), QRect(472, 24, 582, 306)) << edition.name;
    }
}

}  // namespace
}  // namespace drivecalc::ui::test
