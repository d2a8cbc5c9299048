/*
 * Runs a built program as a child process, collects how it ended and what it wrote, and gives
 * tests the means to look at the files it left. A run past its time limit or a failed write is
 * reported to GoogleTest from in here, and the caller carries on afterwards.
 */
#include "program_run.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QProcess>
#include <QProcessEnvironment>
#include <cctype>

namespace drivecalc::test {

Outcome runWithoutDisplay(const QString& program, const std::vector<std::string>& arguments,
                          int timeoutMs) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL and LC_NUMERIC outrank LANG, so one left over from the caller's shell would defeat
    // the LANG set below.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "LC_ALL", "LC_NUMERIC", "LANGUAGE"}) {
        env.remove(name);
    }
    env.insert("LANG", "C.UTF-8");
    env.insert("QT_QPA_PLATFORM", "xcb");
    process.setProcessEnvironment(env);
    QStringList list;
    for (const std::string& a : arguments) list << QString::fromStdString(a);
    process.start(program, list);
    // A program that reads standard input meets its end at once instead of waiting for the time
    // limit.
    process.closeWriteChannel();
    Outcome outcome;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Lets the killed child end before `process` is destroyed. The outcome keeps its defaults:
        // not finished, status -1, no output.
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not finish within " << timeoutMs / 1000.0
                      << " s";
        return outcome;
    }
    outcome.finished = process.exitStatus() == QProcess::NormalExit;
    outcome.status = outcome.finished ? process.exitCode() : -1;
    outcome.out = process.readAllStandardOutput().toStdString();
    outcome.err = process.readAllStandardError().toStdString();
    return outcome;
}

QByteArray contentOf(const std::string& name) {
    QFile file(QString::fromStdString(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot read)");
}

// A failed ASSERT leaves only this function, so the calling test goes on.
void writeFile(const std::string& name, const QByteArray& content) {
    QFile file(QString::fromStdString(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    ASSERT_EQ(file.write(content), content.size()) << name;
}

Grey readPgm(const QByteArray& data) {
    Grey image;
    qsizetype at = 0;
    // Stops on the whitespace after the token, and gives an empty token at the end of the data.
    const auto token = [&]() {
        while (at < data.size() && std::isspace(static_cast<unsigned char>(data[at]))) ++at;
        const qsizetype start = at;
        while (at < data.size() && !std::isspace(static_cast<unsigned char>(data[at]))) ++at;
        return data.mid(start, at - start);
    };
    if (token() != "P5") return {};
    image.width = token().toInt();
    image.height = token().toInt();
    if (token() != "255") return {};
    ++at;  // the one whitespace byte before the pixels
    image.pixels = data.mid(at);
    // "P5 2 3 255" needs 2 * 3 = 6 bytes after it; a cut-off page gives an empty image.
    if (image.pixels.size() != static_cast<qsizetype>(image.width) * image.height) return {};
    return image;
}

std::string OutputFolderTest::path(const char* name) const {
    return dir_.filePath(QString::fromUtf8(name)).toStdString();
}

QStringList OutputFolderTest::names() const {
    return QDir(dir_.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name);
}

}  // namespace drivecalc::test
