// Enums declared with their names: the list read as the compiler reads it,
// the lookups both ways, the names in JSON, and every enum of the model.
#include "core/named_enum.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/drive.h"
#include "core/numeric.h"
#include "form/comparison.h"
#include "form/controls.h"
#include "form/handlers.h"
#include "form/messages.h"

namespace drivecalc {
namespace {

// An enumerator with a comma in its comment, values of their own and a
// trailing comma.
// clang-format off
DRIVECALC_NAMED_ENUM(Sample, std::uint8_t,
    First,       // the first, as always, is 0
    Second = 5,  /* a value of its own */
    Third,
    Fourth=10,
);
// clang-format on

TEST(NamedEnum, ReadsTheListAsTheCompilerDoes) {
    struct Row {
        Sample value;
        int number;
        std::string_view name;
    };
    constexpr Row rows[] = {{Sample::First, 0, "First"},
                            {Sample::Second, 5, "Second"},
                            {Sample::Third, 6, "Third"},
                            {Sample::Fourth, 10, "Fourth"}};
    ASSERT_EQ(enumCount<Sample>, std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(static_cast<int>(rows[i].value), rows[i].number);
        EXPECT_EQ(enumValues<Sample>[i], rows[i].value);
        EXPECT_EQ(enumName(rows[i].value), rows[i].name);
        EXPECT_EQ(enumNamed<Sample>(rows[i].name), rows[i].value);
    }
}

TEST(NamedEnum, KnowsNoOtherNameOrValue) {
    for (const std::string_view text : {"", "third", "Thir", "Third ", " Third", "Second = 5",
                                        "Second=5", "5", "Sample::Third"}) {
        EXPECT_EQ(enumNamed<Sample>(text), std::nullopt) << '"' << text << '"';
    }
    EXPECT_EQ(enumName(static_cast<Sample>(1)), "");
    EXPECT_EQ(enumName(static_cast<Sample>(11)), "");
}

TEST(NamedEnum, IsWrittenToJsonByName) {
    EXPECT_EQ(nlohmann::json(Sample::Third).dump(), R"("Third")");
    const nlohmann::ordered_json object{{"kind", form::Kind::PictureBox},
                                        {"step", Step::BeltRatio}};
    EXPECT_EQ(object.dump(), R"({"kind":"PictureBox","step":"BeltRatio"})");
}

// Every enumerator of E has a name of its own that gives it back, spelled as
// an identifier (no comment, initializer or space left in it).
template <NamedEnum E>
void expectNamesOfTheirOwn(const char* enumTitle) {
    SCOPED_TRACE(enumTitle);
    ASSERT_GT(enumCount<E>, 0U);
    for (std::size_t i = 0; i < enumCount<E>; ++i) {
        const E value = enumValues<E>[i];
        const std::string_view name = enumName(value);
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                         "0123456789_"),
                  std::string_view::npos)
            << '"' << name << '"';
        EXPECT_EQ(enumNamed<E>(name), value) << name;
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(enumValues<E>[j], value) << name;
            EXPECT_NE(enumName(enumValues<E>[j]), name);
        }
    }
}

TEST(NamedEnum, EveryEnumOfTheModelHasNamesOfItsOwn) {
    expectNamesOfTheirOwn<Operation>("Operation");
    expectNamesOfTheirOwn<Reason>("Reason");
    expectNamesOfTheirOwn<Input>("Input");
    expectNamesOfTheirOwn<Output>("Output");
    expectNamesOfTheirOwn<GearPair>("GearPair");
    expectNamesOfTheirOwn<Regime>("Regime");
    expectNamesOfTheirOwn<Step>("Step");
    expectNamesOfTheirOwn<TaskInput>("TaskInput");
    expectNamesOfTheirOwn<TaskOutput>("TaskOutput");
    expectNamesOfTheirOwn<form::Kind>("Kind");
    expectNamesOfTheirOwn<form::Control>("Control");
    expectNamesOfTheirOwn<form::RoleKind>("RoleKind");
    expectNamesOfTheirOwn<form::Keyboard>("Keyboard");
    expectNamesOfTheirOwn<form::EffectKind>("EffectKind");
    expectNamesOfTheirOwn<form::PictureProblem>("PictureProblem");
    expectNamesOfTheirOwn<form::PictureTransfer>("PictureTransfer");
    expectNamesOfTheirOwn<form::LinkLeftOut>("LinkLeftOut");
    expectNamesOfTheirOwn<form::ComparisonColumn>("ComparisonColumn");
}

// The ends of the lists, where a count or a first value would go wrong.
TEST(NamedEnum, TheModelsListsEndWhereTheirEnumsDo) {
    EXPECT_EQ(enumValues<Step>.front(), Step::BeltRatio);
    EXPECT_EQ(static_cast<int>(Step::BeltRatio), 1);
    EXPECT_EQ(enumName(Step::MotorPower), "MotorPower");
    EXPECT_EQ(static_cast<std::size_t>(enumValues<Step>.back()), stepCount);
    EXPECT_EQ(enumName(form::Control::Command4), "Command4");
    EXPECT_EQ(static_cast<std::size_t>(form::Control::Command4) + 1, form::controlCount);
    EXPECT_EQ(enumName(Input::fi), "fi");
    EXPECT_EQ(static_cast<std::size_t>(Input::fi) + 1, inputCount);
    EXPECT_EQ(enumName(GearPair::NoPair), "NoPair");
}

}  // namespace
}  // namespace drivecalc
