// Tests of `drivecalc-report cards` as an instructor uses it: the PDF read
// back with pdftotext (every value of every card, in both locales) and
// rendered with pdftoppm (the scheme on the card), its size and time for all
// 1,000 cards, and bad input that leaves no file behind.
//
// Every run has QT_QPA_PLATFORM naming X11 and no display: the program must
// choose its own platform, and print nothing on success.

#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/numeric.h"
#include "qtbridge/qt_bridge.h"
#include "report/arguments.h"
#include "report/cards.h"
#include "report/tables.h"
#include "support/program_run.h"
#include "svg_reader.h"
#include "taskdata/taskdata.h"

namespace drivecalc::report {
namespace {

using Strings = std::vector<std::string>;

using test::contentOf;
using test::Grey;
using test::Outcome;
using test::pdftoppmProgram;
using test::pdftotextProgram;
using test::readPgm;
using test::runWithoutDisplay;
using test::writeFile;

// Runs the built drivecalc-report program as a child process and checks its exit status, its two
// output streams, the PDF and what is left in the folder. Tests that need just the result call
// report(), which returns when the run has an Outcome; those that send signals or overlap several
// runs start a QProcess themselves. The text and picture tests pass the PDF through an external
// tool, parse the tool's output with the helpers here and compare it with the layout and the task
// values. Many tests compare names() with an expected list, which also shows up stray temporary
// files.
Outcome report(const Strings& arguments) {
    return runWithoutDisplay(QStringLiteral(DRIVECALC_REPORT_PROGRAM), arguments);
}

// Adds nothing to its base, from which the tests take path(), names() and the folder dir_; it
// gives the suite its name.
class Cards : public test::OutputFolderTest {};

// ------------------------------------------------------------------ texts

struct Word {
    // The box of the word in the units of the page size, with y growing downwards, so yMax is the
    // bottom edge.
    double xMin, yMin, xMax, yMax;
    std::string text;
};

// The size is kept with the words because cardLines finds a word's card by comparing its box with
// half the page.
struct Page {
    double width = 0, height = 0;
    std::vector<Word> words;
};

// The key includes the space before the name and the =" after it, so that a name is not found as
// the tail of a longer one: xMin in <word xMin="56.7" yMin="80.1"> gives 56.7.
std::string attribute(std::string_view tag, std::string_view name) {
    const std::string key = " " + std::string(name) + "=\"";
    const std::size_t at = tag.find(key);
    // An attribute that is missing gives an empty text, on which std::stod in readBoundingBoxes
    // throws, so unexpected tool output fails the test instead of passing as zero.
    if (at == std::string_view::npos) return {};
    const std::size_t start = at + key.size();
    return std::string(tag.substr(start, tag.find('"', start) - start));
}

// The pages and words of `pdftotext -bbox` output.
std::vector<Page> readBoundingBoxes(const std::string& html) {
    std::vector<Page> pages;
    // Goes from one '<' to the next. Closing tags and other elements match neither prefix below
    // and are passed over; a '<' within a word's text is escaped in the output, so it does not
    // start a tag here.
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        const std::size_t close = html.find('>', at);
        const std::string_view tag(html.data() + at, close - at);
        if (tag.starts_with("<page ")) {
            Page page;
            page.width = std::stod(attribute(tag, "width"));
            page.height = std::stod(attribute(tag, "height"));
            // A word counts only once a page has been opened, which keeps pages.back() valid.
            pages.push_back(page);
        } else if (tag.starts_with("<word ") && !pages.empty()) {
            // The word's text runs from just after the '>' of the opening tag up to </word>, and
            // is unescaped before it is stored.
            const std::size_t end = html.find("</word>", close);
            pages.back().words.push_back(
                {std::stod(attribute(tag, "xMin")), std::stod(attribute(tag, "yMin")),
                 std::stod(attribute(tag, "xMax")), std::stod(attribute(tag, "yMax")),
                 test::unescapedXml(std::string_view(html).substr(close + 1, end - close - 1))});
        }
    }
    return pages;
}

// The lines of text of each card slot of a page: words whose bottoms lie
// within a point of each other, left to right, joined by one space.
std::map<int, Strings> cardLines(const Page& page) {
    std::map<int, std::vector<Word>> bySlot;
    for (const Word& w : page.words) {
        // The centre of the word decides its card, so a box that reaches slightly over the middle
        // of the page still lands on the right side. With two columns the slots are 0 and 1 in the
        // upper half and 2 and 3 in the lower.
        const int column = (w.xMin + w.xMax) / 2 < page.width / 2 ? 0 : 1;
        const int row = (w.yMin + w.yMax) / 2 < page.height / 2 ? 0 : 1;
        bySlot[row * layout::columns + column].push_back(w);
    }
    std::map<int, Strings> lines;
    for (auto& [slot, words] : bySlot) {
        // The grouping below looks at the latest group alone, so the words must first be in order
        // of their bottoms.
        std::ranges::sort(words, {}, &Word::yMax);
        std::vector<std::vector<Word>> groups;
        for (const Word& w : words) {
            // The distance is taken from the first word of the group, not the previous word, so
            // small steps cannot add up: bottoms of 100.0, 100.8 and 101.5 give two lines, since
            // 101.5 is 1.5 from 100.0. The test for an empty list must come first, as back() needs
            // an element.
            if (groups.empty() || w.yMax - groups.back().front().yMax > 1.0) groups.emplace_back();
            groups.back().push_back(w);
        }
        for (auto& group : groups) {
            // Sorting by bottoms has mixed up the reading order within a line, so it is restored
            // before the words are joined.
            std::ranges::sort(group, {}, &Word::xMin);
            std::string line;
            for (const Word& w : group) line += (line.empty() ? "" : " ") + w.text;
            lines[slot].push_back(line);
        }
    }
    return lines;
}

// Compares whole lines, so a value with an extra digit, or another word on the same line, does not
// count as found.
bool has(const Strings& lines, const std::string& line) {
    return std::ranges::find(lines, line) != lines.end();
}

TEST_F(Cards, PdftotextFindsEveryValueOfEveryCardInBothLocales) {
    SKIP_WITHOUT(pdftotextProgram);
    const auto answers = answerCaptions();
    for (const char* localeName : {"en_US", "ru_RU"}) {
        SCOPED_TRACE(localeName);
        const std::string pdf = path("cards.pdf");
        // Both locales write to the same path, so the second round needs --force to replace the
        // first round's file.
        const Outcome o =
            report({"cards", "000-999", "--locale", localeName, "--output", pdf, "--force"});
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, "");
        const std::string html = path("cards.html");
        const Outcome text =
            runWithoutDisplay(QString::fromUtf8(pdftotextProgram), {"-bbox", pdf, html});
        ASSERT_EQ(text.status, 0) << text.err;
        QFile file(QString::fromStdString(html));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::vector<Page> pages = readBoundingBoxes(file.readAll().toStdString());
        // 1,000 cards at four to a page fill 250 pages with no empty place, which is why four
        // slots are expected on each page below.
        ASSERT_EQ(pages.size(), 250U);

        const NumericLocale locale = *qt::numericLocaleNamed(localeName);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const std::map<int, Strings> lines = cardLines(pages[p]);
            ASSERT_EQ(lines.size(), 4U) << "page " << p + 1;
            for (const auto& [slot, cardText] : lines) {
                // Cards fill a page slot by slot, so page index 3 and slot 2 hold card 3 * 4 + 2 =
                // 14.
                const int k = static_cast<int>(p) * layout::cardsPerPage + slot;
                const TaskCard card = taskCards({k, k}, locale).front();
                // The expected values come straight from computeTaskData; from the TaskCard the
                // test takes just the number and the captions, so a card built with wrong values
                // would be noticed.
                const TaskData data = *computeTaskData(taskDigits(k), locale).data;
                EXPECT_TRUE(std::ranges::any_of(cardText,
                                                [&](const std::string& line) {
                                                    return line.starts_with("Task " + card.number);
                                                }))
                    << "card " << k;
                for (std::size_t i = 0; i < taskOutputCount; ++i) {
                    const std::string line = card.values[i].caption + " " + data.texts[i];
                    EXPECT_TRUE(has(cardText, line))
                        << "card " << k << ": no line '" << line << "'";
                }
                std::string all;
                // Answer captions are searched for within the joined text, because other words may
                // share their line. The line breaks keep a caption from being pieced together out
                // of two neighbouring lines.
                for (const std::string& line : cardText) all += line + "\n";
                for (const std::string& caption : answers) {
                    EXPECT_NE(all.find(caption), std::string::npos)
                        << "card " << k << ": no answer box '" << caption << "'";
                }
            }
        }
    }
}

