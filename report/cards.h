// Task cards for instructors: what each card says, taken from the window
// model and the core, and where everything stands on an A4 page. Plain C++;
// cards_pdf.h draws them.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "assets/scheme.h"
#include "core/drive.h"
#include "core/numeric.h"
#include "report/arguments.h"
#include "taskdata/taskdata.h"

namespace drivecalc::report {

// A caption as a card prints it: without the trailing spaces some captions
// of the window carry ("J1 " gives "J1"), and each run of spaces inside as
// one ("Moment of inertia  Jnp" gives "Moment of inertia Jnp").
std::string printedCaption(std::string_view caption);

// One task value: the caption of its panel field and the text the panel shows.
struct CardValue {
    std::string caption;  // e.g. "Mn, Nm"
    std::string text;     // e.g. "141,42135623731"

    friend bool operator==(const CardValue&, const CardValue&) = default;
};

struct TaskCard {
    std::string number;                             // three digits, "007"
    std::array<CardValue, taskOutputCount> values;  // T1, T2, Text1, Text2, TJ3, TJn
};

// The heading of a card: "Task 007".
std::string cardHeading(const TaskCard& card);

// One card per task number of `range`, in increasing order, the texts as
// computeTaskData gives them for the digits of the number under `locale`.
std::vector<TaskCard> taskCards(TaskRange range, const NumericLocale& locale);

// The captions of the six answer boxes, one per result of a regime run, in
// the order Mm, spn, rpmn, Mn, J, N, as printedCaption gives them.
std::array<std::string, outputCount> answerCaptions();

// Where things stand, in millimetres from the top-left corner of an A4 page
// in portrait. Four cards a page, two by two, each a quarter of the page, so
// that cutting along the two dashed lines through the middle of the page
// separates them; everything on a card keeps `margin` from the card's edges.
namespace layout {

struct Rect {
    double x, y, width, height;
};

inline constexpr double pageWidth = 210.0;
inline constexpr double pageHeight = 297.0;
inline constexpr int columns = 2;
inline constexpr int rows = 2;
inline constexpr int cardsPerPage = columns * rows;
inline constexpr double cardWidth = pageWidth / columns;
inline constexpr double cardHeight = pageHeight / rows;
inline constexpr double margin = 8.0;

// The card at `slot` (0 top left, 1 top right, 2 bottom left, 3 bottom right).
constexpr Rect card(int slot) {
    const int column = slot % columns;
    const int row = slot / columns;  // whole rows: the division is meant to truncate
    return {column * cardWidth, row * cardHeight, cardWidth, cardHeight};
}

// Within a card (from the card's top-left corner): the heading's baseline,
// the scheme, the task values (one row each) and the answer boxes (two
// columns, three rows).
inline constexpr double headingBaseline = 14.0;
inline constexpr double schemeWidth = 75.0;
inline constexpr Rect scheme{(cardWidth - schemeWidth) / 2, 17.0, schemeWidth,
                             schemeWidth* storedSchemeHeight / storedSchemeWidth};
inline constexpr double schemePadding = 1.2;  // from the scheme to its frame
inline constexpr double valuesTop = 59.5;
inline constexpr double valueRowHeight = 4.6;
inline constexpr double answersTop = 89.5;
inline constexpr double answerGap = 3.0;  // between the two columns
inline constexpr double answerHeight = 15.8;
inline constexpr double answerRowGap = 1.75;
inline constexpr double answerWidth = (cardWidth - 2 * margin - answerGap) / 2;

// The answer box of result `index` (0 to 5), within a card.
constexpr Rect answer(std::size_t index) {
    const std::size_t column = index % 2;
    const std::size_t row = index / 2;  // whole rows, as above
    return {margin + static_cast<double>(column) * (answerWidth + answerGap),
            answersTop + static_cast<double>(row) * (answerHeight + answerRowGap), answerWidth,
            answerHeight};
}

}  // namespace layout

}  // namespace drivecalc::report
