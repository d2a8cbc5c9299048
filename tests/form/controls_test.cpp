// The control table's lookups: the names every front end, the report's
// NAME=TEXT arguments and the worked rows use, the roles, and the captions
// as messages quote them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "cases/control_names.h"
#include "form/controls.h"
#include "form/edition.h"

namespace drivecalc::form {

using test::nameOf;
namespace {

template <class Enum, std::size_t N>
void expectNames(const std::string_view (&names)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        const Control c = controlOf(static_cast<Enum>(i));
        EXPECT_EQ(nameOf(c), names[i]);
        EXPECT_EQ(controlNamed(names[i]), c) << names[i];
    }
}

TEST(Controls, RolesHaveTheirNames) {
    const std::string_view inputs[] = {"d1", "d2", "z1",  "z2",  "z3",   "z4", "z5",
                                       "z6", "z7", "z8",  "J1",  "J2",   "J3", "Jn",
                                       "Jm", "Nm", "spm", "eff", "efks", "fi"};
    static_assert(std::size(inputs) == inputCount);
    expectNames<Input>(inputs);
    const std::string_view outputs[] = {"Mm", "spn", "rpmn", "Mn", "J", "N"};
    expectNames<Output>(outputs);
    const std::string_view digits[] = {"n00", "n01", "n02"};
    expectNames<TaskInput>(digits);
    const std::string_view taskOutputs[] = {"T1", "T2", "Text1", "Text2", "TJ3", "TJn"};
    expectNames<TaskOutput>(taskOutputs);
    EXPECT_EQ(nameOf(optionOf(GearPair::Pair12)), "Option1");
    EXPECT_EQ(nameOf(optionOf(GearPair::Pair56)), "Option3");
    EXPECT_EQ(nameOf(buttonOf(Regime::Nominal)), "Command1");
    EXPECT_EQ(nameOf(buttonOf(Regime::RegimeII)), "Command3");
}

TEST(Controls, LookupsGoBothWays) {
    for (const ControlSpec& s : controls()) {
        EXPECT_EQ(controlNamed(s.name), s.id) << s.name;
        if (const auto input = inputOf(s.id)) {
            EXPECT_EQ(controlOf(*input), s.id) << s.name;
        }
        if (const auto pair = pairOf(s.id)) {
            EXPECT_EQ(optionOf(*pair), s.id) << s.name;
        }
        if (const auto regime = regimeOf(s.id)) {
            EXPECT_EQ(buttonOf(*regime), s.id) << s.name;
        }
    }
    EXPECT_EQ(controlNamed("D1"), std::nullopt);
    EXPECT_EQ(controlNamed("spm "), std::nullopt);
    EXPECT_EQ(controlNamed(""), std::nullopt);
    EXPECT_EQ(inputOf(Control::Label3), std::nullopt);
    EXPECT_EQ(pairOf(Control::Command1), std::nullopt);
}

TEST(Controls, CaptionsOfFieldsComeFromTheirLabels) {
    EXPECT_EQ(labelOf(Control::spm), Control::Label9);
    EXPECT_EQ(captionOf(Control::spm), "Motor nomimal speed, rad/s ");
    EXPECT_EQ(quotedCaption(Control::spm), "Motor nomimal speed, rad/s");
    EXPECT_EQ(captionOf(Control::n02), "n2");
    EXPECT_EQ(captionOf(Control::Option2), "z3/z4");
    EXPECT_EQ(quotedCaption(Control::d1), "D1, mm");
}

// Every drive and task field asks for a keyboard for numbers, and no other
// control asks for one: the drive fields for one with a full stop, the task
// panel's, read and written in the locale, for the locale's own.
TEST(Controls, TextFieldsAskForTheDecimalKeyboard) {
    std::size_t fields = 0;
    for (const ControlSpec& s : controls()) {
        const bool field = s.kind == Kind::TextField;
        fields += field ? 1 : 0;
        const Keyboard expected = !field                                ? Keyboard::None
                                  : s.role.kind == RoleKind::DriveInput ? Keyboard::Decimal
                                                                        : Keyboard::LocaleDecimal;
        EXPECT_EQ(keyboardOf(s.id), expected) << s.name;
    }
    EXPECT_EQ(fields, inputCount + taskInputCount + taskOutputCount);
}

TEST(Editions, AreNamedByDeliverableOrLetter) {
    EXPECT_EQ(editionNamed("drivecalc-a")->name, editionA.name);
    EXPECT_EQ(editionNamed("d")->name, editionD.name);
    for (std::string_view unknown : {"", "e", "A", "drivecalc", "drivecalc-e", "ab"}) {
        EXPECT_FALSE(editionNamed(unknown).has_value()) << unknown;
    }
}

// The fullest edition, which the page, the report and `make run` take when
// none is named, is the last of the table and shows all the window has.
TEST(Editions, TheFullestIsTheLastAndCarriesEverything) {
    EXPECT_EQ(fullestEdition.name, editions.back().name);
    EXPECT_TRUE(fullestEdition.taskDataPanel);
    EXPECT_TRUE(fullestEdition.pairPictures);
    for (const Control c : enumValues<Control>)
        EXPECT_TRUE(carries(fullestEdition, c)) << spec(c).name;
}

// The column keeps what belongs together: the options under the caption of
// the frame that holds them on the window, the results right after the regime
// buttons, so that a run's results show where it was run.
TEST(ColumnGroups, FramesNameTheirGroupsAndResultsFollowTheRun) {
    const auto groups = columnGroups();
    const auto groupOf = [&](Control c) {
        return std::find_if(groups.begin(), groups.end(), [&](const ColumnGroup& g) {
            return std::find(g.members.begin(), g.members.end(), c) != g.members.end();
        });
    };
    EXPECT_EQ(groupOf(Control::Option2)->heading, spec(Control::Frame1).text);
    EXPECT_EQ(groupOf(Control::Command3)->heading, spec(Control::Frame2).text);
    EXPECT_EQ(groupOf(Control::Mm), groupOf(Control::Command1) + 1);
    EXPECT_EQ(groupOf(Control::N), groupOf(Control::Mm));
    EXPECT_TRUE(groupOf(Control::Command4)->panel);
    EXPECT_FALSE(groupOf(Control::fi)->panel);
}

// The page's document order where the window is drawn whole: every control
// the edition carries once (the options through their group), the frames
// first, the keyboard order kept, and each field right after its label.
TEST(WindowOrder, PlacesEachControlOnceInTheKeyboardOrder) {
    for (const Edition& edition : editions) {
        SCOPED_TRACE(edition.name);
        std::vector<ColumnGroup> carried;
        for (const ColumnGroup& group : columnGroups()) {
            if (carries(edition, group)) carried.push_back(group);
        }
        std::vector<Control> placed;
        std::size_t groupEntries = 0;
        for (const WindowPlace& entry : windowOrder(edition)) {
            if (entry.control) {
                placed.push_back(*entry.control);
                continue;
            }
            ++groupEntries;
            ASSERT_LT(entry.group, carried.size());
            for (const Control c : carried[entry.group].members) {
                EXPECT_EQ(spec(c).kind, Kind::OptionButton) << spec(c).name;
                placed.push_back(c);
            }
        }
        EXPECT_EQ(groupEntries, 1U);
        std::vector<Control> expected;
        for (const ControlSpec& row : controls()) {
            if (carries(edition, row.id)) expected.push_back(row.id);
        }
        std::vector<Control> sorted = placed;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, expected);

        const auto at = [&](Control c) {
            return std::find(placed.begin(), placed.end(), c) - placed.begin();
        };
        EXPECT_EQ(at(Control::Frame1), 0);
        EXPECT_EQ(at(Control::Frame2), 1);
        const auto order = tabOrder(edition);
        for (std::size_t i = 1; i < order.size(); ++i) {
            EXPECT_LT(at(order[i - 1]), at(order[i])) << spec(order[i]).name;
        }
        for (const Control c : order) {
            if (spec(c).kind == Kind::TextField) {
                EXPECT_EQ(at(labelOf(c)) + 1, at(c)) << spec(c).name;
            }
        }
    }
}

}  // namespace
}  // namespace drivecalc::form
