// The scheme picture and the pair pictures of drivecalc-d, read from the
// working directory at each choice of a pair.
#include <QDir>
#include <QFile>
#include <QImage>

#include "assets/scheme.h"
#include "form/messages.h"
#include "support/window_test.h"
#include "support/working_folder.h"

namespace drivecalc::test {
namespace {

// Runs each test in a fresh, empty working directory.
class PairPictures : public WindowTest {
  protected:
    void SetUp() override { ASSERT_TRUE(folder_.ok()); }

    // A one-colour JPEG picture of the given size in the working directory.
    static void write(const QString& file, QSize size, QColor colour) {
        ASSERT_TRUE(writePicture(file, size, colour)) << file.toStdString();
    }

    QLabel* picture() { return label(Control::Picture1); }
    // The colour in the middle of the picture shown.
    QColor shownColour() {
        const QImage image = picture()->pixmap().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }

    WorkingFolder folder_;
};

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 8 && std::abs(a.green() - b.green()) < 8 &&
           std::abs(a.blue() - b.blue()) < 8;
}

form::PictureFault faultOf(form::PictureProblem problem) {
    form::PictureFault fault;
    fault.problem = problem;
    return fault;
}

// The working directory as the pair-picture messages name it.
std::string folderName() {
    return QDir::toNativeSeparators(QDir::currentPath()).toStdString();
}

TEST_F(PairPictures, EveryEditionStartsWithTheStoredScheme) {
    const QImage scheme = schemeImage(1);
    ASSERT_EQ(scheme.size(), QSize(578, 302));
    for (const Edition& edition : editions) {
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
    write("z56.jpg", {300, 200}, Qt::red);
    write("z12.jpg", {640, 360}, Qt::blue);
    open(editionD);

    choose(GearPair::Pair56);
    EXPECT_EQ(picture()->geometry(), QRect(472, 24, 304, 204));
    EXPECT_EQ(picture()->pixmap().size(), QSize(300, 200));
    EXPECT_TRUE(near(shownColour(), Qt::red));
    // A screen reader hears which pair the picture shows.
    EXPECT_EQ(picture()->accessibleName(), qs(form::pairPictureName(GearPair::Pair56)));

    choose(GearPair::Pair12);
    // Taller than 332 px: the box now reaches over the top of the results.
    EXPECT_EQ(picture()->geometry(), QRect(472, 24, 644, 364));
    EXPECT_TRUE(near(shownColour(), Qt::blue));
    EXPECT_TRUE(option(GearPair::Pair12)->isChecked());
}

TEST_F(PairPictures, MissingPictureKeepsTheCurrentOneAndNamesFileAndFolder) {
    write("z12.jpg", {100, 50}, Qt::green);
    open(editionD);
    choose(GearPair::Pair12);
    choose(GearPair::Pair34);
    EXPECT_EQ(takeMessages(),
              QStringList{qs(form::pairPictureMessage("z34.jpg", folderName(),
                                                      faultOf(form::PictureProblem::NotFound)))});
    EXPECT_EQ(picture()->geometry(), QRect(472, 24, 104, 54));
    EXPECT_TRUE(near(shownColour(), Qt::green));
    EXPECT_TRUE(option(GearPair::Pair34)->isChecked());

    // The pair counts for the regimes whatever became of its picture.
    press(Regime::Nominal);
    const RegimeOutcome z34 = runRegime(form::startingInputs(), GearPair::Pair34, Regime::Nominal,
                                        true, form().numericLocale());
    EXPECT_EQ(text(Output::spn), qs(*z34.results[Output::spn]));
}

TEST_F(PairPictures, UnreadablePictureKeepsTheCurrentOne) {
    QFile broken("z56.jpg");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("this is not a picture");
    broken.close();
    open(editionD);
    const qint64 scheme = picture()->pixmap().cacheKey();
    choose(GearPair::Pair56);
    // Each reason's words are the pictures tests' own; here the window names
    // this file and folder once, keeps the scheme and takes the pair.
    EXPECT_EQ(takeMessages(),
              QStringList{qs(form::pairPictureMessage("z56.jpg", folderName(),
                                                      faultOf(form::PictureProblem::NotAJpeg)))});
    EXPECT_EQ(picture()->pixmap().cacheKey(), scheme);
    EXPECT_EQ(picture()->geometry(), QRect(472, 24, 582, 306));
    EXPECT_TRUE(option(GearPair::Pair56)->isChecked());
}

TEST_F(PairPictures, PictureReplacedOnDiskBetweenTwoChoicesShowsItsNewContent) {
    write("z12.jpg", {120, 80}, Qt::red);
    write("z34.jpg", {90, 90}, Qt::white);
    open(editionD);
    choose(GearPair::Pair12);
    EXPECT_TRUE(near(shownColour(), Qt::red));

    write("z12.jpg", {200, 100}, Qt::blue);
    choose(GearPair::Pair34);
    choose(GearPair::Pair12);
    EXPECT_EQ(picture()->geometry(), QRect(472, 24, 204, 104));
    EXPECT_TRUE(near(shownColour(), Qt::blue));

    // Removed from disk: the next choice reports it and keeps the picture.
    ASSERT_TRUE(QFile::remove("z12.jpg"));
    choose(GearPair::Pair34);
    choose(GearPair::Pair12);
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_EQ(picture()->geometry(), QRect(472, 24, 94, 94));
}

TEST_F(PairPictures, WithoutPairPicturesAnOptionOnlySelects) {
    write("z12.jpg", {100, 50}, Qt::red);
    write("z34.jpg", {100, 50}, Qt::red);
    for (const Edition& edition : {editionA, editionB, editionC}) {
        open(edition);
        const qint64 scheme = picture()->pixmap().cacheKey();
        choose(GearPair::Pair12);
        choose(GearPair::Pair34);
        choose(GearPair::Pair56);  // no z56.jpg, and no message about it either
        EXPECT_TRUE(option(GearPair::Pair56)->isChecked()) << edition.name;
        EXPECT_EQ(picture()->pixmap().cacheKey(), scheme) << edition.name;
        EXPECT_EQ(picture()->geometry(), QRect(472, 24, 582, 306)) << edition.name;
    }
}

}  // namespace
}  // namespace drivecalc::test
