// The texts of the task cards.
#include "report/cards.h"

#include <utility>

#include "form/controls.h"
#include "report/tables.h"

namespace drivecalc::report {

// Builds the card texts that the drawing code later places on the page: captions come from the
// form's controls, values from computeTaskData. Both caption loops go through printedCaption,
// which holds a space back until another character follows it, so a run shrinks to one space and a
// trailing run is never written.
std::string printedCaption(std::string_view caption) {
    std::string out;
    out.reserve(caption.size());
    bool space = false;
    for (char c : caption) {
        if (c == ' ') {
            // Spaces before the first character leave nothing pending, because out is still empty,
            // so leading spaces are dropped too.
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

std::string cardHeading(const TaskCard& card) {
    return "Task " + card.number;
}

std::vector<TaskCard> taskCards(TaskRange range, const NumericLocale& locale) {
    // Captions do not depend on the task number, so they are looked up once and copied into each
    // card.
    std::array<std::string, taskOutputCount> captions;
    for (std::size_t i = 0; i < taskOutputCount; ++i) {
        captions[i] = printedCaption(form::captionOf(form::controlOf(static_cast<TaskOutput>(i))));
    }
    std::vector<TaskCard> cards;
    // A reversed range gives no cards; going on would turn the negative difference into a huge
    // unsigned size for reserve.
    if (range.first > range.last) return cards;
    cards.reserve(static_cast<std::size_t>(range.last - range.first) + 1);
    for (int k = range.first; k <= range.last; ++k) {
        const TaskDigits digits = taskDigits(k);
        const TaskOutcome outcome = computeTaskData(digits, locale);
        TaskCard card;
        card.number = digits.texts[0] + digits.texts[1] + digits.texts[2];
        for (std::size_t i = 0; i < taskOutputCount; ++i) {
            card.values[i].caption = captions[i];
            // Digit texts are always numbers, so the data are always there;
            // a card without them would show empty values, not wrong ones.
            if (outcome.data) card.values[i].text = outcome.data->texts[i];
        }
        cards.push_back(std::move(card));
    }
    return cards;
}

std::array<std::string, outputCount> answerCaptions() {
    std::array<std::string, outputCount> captions;
    for (std::size_t i = 0; i < outputCount; ++i) {
        captions[i] = printedCaption(form::captionOf(form::controlOf(static_cast<Output>(i))));
    }
    return captions;
}

}  // namespace drivecalc::report
