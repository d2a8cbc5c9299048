// The four editions under the Russian decimal-comma locale, which the test
// process gets from its environment: a run reads the texts it has written
// itself in full, so every edition shows what it shows under a decimal point,
// written with a comma, also where drivecalc-a reads differently.
#include <QLocale>

#include "pair_picture_folder.h"
#include "regime_cases.h"

namespace drivecalc::ui::test {
namespace {

TEST(EditionDecimalComma, LocaleComesFromTheEnvironment) {
    ASSERT_EQ(QLocale::system().decimalPoint(), ",");
}

std::vector<RegimeCase> commaCases() {
    struct Row {
        const char* name;
        std::vector<std::pair<std::string_view, std::string_view>> typed;
        std::string_view option, button;
        std::array<std::string_view, 6> expected;  // Mm, spn, rpmn, Mn, J, N
    };
    const Row rows[] = {
        // rpmn from spn read back in full, not from the 3 before its comma.
        {"Nominal_z3z4",
         {},
         "Option2",
         "Command1",
         {"100", "3,33333333333333", "32", "300", "3,22222222222222", "1"}},
        // The motor speed 12,6 read back in full, and Mn from all of Mm.
        {"RegimeII_z1z2",
         {},
         "Option1",
         "Command3",
         {"79,3650793650794", "12,6", "120", "79,3650793650794", "5", "1"}},
        // The speed 0,63 does not read back as 0: no division by zero.
        {"RegimeII_spm05_z1z2",
         {{"spm", "0.5"}},
         "Option1",
         "Command3",
         {"1587,30158730159", "0,63", "6", "1587,30158730159", "5", "1"}},
    };
    const std::pair<const char*, Edition> editions[] = {
        {"a", editionA}, {"b", editionB}, {"c", editionC}, {"d", editionD}};
    std::vector<RegimeCase> cases;
    for (const Row& row : rows) {
        for (const auto& [letter, edition] : editions) {
            cases.push_back({std::string(row.name) + "_" + letter, edition, row.typed, row.option,
                             row.button, row.expected});
        }
    }
    return cases;
}

// In a working directory with the pair pictures, so that drivecalc-d shows
// them as it does when started from its desktop entry.
class EditionCommaTable : public RegimeTable {
  protected:
    void SetUp() override { ASSERT_TRUE(folder_.ok()); }

    PairPictureFolder folder_;
};

TEST_P(EditionCommaTable, ShowsTheRow) {
    runCase();
}

INSTANTIATE_TEST_SUITE_P(EditionDecimalComma, EditionCommaTable, ::testing::ValuesIn(commaCases()),
                         regimeCaseName);

}  // namespace
}  // namespace drivecalc::ui::test