// ---------------------------------------------------------------- picture

// The share of dark pixels in the rectangle `r` (millimetres) of a rendered
// page, leaving out a pixel at each edge.
double darkShare(const Grey& page, const layout::Rect& r) {
    // Scales millimetres to pixels and cuts off the fraction: on an A4 page 210 mm and 827 pixels
    // wide, 20 mm gives 78.76 and so pixel 78.
    const auto px = [&](double mm, int pixels, double size) {
        return static_cast<int>(mm * pixels / size);
    };
    const int x0 = px(r.x, page.width, layout::pageWidth) + 1;
    const int y0 = px(r.y, page.height, layout::pageHeight) + 1;
    const int x1 = px(r.x + r.width, page.width, layout::pageWidth) - 1;
    const int y1 = px(r.y + r.height, page.height, layout::pageHeight) - 1;
    std::int64_t dark = 0, all = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            dark += page.at(x, y) < 128 ? 1 : 0;
            ++all;
        }
    }
    // A rectangle too small to hold a pixel counts as blank instead of dividing zero by zero.
    return all == 0 ? 0.0 : static_cast<double>(dark) / static_cast<double>(all);
}

TEST_F(Cards, TheSchemeStandsOnEveryCardOfThePage) {
    SKIP_WITHOUT(pdftoppmProgram);
    // Three cards: the fourth place of the page stays empty, which shows
    // that blank paper counts as such.
    const std::string pdf = path("three.pdf");
    // Three consecutive cards take slots 0 to 2, so slot 3 is the blank one.
    const Outcome o = report({"cards", "040-042", "--output", pdf});
    ASSERT_EQ(o.status, 0) << o.err;
    constexpr int dpi = 100;
    const Outcome render = runWithoutDisplay(QString::fromUtf8(pdftoppmProgram),
                                             {"-gray", "-r", std::to_string(dpi), "-f", "1", "-l",
                                              "1", "-singlefile", pdf, path("page")});
    ASSERT_EQ(render.status, 0) << render.err;
    // With -singlefile pdftoppm adds no page number to the name it is given, so the picture is
    // page.pgm.
    QFile file(QString::fromStdString(path("page.pgm")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Grey page = readPgm(file.readAll());
    // 210 mm / 25.4 * 100 = 826.8 and 297 mm / 25.4 * 100 = 1169.3; the tolerance of one pixel
    // allows for either way of rounding.
    ASSERT_NEAR(page.width, 827, 1);  // A4 at 100 dpi
    ASSERT_NEAR(page.height, 1169, 1);

    std::vector<double> shares;
    for (int slot = 0; slot < layout::cardsPerPage; ++slot) {
        const layout::Rect c = layout::card(slot);
        const layout::Rect s = layout::scheme;
        // The scheme's rectangle is measured from the corner of its card, so the card's own
        // position on the page is added.
        shares.push_back(darkShare(page, {c.x + s.x, c.y + s.y, s.width, s.height}));
    }
    for (int slot = 0; slot < 3; ++slot) {
        // The line drawing covers a few per cent of its rectangle.
        EXPECT_GT(shares[slot], 0.02) << "slot " << slot;
        EXPECT_LT(shares[slot], 0.25) << "slot " << slot;
        // The tolerance is a tenth of the first card's share: 0.06 there allows 0.054 to 0.066
        // elsewhere. It means something only because the lower bound above rules out a blank first
        // card.
        EXPECT_NEAR(shares[slot], shares[0], shares[0] * 0.1) << "slot " << slot;
    }
    EXPECT_EQ(shares[3], 0.0);
}

// ------------------------------------------------------------ bad input

std::string quoted(const std::string& text) {
    // Adds quotes and escapes nothing, so it suits short plain paths; the tests with control
    // characters or very long names expect the text of quotedArgument instead.
    return "'" + text + "'";
}

TEST_F(Cards, BadInputGivesStatus2AMessageAndNoFile) {
    // A file where a folder is wanted, and an older PDF that must survive.
    writeFile(path("notes.txt"), "not a folder");
    writeFile(path("old.pdf"), "an older PDF");
    // Taken after the two files are written, so that each refused run can be checked against the
    // same list.
    const QStringList before = names();
    const std::string fresh = path("new.pdf");
    struct Case {
        Strings arguments;
        std::string message;  // how the first line of standard error starts
    };
    const Case cases[] = {
        {{"cards", "1-2", "--output", fresh}, "bad card range '1-2'"},
        {{"cards", "0000-0001", "--output", fresh}, "bad card range '0000-0001'"},
        {{"cards", "abc", "--output", fresh}, "bad card range 'abc'"},
        {{"cards", "029-000", "--output", fresh}, "bad card range '029-000'"},
        {{"cards", "000-001"}, "cards need an output file"},
        {{"cards", "--format", "csv", "--output", fresh}, "cards are written as PDF"},
        {{"cards", "--locale", "qq_QQ", "--output", fresh}, "unknown locale 'qq_QQ'"},
        {{"cards", "--output", path("missing/new.pdf")},
         "cannot write " + quoted(path("missing/new.pdf")) + ": the folder " +
             quoted(path("missing")) + " does not exist"},
        {{"cards", "--output", path("notes.txt/new.pdf")},
         "cannot write " + quoted(path("notes.txt/new.pdf")) + ": " + quoted(path("notes.txt")) +
             " is not a folder"},
        {{"cards", "--output", dir_.path().toStdString()},
         quoted(dir_.path().toStdString()) + " is a folder"},
        {{"cards", "000", "--output", path("old.pdf")},
         quoted(path("old.pdf")) + " exists: add --force to replace it"},
    };
    for (const Case& c : cases) {
        // The last argument serves just as a label for failures, in most cases the output path.
        const std::string name = c.arguments.back();
        const Outcome o = report(c.arguments);
        EXPECT_TRUE(o.finished) << name;
        EXPECT_EQ(o.status, 2) << name;
        EXPECT_EQ(o.out, "") << name;
        // Only the first line is compared, since a refused command line may be followed by a hint
        // to --help. Without a line break, find gives npos and substr keeps the whole text.
        const std::string first = o.err.substr(0, o.err.find('\n'));
        // rfind with position 0 can match only at the very start, which makes this a test of the
        // prefix; the rest of the line is left open.
        EXPECT_EQ(first.rfind("drivecalc-report: " + c.message, 0), 0U)
            << name << ": standard error was \"" << o.err << "\"";
        EXPECT_EQ(names(), before) << name;
    }
    // The list of names cannot show that a file was overwritten, so the content is checked as
    // well.
    EXPECT_EQ(contentOf(path("old.pdf")), "an older PDF");
}

TEST_F(Cards, AFolderWithoutWritePermissionGivesStatus2) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "running as root, which may write into any folder: the refusal "
                        "shows only for an ordinary user";
    }
    const QString locked = dir_.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    // Read and execute without write: the program can enter and list the folder but cannot create
    // a file in it.
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    const std::string target = path("locked/new.pdf");
    const Outcome o = report({"cards", "--output", target});
    // Write permission comes back before the checks, so that anything left inside can be deleted
    // whatever their result.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err.rfind("drivecalc-report: cannot write " + quoted(target) + ": ", 0), 0U)
        << o.err;
    EXPECT_TRUE(QDir(locked).isEmpty());
}

