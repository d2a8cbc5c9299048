// Tests of the task cards' logic: the cards command line, the texts of a
// card and the layout of a page.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/numeric.h"
#include "form/controls.h"
#include "report/arguments.h"
#include "report/cards.h"
#include "report/output_file.h"
#include "report/report.h"
#include "report/tables.h"
#include "taskdata/taskdata.h"

namespace drivecalc::report {
namespace {

using Strings = std::vector<std::string>;

// Numbers come out with a decimal comma under this locale, as in "141,42135623731" below. The
// second text is a no-break space, which typed directly would look like a plain one.
const NumericLocale comma{",", "\u00a0"};

// A single number stands for a range of one card, so "007" gives {7, 7}, and equal ends such as
// "123-123" are accepted as well.
TEST(CardArguments, CardRangesAreThreeDigitsEach) {
    struct Accepted {
        const char* text;
        TaskRange range;
    };
    for (const Accepted& c :
         {Accepted{"000-029", {0, 29}}, Accepted{"007", {7, 7}}, Accepted{"000-999", {0, 999}},
          Accepted{"999", {999, 999}}, Accepted{"123-123", {123, 123}}}) {
        EXPECT_EQ(parseCardRange(c.text), std::optional<TaskRange>(c.range)) << c.text;
    }
    // Each text breaks the form in its own way: too few or too many digits, ends in reverse order,
    // a missing end, a third part, a sign, a space or a letter. The sign and leading space matter
    // because the standard number readers such as strtol would let them through.
    for (const char* text : {"1-2", "0000-0001", "abc", "029-000", "", "-", "000-", "-029", "00a",
                             "1000", "01-002", "+01", " 001", "001 ", "000-029-030", "0x1"}) {
        // The quotes make an empty text or a stray space visible in the failure message.
        EXPECT_EQ(parseCardRange(text), std::nullopt) << "'" << text << "'";
    }
}

TEST(CardArguments, OptionsOfTheCardsCommand) {
    const Strings full{"--force", "cards",          "001-002",   "--output",
                       "a.pdf",   "--locale=ru_RU", "--edition", "c"};
    const ParseOutcome p = parseArguments(full);
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.command, Command::Cards);
    EXPECT_EQ(p.options.range, (TaskRange{1, 2}));
    EXPECT_EQ(p.options.output, "a.pdf");
    EXPECT_TRUE(p.options.force);
    EXPECT_EQ(p.options.edition.name, "drivecalc-c");

    const ParseOutcome defaults = parseArguments(Strings{"cards", "--output=b.pdf"});
    ASSERT_TRUE(defaults.ok()) << defaults.error;
    EXPECT_EQ(defaults.options.range, (TaskRange{0, 999}));
    EXPECT_FALSE(defaults.options.force);

    // Help needs no output file; a task range keeps its looser form.
    EXPECT_TRUE(parseArguments(Strings{"cards", "--help"}).ok());
    const ParseOutcome tasks = parseArguments(Strings{"tasks", "1-2"});
    ASSERT_TRUE(tasks.ok()) << tasks.error;
    EXPECT_EQ(tasks.options.range, (TaskRange{1, 2}));

