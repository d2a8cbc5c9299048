// Tests of the task cards' logic: the cards command line, the texts of a
// card and the layout of a page.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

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

const NumericLocale comma{",", "\u00a0"};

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
    for (const char* text : {"1-2", "0000-0001", "abc", "029-000", "", "-", "000-", "-029", "00a",
                             "1000", "01-002", "+01", " 001", "001 ", "000-029-030", "0x1"}) {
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

TEST(CardTexts, PrintedCaptionsLoseTheirStraySpaces) {
    EXPECT_EQ(printedCaption("J1 "), "J1");
    EXPECT_EQ(printedCaption("Moment of inertia  Jnp"), "Moment of inertia Jnp");
    EXPECT_EQ(printedCaption("  Mn, Nm  "), "Mn, Nm");
    EXPECT_EQ(printedCaption(""), "");
    EXPECT_EQ(printedCaption("   "), "");
}

TEST(CardTexts, EachCardHoldsItsTaskDataUnderTheModelsCaptions) {
    const std::vector<TaskCard> cards = taskCards({2, 11}, comma);
    ASSERT_EQ(cards.size(), 10U);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const int k = 2 + static_cast<int>(i);
        const TaskCard& card = cards[i];
        const TaskOutcome expected = computeTaskData(taskDigits(k), comma);
        ASSERT_TRUE(expected.data);
        EXPECT_EQ(card.number.size(), 3U);
        EXPECT_EQ(cardHeading(card), "Task " + card.number);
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
    const auto inside = [](const Rect& r, const char* what) {
        EXPECT_GE(r.x, margin) << what;
        EXPECT_GE(r.y, margin) << what;
        EXPECT_LE(r.x + r.width, cardWidth - margin + 1e-9) << what;
        EXPECT_LE(r.y + r.height, cardHeight - margin + 1e-9) << what;
    };
    const Rect frame{scheme.x - schemePadding, scheme.y - schemePadding,
                     scheme.width + 2 * schemePadding, scheme.height + 2 * schemePadding};
    inside(frame, "scheme with its frame");
    const Rect values{margin, valuesTop, cardWidth - 2 * margin, 6 * valueRowHeight};
    inside(values, "task values");
    EXPECT_GT(frame.y, headingBaseline);
    EXPECT_LT(frame.y + frame.height, values.y);
    EXPECT_LT(values.y + values.height, answer(0).y);
    for (std::size_t i = 0; i < outputCount; ++i) {
        inside(answer(i), "answer box");
        for (std::size_t j = 0; j < i; ++j) {
            const Rect a = answer(i);
            const Rect b = answer(j);
            const bool apart = a.x >= b.x + b.width || b.x >= a.x + a.width ||
                               a.y >= b.y + b.height || b.y >= a.y + a.height;
            EXPECT_TRUE(apart) << "answer boxes " << i << " and " << j;
        }
    }
    // The scheme keeps its proportions, and the page is cut into equal cards.
    EXPECT_NEAR(scheme.width / scheme.height, 578.0 / 302.0, 1e-9);
    EXPECT_DOUBLE_EQ(card(3).x + card(3).width, pageWidth);
    EXPECT_DOUBLE_EQ(card(3).y + card(3).height, pageHeight);
}

// A disk that takes `room` more bytes, then reports ENOSPC, as a nearly full
// one does: the first write in part, the next one refused.
std::size_t room = 0;
ssize_t nearlyFull(int fd, const void* data, std::size_t size) {
    if (room == 0) {
        errno = ENOSPC;
        return -1;
    }
    const std::size_t now = std::min(size, room);
    const ssize_t written = ::write(fd, data, now);
    if (written > 0) room -= static_cast<std::size_t>(written);
    return written;
}

TEST(CardsOutputFile, AShortWriteOnAFullDiskSaysNoSpaceAndKeepsTheOldFile) {
    char folder[] = "/tmp/cards-output-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string keep = std::string(folder) + "/keep.pdf";
    {
        std::FILE* old = std::fopen(keep.c_str(), "w");
        ASSERT_NE(old, nullptr);
        std::fputs("an older PDF", old);
        std::fclose(old);
    }
    {
        OutputFile file(keep, true);
        ASSERT_EQ(file.open(), std::nullopt);
        room = 1000;
        const auto failure = file.write(std::string(5000, 'p'), nearlyFull);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->status, kExitFailure);
        EXPECT_EQ(failure->reason,
                  "cannot write " + quotedArgument(keep) + ": No space left on device");
    }
    std::FILE* old = std::fopen(keep.c_str(), "r");
    ASSERT_NE(old, nullptr);
    char text[64] = {};
    std::fread(text, 1, sizeof text - 1, old);
    std::fclose(old);
    EXPECT_STREQ(text, "an older PDF");
    EXPECT_EQ(::unlink(keep.c_str()), 0);
    EXPECT_EQ(::rmdir(folder), 0) << "the temporary file was left behind";
}

}  // namespace
}  // namespace drivecalc::report
