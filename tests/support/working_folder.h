// A fresh, empty temporary directory as the working directory, where the
// editions with pair pictures look for their picture files, and the pictures
// to put there.
#pragma once

#include <QColor>
#include <QDir>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

namespace drivecalc::test {

class WorkingFolder {
  public:
    // Makes the directory the working directory; check ok() before relying on it.
    WorkingFolder();
    // Goes back to the working directory of before; the directory goes.
    ~WorkingFolder();

    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    [[nodiscard]] bool ok() const { return ok_; }

  private:
    QTemporaryDir folder_;
    QString previous_;
    bool ok_ = false;
};

// Writes a JPEG picture of one colour, or (seed > 0) of a pattern of its own,
// so that it can be told from the other pictures and from the stored scheme.
bool writePicture(const QString& file, QSize size, QColor colour);
bool writePatternPicture(const QString& file, QSize size, int seed);

// A working folder holding the three pair pictures: z12.jpg (640 x 360 px,
// taller than 332 px), z34.jpg (300 x 200) and z56.jpg (480 x 240), each with
// its own pattern, as drivecalc-d finds them when started in their folder.
class PairPictureFolder : public WorkingFolder {
  public:
    PairPictureFolder();

    [[nodiscard]] bool ok() const { return WorkingFolder::ok() && written_; }

  private:
    bool written_ = false;
};

}  // namespace drivecalc::test