TEST_F(Cards, ForceReplacesAnExistingFileWhole) {
    writeFile(path("old.pdf"), "an older PDF");
    const Outcome o = report({"cards", "007", "--output", path("old.pdf"), "--force"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    const QByteArray pdf = contentOf(path("old.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // The start shows a PDF and the end shows that it is complete, with no tail of the older
    // content after it.
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(names(), QStringList{"old.pdf"});  // no temporary file left beside it
}

// What stands at a name, without following a link.
struct Entry {
    // Stays false for a name that is absent, so two absent entries compare equal.
    bool exists = false;
    // Holds the file type as well as the permission bits, so a pipe that became a regular file
    // would compare unequal.
    mode_t mode = 0;
    std::string link;  // a link's target

    friend bool operator==(const Entry&, const Entry&) = default;
};

// Uses lstat and readlink, which look at the link itself, where stat would describe the file it
// leads to or fail on a link to nothing.
Entry entryAt(const std::string& name) {
    Entry e;
    struct stat found {};
    if (::lstat(name.c_str(), &found) != 0) return e;
    e.exists = true;
    e.mode = found.st_mode;
    if (S_ISLNK(found.st_mode)) {
        char target[4096];
        // readlink writes no terminating zero, so the text is built from the returned length.
        const ssize_t n = ::readlink(name.c_str(), target, sizeof target);
        if (n > 0) e.link.assign(target, static_cast<std::size_t>(n));
    }
    return e;
}

// For each kind of entry, make() creates it at the output name, and the program runs without and
// then with --force. Both runs must give the same refusal and leave the entry and the folder
// unchanged.
TEST_F(Cards, OnlyARegularFileIsReplacedAndAnyOtherNameIsLeftAsItWas) {
    const std::string out = path("out.pdf");
    const auto socketAt = [](const std::string& name) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copies at most one byte less than the array holds, so the last byte of the zeroed
        // address still ends the path.
        std::strncpy(address.sun_path, name.c_str(), sizeof address.sun_path - 1);
        const bool bound =
            fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0) ::close(fd);  // the socket file stays
        return bound;
    };
    const std::string leftAsItIs =
        ": only a regular file can be replaced (with --force), so it is left as it is";
    const struct {
        const char* what;
        // Returns whether the entry was created and leaves errno set on failure for the message
        // below.
        std::function<bool()> make;
        std::string reason;  // after the quoted name
    } cases[] = {
        {"a named pipe", [&] { return ::mkfifo(out.c_str(), 0644) == 0; }, " is a named pipe"},
        {"a socket", [&] { return socketAt(out); }, " is a socket"},
        {"a link to nothing", [&] { return ::symlink("nowhere.pdf", out.c_str()) == 0; },
         " is a symbolic link to a file that does not exist"},
        {"a link to itself", [&] { return ::symlink("out.pdf", out.c_str()) == 0; },
         " is a symbolic link that leads round in a loop"},
        {"a link to a pipe",
         [&] {
             return ::mkfifo(path("pipe").c_str(), 0644) == 0 &&
                    ::symlink("pipe", out.c_str()) == 0;
         },
         " is a symbolic link to a named pipe"},
        {"a device like /dev/null",
         [&] { return ::mknod(out.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0; },
         " is a device"},
    };
    for (const auto& c : cases) {
        // The entry of the case before still stands at the output name and would make the next one
        // fail to be created. unlink removes a link itself, not what it leads to.
        for (const QString& name : names()) ASSERT_EQ(::unlink(path(qPrintable(name)).c_str()), 0);
        if (!c.make()) {
            // Creating a device node takes a privilege that an ordinary user lacks, so this case
            // alone may be skipped; for the others a failure to create the entry fails the test.
            if (std::string_view(c.what).starts_with("a device")) {
                std::cout << "skipped " << c.what << ": mknod needs root (" << std::strerror(errno)
                          << ")\n";
                continue;
            }
            FAIL() << c.what << ": " << std::strerror(errno);
        }
        const Entry before = entryAt(out);
        const QStringList namesBefore = names();
        for (const bool force : {false, true}) {
            Strings arguments{"cards", "000", "--output", out};
            if (force) arguments.emplace_back("--force");
            const Outcome o = report(arguments);
            const std::string what = std::string(c.what) + (force ? " with --force" : "");
            EXPECT_EQ(o.status, 2) << what;
            // Standard error is compared whole, so this refusal must be a single line with nothing
            // after it.
            EXPECT_EQ(o.err, "drivecalc-report: " + quoted(out) + c.reason + leftAsItIs + "\n")
                << what;
            EXPECT_EQ(entryAt(out), before) << what;
            // Catches a leftover temporary file and, for the link to nothing, a nowhere.pdf
            // created through the link.
            EXPECT_EQ(names(), namesBefore) << what;
        }
    }
}

TEST_F(Cards, ALinkToNothingIsNotWrittenThroughWithoutForce) {
    // Neither the link nor a file where it leads.
    ASSERT_EQ(::symlink("target.pdf", path("out.pdf").c_str()), 0);
    const Outcome o = report({"cards", "000", "--output", path("out.pdf")});
    EXPECT_EQ(o.status, 2);
    // Writing through the link would have added target.pdf to the list, and a temporary file would
    // show there too.
    EXPECT_EQ(names(), QStringList{"out.pdf"});
}

TEST_F(Cards, AReplacedFileKeepsItsLinkAndLosesItsExecuteBits) {
    writeFile(path("old.pdf"), "an older PDF");
    // The mode has the set-user-ID and set-group-ID bits and rwxrwxr-x. Of these the replaced file
    // keeps the read and write bits: 0775 & 0666 = 0664.
    ASSERT_EQ(::chmod(path("old.pdf").c_str(), 06775), 0);
    ASSERT_EQ(::symlink("old.pdf", path("link.pdf").c_str()), 0);
    const Outcome o = report({"cards", "007", "--output", path("link.pdf"), "--force"});
    ASSERT_EQ(o.status, 0) << o.err;
    // The name is still a link with its old target: the file behind it was replaced, not the link.
    EXPECT_EQ(entryAt(path("link.pdf")).link, "old.pdf");
    EXPECT_TRUE(contentOf(path("old.pdf")).startsWith("%PDF-"));
    EXPECT_EQ(entryAt(path("old.pdf")).mode & 07777, 0664U);
    EXPECT_EQ(names(), (QStringList{"link.pdf", "old.pdf"}));

    // A new file: the umask's permissions for a file, never an execute bit.
    const mode_t mask = ::umask(0);
    // The child inherits the mask of 0, so a new file shows the full 0666 it was asked for. The
    // mask belongs to the whole test process and is put back before an ASSERT can leave the test.
    const Outcome fresh = report({"cards", "007", "--output", path("new.pdf")});
    ::umask(mask);
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_EQ(entryAt(path("new.pdf")).mode & 07777, 0666U);
}

TEST_F(Cards, AFullDiskSaysSoAndKeepsTheOldFile) {
    // A file system of 64 KB holding a 30,000-byte file: a one-card PDF
    // (some 45 KB) is written in part before the disk is full.
    const std::string small = path("small");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(small)));
    // Mounting takes a privilege that an ordinary user lacks, so without it the test is skipped.
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << ")";
    }
    const std::string keep = small + "/keep.pdf";
    const QByteArray old(30000, 'k');
    // In pages of 4 KB the old file takes 8 pages or 32 KB, which leaves 32 KB for the new PDF
    // beside it. Both must fit at once, as the old file has to survive a failed write.
    writeFile(keep, old);
    const Outcome o = report({"cards", "000", "--output", keep, "--force"});
    // The content and the list are read while the file system is still mounted, because they
    // vanish with it. The checks follow the unmounting, so a failed one does not leave the mount
    // behind.
    const QByteArray after = contentOf(keep);
    const QStringList left =
        QDir(QString::fromStdString(small)).entryList(QDir::Files | QDir::System | QDir::Hidden);
    ::umount2(small.c_str(), MNT_DETACH);
    // The command line was accepted and the writing failed, hence kExitFailure and not the 2 of a
    // refused one.
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err,
              "drivecalc-report: cannot write " + quoted(keep) + ": No space left on device\n");
    EXPECT_TRUE(after == old);
    EXPECT_EQ(left, QStringList{"keep.pdf"});
}