    struct Refused {
        Strings arguments;
        const char* error;  // how the error starts
    };
    const Refused refused[] = {
        {{"cards", "1-2", "--output", "a.pdf"}, "bad card range '1-2'"},
        {{"cards", "029-000", "--output", "a.pdf"}, "bad card range '029-000'"},
        {{"cards", "000", "001", "--output", "a.pdf"}, "more than one range"},
        {{"cards", "000-001"}, "cards need an output file"},
        {{"cards", "--output", "a.pdf", "--format", "csv"}, "cards are written as PDF"},
        {{"cards", "--output="}, "option --output needs a file name"},
        {{"cards", "--output"}, "option --output needs a value"},
        {{"cards", "--force=yes", "--output", "a.pdf"}, "option --force takes no value"},
        {{"tasks", "--output", "a.pdf"}, "option --output is only for 'cards'"},
        {{"regimes", "--force"}, "option --force is only for 'cards'"},
        {{"card"}, "unknown command 'card': use 'regimes', 'steps', 'tasks', 'cards' or 'chart'"},
    };
    for (const Refused& c : refused) {
        const ParseOutcome o = parseArguments(c.arguments);
        EXPECT_EQ(o.error.rfind(c.error, 0), 0U) << c.arguments[0] << ": " << o.error;
    }
}

// Spaces at both ends go and a run of spaces inside shrinks to one, so a caption of spaces alone
// becomes empty.
TEST(CardTexts, PrintedCaptionsLoseTheirStraySpaces) {
    EXPECT_EQ(printedCaption("J1 "), "J1");
    EXPECT_EQ(printedCaption("Moment of inertia  Jnp"), "Moment of inertia Jnp");
    EXPECT_EQ(printedCaption("  Mn, Nm  "), "Mn, Nm");
    EXPECT_EQ(printedCaption(""), "");
    EXPECT_EQ(printedCaption("   "), "");
}

TEST(CardTexts, EachCardHoldsItsTaskDataUnderTheModelsCaptions) {
    // Both ends of the range count, so {2, 11} makes 10 cards. It crosses from one-digit to
    // two-digit numbers, which tests the padding to three characters: "002" and "011".
    const std::vector<TaskCard> cards = taskCards({2, 11}, comma);
    ASSERT_EQ(cards.size(), 10U);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Card i belongs to task 2 + i, so the expected data is computed separately for each task
        // and also proves the order of the cards.
        const int k = 2 + static_cast<int>(i);
        const TaskCard& card = cards[i];
        const TaskOutcome expected = computeTaskData(taskDigits(k), comma);
        // The data is dereferenced in the loop below, so the test has to stop here if there is
        // none.
        ASSERT_TRUE(expected.data);
        EXPECT_EQ(card.number.size(), 3U);
        EXPECT_EQ(cardHeading(card), "Task " + card.number);
        // The index serves both as the enumerator and as the place in the card's values, so these
        // must keep the order of TaskOutput.
        for (std::size_t o = 0; o < taskOutputCount; ++o) {
            const form::Control field = form::controlOf(static_cast<TaskOutput>(o));
            EXPECT_EQ(card.values[o].caption, form::quotedCaption(field)) << card.number;
            EXPECT_EQ(card.values[o].text, expected.data->texts[o]) << card.number;
        }
    }
    EXPECT_EQ(cards.front().number, "002");
    EXPECT_EQ(cards.back().number, "011");
    // The panel's "J1 " is printed without its space, and the comma is there.
    EXPECT_EQ(cards.front().values[2].caption, "J1");
    EXPECT_EQ(cards.front().values[0].text, "141,42135623731");

    EXPECT_EQ(taskCards({999, 999}, comma).front().number, "999");
    EXPECT_EQ(taskCards({0, 999}, comma).size(), 1000U);
}

TEST(CardTexts, AnswerBoxesCarryTheResultCaptionsInRunOrder) {
    // The loop compares with printedCaption itself and would miss a fault in that function; the
    // literal captions after it do not depend on it.
    const auto captions = answerCaptions();
    for (std::size_t o = 0; o < outputCount; ++o) {
        const form::Control result = form::controlOf(static_cast<Output>(o));
        EXPECT_EQ(captions[o], printedCaption(form::captionOf(result)));
        EXPECT_FALSE(captions[o].empty());
        EXPECT_EQ(captions[o].find("  "), std::string::npos) << captions[o];
        EXPECT_NE(captions[o].back(), ' ') << captions[o];
    }
    // "Moment Mm, Nm " and "Moment of inertia  Jnp" in the model.
    EXPECT_EQ(captions[0], "Moment Mm, Nm");
    EXPECT_EQ(captions[4], "Moment of inertia Jnp");
}

