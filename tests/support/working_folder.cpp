/*
 * Moves the process into a temporary directory for an object's lifetime and fills it with
 * generated JPEGs, whose relative names rely on that move.
 */
#include "working_folder.h"

#include <QImage>

namespace drivecalc::test {

WorkingFolder::WorkingFolder() : previous_(QDir::currentPath()) {
    ok_ = folder_.isValid() && QDir::setCurrent(folder_.path());
}

WorkingFolder::~WorkingFolder() {
    // Runs before folder_ is destroyed, so the process has left the directory when QTemporaryDir
    // removes it.
    QDir::setCurrent(previous_);
}

bool writePicture(const QString& file, QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(file, "JPEG", 95);
}

bool writePatternPicture(const QString& file, QSize size, int seed) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Seed 1 at (100, 10): red 370 % 256 = 114, green 80, blue 110 / 2 = 55.
            image.setPixel(x, y,
                           qRgb((x * 3 + seed * 70) % 256, (y * 5 + seed * 30) % 256,
                                ((x + y) / (seed + 1)) % 256));
        }
    }
    return image.save(file, "JPEG", 90);
}

PairPictureFolder::PairPictureFolder() {
    // Short-circuiting keeps the pictures out of the previous directory if the move failed.
    written_ = WorkingFolder::ok() && writePatternPicture("z12.jpg", {640, 360}, 1) &&
               writePatternPicture("z34.jpg", {300, 200}, 2) &&
               writePatternPicture("z56.jpg", {480, 240}, 3);
}

}  // namespace drivecalc::test