TEST_F(Cards, AnInterruptedRunLeavesNoTemporaryFile) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(::strsignal(signal));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // These runs do not go through runWithoutDisplay, so they name a platform that needs no
        // display themselves.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        // A shell's background job ignores SIGINT, and the program keeps that.
        process.setChildProcessModifier([] {
            ::signal(SIGINT, SIG_DFL);
            ::signal(SIGTERM, SIG_DFL);
        });
        process.start(QStringLiteral(DRIVECALC_REPORT_PROGRAM),
                      {"cards", "000-999", "--output", QString::fromStdString(path("cards.pdf"))});
        ASSERT_TRUE(process.waitForStarted());
        // The temporary file appears first, long before the 1,000 cards are drawn.
        QElapsedTimer waited;
        waited.start();
        bool temporary = false;
        while (!temporary && waited.elapsed() < 10000 && process.state() == QProcess::Running) {
            const QStringList now = names();
            // The size is tested first, so now[0] is read only when there is an entry.
            temporary = now.size() == 1 && now[0].startsWith(".drivecalc-report-");
            if (!temporary) ::usleep(1000);
        }
        // The signal must arrive while the temporary file exists; otherwise an empty folder
        // afterwards would say nothing about its removal.
        ASSERT_TRUE(temporary) << "no temporary file seen";
        ::kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(10000));
        // QProcess reports a process ended by a signal as CrashExit with the signal's number as
        // its code. The program must therefore clean up and still die of the signal, not exit
        // normally.
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(process.exitCode(), signal);
        EXPECT_EQ(names(), QStringList{});
    }
}