// Everything a card draws stays inside the card less its margin, and the
// parts do not run into each other.
TEST(CardLayout, PartsStayInsideTheCardAndApart) {
    using namespace layout;
    // The tolerance of 1e-9 on the right and bottom edges absorbs the rounding of the sums; the
    // left and top edges are compared as they are.
    const auto inside = [](const Rect& r, const char* what) {
        EXPECT_GE(r.x, margin) << what;
        EXPECT_GE(r.y, margin) << what;
        EXPECT_LE(r.x + r.width, cardWidth - margin + 1e-9) << what;
        EXPECT_LE(r.y + r.height, cardHeight - margin + 1e-9) << what;
    };
    // The frame lies outside the scheme by the padding on every side, hence twice the padding in
    // width and height.
    const Rect frame{scheme.x - schemePadding, scheme.y - schemePadding,
                     scheme.width + 2 * schemePadding, scheme.height + 2 * schemePadding};
    inside(frame, "scheme with its frame");
    const Rect values{margin, valuesTop, cardWidth - 2 * margin, 6 * valueRowHeight};
    inside(values, "task values");
    // These three checks fix the order down the card, with y growing downwards: heading, framed
    // scheme, task values, answer boxes.
    EXPECT_GT(frame.y, headingBaseline);
    EXPECT_LT(frame.y + frame.height, values.y);
    EXPECT_LT(values.y + values.height, answer(0).y);
    for (std::size_t i = 0; i < outputCount; ++i) {
        inside(answer(i), "answer box");
        // Starting from j < i checks each pair once and never a box against itself.
        for (std::size_t j = 0; j < i; ++j) {
            const Rect a = answer(i);
            const Rect b = answer(j);
            // Two boxes are apart when one ends before the other begins along either axis. Boxes
            // that only share an edge pass.
            const bool apart = a.x >= b.x + b.width || b.x >= a.x + a.width ||
                               a.y >= b.y + b.height || b.y >= a.y + a.height;
            EXPECT_TRUE(apart) << "answer boxes " << i << " and " << j;
        }
    }
    // The scheme keeps its proportions, and the page is cut into equal cards.
    EXPECT_NEAR(scheme.width / scheme.height, 578.0 / 302.0, 1e-9);
    // Card 3 must end at the right and bottom edges of the page.
    EXPECT_DOUBLE_EQ(card(3).x + card(3).width, pageWidth);
    EXPECT_DOUBLE_EQ(card(3).y + card(3).height, pageHeight);
}

// A folder of its own under /tmp for a test of the output file, removed
// with what is in it.
class Folder {
  public:
    Folder() {
        char name[] = "/tmp/cards-output-XXXXXX";
        if (::mkdtemp(name) != nullptr) path_ = name;
    }
    ~Folder() {
        for (const std::string& name : names()) {
            const std::string path = *this / name;
            if (::unlink(path.c_str()) != 0) ::rmdir(path.c_str());
        }
        ::rmdir(path_.c_str());
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    [[nodiscard]] std::string operator/(std::string_view name) const {
        return path_ + "/" + std::string(name);
    }

    // The names in the folder, sorted, hidden ones too.
    [[nodiscard]] std::vector<std::string> names() const {
        std::vector<std::string> out;
        if (DIR* dir = ::opendir(path_.c_str())) {
            while (const dirent* entry = ::readdir(dir)) {
                const std::string_view name = entry->d_name;
                if (name != "." && name != "..") out.emplace_back(name);
            }
            ::closedir(dir);
        }
        std::ranges::sort(out);
        return out;
    }

  private:
    std::string path_;
};

void writeFile(const std::string& path, std::string_view text) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

std::string contentOf(const std::string& path) {
    std::string text;
    if (std::FILE* file = std::fopen(path.c_str(), "r")) {
        char buffer[256];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}

mode_t modeAt(const std::string& path) {
    struct stat found {};
    return ::lstat(path.c_str(), &found) == 0 ? found.st_mode & S_IFMT : 0;
}

// A disk that takes `room` more bytes, then reports ENOSPC, as a nearly full
// one does: the first write in part, the next one refused.
std::size_t room = 0;
ssize_t nearlyFull(int fd, const void* data, std::size_t size) {
    if (room == 0) {
        // The reason expected in the test below ends with the system's text for ENOSPC, so errno
        // has to be set before returning -1.
        errno = ENOSPC;
        return -1;
    }
    // With room at 1000 and 5000 bytes offered, at most 1000 are passed on.
    const std::size_t now = std::min(size, room);
    const ssize_t written = ::write(fd, data, now);
    // A failed write returns -1, which the cast would turn into a huge number, so room changes
    // only after a positive count.
    if (written > 0) room -= static_cast<std::size_t>(written);
    return written;
}

TEST(CardsOutputFile, AShortWriteOnAFullDiskSaysNoSpaceAndKeepsTheOldFile) {
    const Folder dir;
    const std::string keep = dir / "keep.pdf";
    writeFile(keep, "an older PDF");
    {
        OutputFile file(keep, true, {.write = nearlyFull});
        ASSERT_EQ(file.open(), std::nullopt);
        room = 1000;
        const auto failure = file.write(std::string(5000, 'p'));
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->status, kExitFailure);
        EXPECT_EQ(failure->reason,
                  "cannot write " + quotedArgument(keep) + ": No space left on device");
    }
    EXPECT_EQ(contentOf(keep), "an older PDF");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"keep.pdf"})
        << "the temporary file was left behind";
}

