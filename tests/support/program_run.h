// What the tests of a built command-line program share: running it as from a
// terminal without a display, the folder it writes into, poppler-utils
// (pdftotext, pdftoppm) to read back the PDFs it writes, and a reader of the
// pages pdftoppm draws of them.
#pragma once

#include <gtest/gtest.h>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>
#include <string_view>
#include <vector>

namespace drivecalc::test {

// The paths of pdftotext and pdftoppm, each empty when it is not installed.
inline constexpr std::string_view pdftotextProgram = PDFTOTEXT;
inline constexpr std::string_view pdftoppmProgram = PDFTOPPM;

// Skips the test with a note when `tool` (one of the paths above) is empty.
#define SKIP_WITHOUT(tool) \
    if ((tool).empty()) GTEST_SKIP() << "poppler-utils is missing (apt-get install poppler-utils)"

struct Outcome {
    bool finished = false;  // the program ended by itself, not by a signal or the time limit
    int status = -1;        // its exit status when it finished, else -1
    std::string out;        // what it wrote to standard output
    std::string err;        // and to standard error
};

// Runs `program` with `arguments` and no standard input, in an environment
// without a display: DISPLAY, WAYLAND_DISPLAY, LC_ALL, LC_NUMERIC and
// LANGUAGE removed, LANG=C.UTF-8 and QT_QPA_PLATFORM naming X11, so that a
// program that needs a platform must choose its own. A program still running
// after `timeoutMs` is killed and the test fails, saying so.
Outcome runWithoutDisplay(const QString& program, const std::vector<std::string>& arguments,
                          int timeoutMs = 60000);

// The bytes of the file `name`, or "(cannot read)" when it cannot be read, so
// that a missing file never equals an expected content.
QByteArray contentOf(const std::string& name);

// Writes `content` as the whole of the file `name`; the test fails when it
// cannot.
void writeFile(const std::string& name, const QByteArray& content);

// A page as pdftoppm -gray draws it: one byte of grey a pixel, row by row.
struct Grey {
    int width = 0, height = 0;
    QByteArray pixels;

    [[nodiscard]] int at(int x, int y) const {
        return static_cast<unsigned char>(pixels[static_cast<qsizetype>(y) * width + x]);
    }
};

// A binary PGM (P5, 8 bits) as pdftoppm -gray writes it; empty when it is not one.
Grey readPgm(const QByteArray& data);

// A test with a fresh, empty temporary folder of its own, removed afterwards.
class OutputFolderTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // The path of `name` in the folder.
    [[nodiscard]] std::string path(const char* name) const;

    // The names in the folder, hidden ones too, sorted: a run that fails
    // adds none.
    [[nodiscard]] QStringList names() const;

    QTemporaryDir dir_;
};

}  // namespace drivecalc::test