// A run killed outright cannot remove its temporary file: it stays under a
// name of its own kind, and the next run into the folder removes it.
TEST_F(Cards, AKilledRunsTemporaryFileGoesWithTheNextRun) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(DRIVECALC_REPORT_PROGRAM),
                  {"cards", "000-999", "--output", QString::fromStdString(path("cards.pdf"))});
    ASSERT_TRUE(process.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    QStringList now;
    // Waits up to ten seconds for a first entry in the folder, which is the temporary file, since
    // cards.pdf is still being made.
    while (now.isEmpty() && waited.elapsed() < 10000 && process.state() == QProcess::Running) {
        now = names();
        if (now.isEmpty()) ::usleep(1000);
    }
    ASSERT_EQ(now.size(), 1) << "no temporary file seen";
    ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
    ASSERT_TRUE(process.waitForFinished(10000));
    // SIGKILL cannot be caught, so the temporary file has to be there still; its prefix and suffix
    // mark it as one of the program's own.
    const QStringList left = names();
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0].startsWith(".drivecalc-report-") && left[0].endsWith(".tmp"))
        << left[0].toStdString();

    // This run writes to another name than the killed one, so the leftover goes because of the
    // folder it lies in, not because of its target.
    const Outcome next = report({"cards", "007", "--output", path("other.pdf")});
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(names(), QStringList{"other.pdf"});
}