// The name's kind and content change in the moment between the writer's
// last look at it and its rename, as another program could change it: only
// a regular file is replaced, whatever stood there at the check, and what is
// not replaced stays as it was, with no temporary file beside it.
TEST(CardsOutputFile, WhatIsSwappedInBeforeTheRenameIsReplacedOnlyWhenARegularFile) {
    const auto fifo = [](const std::string& at) { return ::mkfifo(at.c_str(), 0644) == 0; };
    const auto folder = [](const std::string& at) { return ::mkdir(at.c_str(), 0755) == 0; };
    const auto regular = [](const std::string& at) {
        writeFile(at, "swapped in");
        return true;
    };
    const auto linkToRegular = [](const std::string& at) {
        writeFile(at + ".real", "swapped in");
        return ::symlink((at + ".real").c_str(), at.c_str()) == 0;
    };
    const auto nothing = [](const std::string&) { return true; };
    const std::string kept =
        ": only a regular file can be replaced (with --force), so it is left "
        "as it is";
    const struct {
        const char* what;
        bool force;
        std::function<bool(const std::string&)> swapIn;
        mode_t after;        // the kind at the name afterwards
        std::string reason;  // after the quoted name; empty when written
    } cases[] = {
        {"a named pipe", true, fifo, S_IFIFO, " is a named pipe" + kept},
        {"a folder", true, folder, S_IFDIR, " is a folder" + kept},
        {"a link to a regular file", true, linkToRegular, S_IFLNK, " is a symbolic link" + kept},
        {"another regular file", true, regular, S_IFREG, ""},
        {"nothing", true, nothing, S_IFREG, ""},
        {"a named pipe, without --force", false, fifo, S_IFIFO,
         " exists: add --force to replace it"},
        {"a regular file, without --force", false, regular, S_IFREG,
         " exists: add --force to replace it"},
    };
    {
        // The guarantee rests on RENAME_EXCHANGE, which some file systems lack.
        const Folder probe;
        writeFile(probe / "a", "a");
        writeFile(probe / "b", "b");
        if (::renameat2(AT_FDCWD, (probe / "a").c_str(), AT_FDCWD, (probe / "b").c_str(),
                        RENAME_EXCHANGE) != 0) {
            GTEST_SKIP() << "the file system of /tmp cannot exchange two names: "
                         << std::strerror(errno);
        }
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Folder dir;
        const std::string out = dir / "out.pdf";
        if (c.force) writeFile(out, "an older PDF");
        std::vector<std::string> expected;
        {
            OutputCalls calls;
            calls.beforeRename = [&] {
                ::unlink(out.c_str());
                ASSERT_TRUE(c.swapIn(out)) << std::strerror(errno);
                expected = dir.names();
            };
            OutputFile file(out, c.force, calls);
            ASSERT_EQ(file.open(), std::nullopt);
            ASSERT_EQ(file.write("%PDF- new"), std::nullopt);
            const auto failure = file.commit();
            if (c.reason.empty()) {
                EXPECT_EQ(failure, std::nullopt) << failure->reason;
            } else {
                ASSERT_TRUE(failure.has_value());
                EXPECT_EQ(failure->status, kExitUsage);
                EXPECT_EQ(failure->reason, quotedArgument(out) + c.reason);
            }
        }
        EXPECT_EQ(modeAt(out), c.after);
        if (c.reason.empty()) {
            EXPECT_EQ(contentOf(out), "%PDF- new");
        } else if (c.after == S_IFREG) {
            EXPECT_EQ(contentOf(out), "swapped in");
        }
        // What stood beside the name at the rename, less the temporary file,
        // and the name itself.
        std::erase_if(expected, [](const std::string& n) { return n.starts_with('.'); });
        if (std::ranges::find(expected, "out.pdf") == expected.end()) {
            expected.emplace_back("out.pdf");
            std::ranges::sort(expected);
        }
        EXPECT_EQ(dir.names(), expected);
    }
}

