// A temporary working directory holding the three pair pictures, as
// drivecalc-d finds them when started in the folder of its pictures. Each
// picture has its own size and pattern, so that any picture shown can be
// told from the others and from the stored scheme.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

namespace drivecalc::ui::test {

class PairPictureFolder {
  public:
    // Writes z12.jpg (640 x 360 px, taller than 332 px), z34.jpg (300 x 200)
    // and z56.jpg (480 x 240) into a fresh directory and makes it the
    // working directory. Check ok() before relying on it.
    PairPictureFolder() : previous_(QDir::currentPath()) {
        ok_ = folder_.isValid() && QDir::setCurrent(folder_.path()) &&
              write("z12.jpg", {640, 360}, 1) && write("z34.jpg", {300, 200}, 2) &&
              write("z56.jpg", {480, 240}, 3);
    }
    // Goes back to the working directory of before; the directory goes.
    ~PairPictureFolder() { QDir::setCurrent(previous_); }

    PairPictureFolder(const PairPictureFolder&) = delete;
    PairPictureFolder& operator=(const PairPictureFolder&) = delete;

    [[nodiscard]] bool ok() const { return ok_; }

  private:
    static bool write(const QString& file, QSize size, int seed) {
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                image.setPixel(x, y,
                               qRgb((x * 3 + seed * 70) % 256, (y * 5 + seed * 30) % 256,
                                    ((x + y) / (seed + 1)) % 256));
            }
        }
        return image.save(file, "JPEG", 90);
    }

    QTemporaryDir folder_;
    QString previous_;
    bool ok_ = false;
};

}  // namespace drivecalc::ui::test