// Runs at the same time onto one name: each clears leftovers as it starts,
// and none takes another's temporary file for one; each replaces the file
// whole, and the last one's stays, with nothing beside it.
TEST_F(Cards, RunsAtTheSameTimeOntoOneNameEachWriteTheWholeFile) {
    writeFile(path("out.pdf"), "an older PDF");
    // A QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < 6; ++i) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process->setProcessEnvironment(env);
        // start() does not wait for the run to end, so the six runs overlap; waiting within this
        // loop would put them one after another.
        process->start(
            QStringLiteral(DRIVECALC_REPORT_PROGRAM),
            {"cards", "000-039", "--output", QString::fromStdString(path("out.pdf")), "--force"});
        runs.push_back(std::move(process));
    }
    for (const auto& process : runs) {
        ASSERT_TRUE(process->waitForFinished(60000)) << "a run did not finish in a minute";
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }
    // The runs have ended by now, so the file is the work of the last one to replace it. A mixture
    // of two runs' output, or a cut one, should fail the checks of start and end or the exit codes
    // above.
    const QByteArray pdf = contentOf(path("out.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(names(), QStringList{"out.pdf"});
}

// Any name the folder allows can be written, up to 255 bytes, however short
// the folder leaves the room for a temporary name; a longer one is refused
// at once in the system's words, and nothing is left.
TEST_F(Cards, ANameOfAnyLengthTheFolderAllows) {
    struct Case {
        // The length of the whole name, with the four bytes of ".pdf".
        std::size_t bytes;
        bool written;
    };
    for (const Case c : {Case{255, true}, Case{249, true}, Case{256, false}}) {
        // For 255 this is 251 letters and ".pdf", the longest name Linux file systems commonly
        // allow; 256 is one byte too many.
        const std::string name = std::string(c.bytes - 4, 'n') + ".pdf";
        const std::string target = path(name.c_str());
        // For a length that can be written, the first round creates the file and the second
        // replaces it, which is why the second needs --force.
        for (const bool force : {false, true}) {
            SCOPED_TRACE(std::to_string(c.bytes) + " bytes" + (force ? " with --force" : ""));
            Strings arguments{"cards", "007", "--output", target};
            if (force) arguments.emplace_back("--force");
            const Outcome o = report(arguments);
            if (c.written) {
                ASSERT_EQ(o.status, 0) << o.err;
                EXPECT_TRUE(contentOf(target).startsWith("%PDF-"));
                EXPECT_EQ(names(), QStringList{QString::fromStdString(name)});
            } else {
                EXPECT_EQ(o.status, 2);
                EXPECT_EQ(o.err, "drivecalc-report: cannot write " + quotedArgument(target) +
                                     ": File name too long\n");
                EXPECT_EQ(names(), QStringList{});
            }
        }
        // Empties the folder for the next length, whose checks expect just its own name or
        // nothing.
        for (const QString& left : names()) ::unlink(path(qPrintable(left)).c_str());
    }
}

TEST_F(Cards, ControlCharactersInThePathAreShownEscapedAndALongPathCut) {
    // The name holds an escape sequence that clears a terminal and the character U+202E, which
    // reverses the direction of text. The folder is not created, so the message has to quote both
    // the file and the folder.
    const std::string folder = path("x\x1b[2J\u202e");
    const Outcome o = report({"cards", "--output", folder + "/c.pdf"});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err.find('\x1b'), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find("\u202e"), std::string::npos) << o.err;
    // The doubled backslashes stand for single ones in the message: the control characters appear
    // as readable codes, while the printable [2J after the first stays as it is.
    EXPECT_NE(o.err.find("/x\\x1b[2J\\u202e/c.pdf': the folder '"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("/x\\x1b[2J\\u202e' does not exist"), std::string::npos) << o.err;

    const std::string deep = path(std::string(300, 'd').c_str()) + "/c.pdf";
    const Outcome cut = report({"cards", "--output", deep});
    EXPECT_EQ(cut.status, 2);
    EXPECT_NE(cut.err.find(quotedArgument(deep)), std::string::npos) << cut.err;
    // A cut path ends in an ellipsis and is followed by its full length, so the reader can tell
    // that part of it is left out.
    EXPECT_NE(cut.err.find("\u2026' (" + std::to_string(deep.size()) + " characters)"),
              std::string::npos)
        << cut.err;
}

TEST_F(Cards, HelpDescribesTheCardsCommand) {
    const Outcome o = report({"--help"});
    ASSERT_EQ(o.status, 0);
    // Looks for fragments, so the rest of the help text can change without breaking the test.
    for (const char* words : {"cards [RANGE] --output FILE.pdf [--force]", "--output FILE.pdf",
                              "--force", "four cards a"}) {
        EXPECT_NE(o.out.find(words), std::string::npos) << words;
    }
}

// ----------------------------------------------------------- size and time

// Run alone (RUN_SERIAL): the time is that of the whole program, from start
// to exit, the best of up to three runs so that a stray burst of load on the
// machine does not decide it.
class CardsSize : public Cards {};

TEST_F(CardsSize, AllThousandCardsInTwoSecondsAndFiveMegabytes) {
    constexpr double budget = CARDS_SECONDS;
    const std::string pdf = path("all.pdf");
    // Starts far above the budget so that the first attempt is made. The loop stops at the first
    // run within it: with a budget of 2, times of 2.4 and 1.9 end it after two runs with 1.9 as
    // the best.
    double best = 1e9;
    for (int attempt = 0; attempt < 3 && best > budget; ++attempt) {
        QElapsedTimer timer;
        timer.start();
        // Later attempts find the file of the one before, so they need --force.
        const Outcome o = report({"cards", "000-999", "--output", pdf, "--force"});
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        ASSERT_EQ(o.status, 0) << o.err;
        best = std::min(best, seconds);
    }
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    RecordProperty("milliseconds", static_cast<int>(best * 1000));
    RecordProperty("bytes", static_cast<int>(bytes.size()));
    std::cout << "1,000 cards: " << best << " s, " << bytes.size() << " bytes\n";
    EXPECT_LE(best, budget);
    EXPECT_LE(bytes.size(), 5'000'000);
    // The scheme is one image object that every card shows.
    EXPECT_EQ(bytes.count("/Subtype /Image"), 1);
}

}  // namespace
}  // namespace drivecalc::report