// The bytes are on the disk before the file takes its name: a crash after
// the rename finds the whole file, not an empty one. A flush that fails keeps
// the older file.
TEST(CardsOutputFile, TheFileIsFlushedWholeBeforeItsRename) {
    static std::vector<std::string> events;
    static off_t flushed = -1;  // the file's size when it was flushed
    const auto sync = [](int fd) {
        events.emplace_back("sync");
        struct stat file {};
        flushed = ::fstat(fd, &file) == 0 ? file.st_size : -1;
        return ::fsync(fd);
    };
    const Folder dir;
    const std::string out = dir / "out.pdf";
    events.clear();
    {
        OutputFile file(out, false,
                        {.sync = sync, .beforeRename = [] { events.emplace_back("rename"); }});
        ASSERT_EQ(file.open(), std::nullopt);
        ASSERT_EQ(file.write("%PDF-"), std::nullopt);
        ASSERT_EQ(file.write(" whole"), std::nullopt);
        ASSERT_EQ(file.commit(), std::nullopt);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"sync", "rename"}));
    EXPECT_EQ(flushed, off_t{11});  // "%PDF- whole"
    EXPECT_EQ(contentOf(out), "%PDF- whole");

    const auto failing = [](int) {
        errno = EIO;
        return -1;
    };
    {
        OutputFile file(out, true, {.sync = failing});
        ASSERT_EQ(file.open(), std::nullopt);
        ASSERT_EQ(file.write("%PDF- newer"), std::nullopt);
        const auto failure = file.commit();
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->status, kExitFailure);
        EXPECT_EQ(failure->reason, "cannot write " + quotedArgument(out) + ": Input/output error");
    }
    EXPECT_EQ(contentOf(out), "%PDF- whole");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"out.pdf"});
}

// A temporary file that a killed run left is removed by the next run into
// the folder; one that a run still writes (it holds the lock), anything of
// another kind or name, and whatever stands beside it stay.
TEST(CardsOutputFile, ALeftoverOfAKilledRunGoesWithTheNextRunAndNothingElse) {
    const Folder dir;
    const std::string stale = ".drivecalc-report-Ab3xYz.tmp";
    const std::string held = ".drivecalc-report-HELD01.tmp";
    const std::vector<std::string> kept{
        ".drivecalc-report-HELD01.tmp",   // another run's, still being written
        ".drivecalc-report-PIPE00.tmp",   // not a regular file
        ".drivecalc-report-ab-cd.tmp",    // not six letters or digits
        ".drivecalc-report-abcdefg.tmp",  // seven
        "out.pdf.Ab3xYz",                 // an older kind of temporary name
        "notes.drivecalc-report-Ab3xYz.tmp",
    };
    writeFile(dir / stale, "half a PDF");
    for (const std::string& name : kept) {
        if (name.find("PIPE") != std::string::npos) {
            ASSERT_EQ(::mkfifo((dir / name).c_str(), 0644), 0);
        } else {
            writeFile(dir / name, "not mine to remove");
        }
    }
    // The lock of a run that is alive, taken on its own open file.
    const int other = ::open((dir / held).c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    {
        OutputFile file(dir / "out.pdf", false);
        ASSERT_EQ(file.open(), std::nullopt);
        ASSERT_EQ(file.write("%PDF-"), std::nullopt);
        ASSERT_EQ(file.commit(), std::nullopt);
    }
    ::close(other);
    std::vector<std::string> expected = kept;
    expected.emplace_back("out.pdf");
    std::ranges::sort(expected);
    EXPECT_EQ(dir.names(), expected);
    EXPECT_EQ(contentOf(dir / held), "not mine to remove");
}

}  // namespace
}  // namespace drivecalc::report
