// The worked rows of this program's locale in every edition: each edition
// shows a row's results exactly when the row names the edition, and other
// results (or none) otherwise, which is what tells drivecalc-a's strict reads
// of the motor data from the others. The editions are told apart by their
// letters in the rows, not by their switches, so that a wrong switch shows.
#include "form/messages.h"
#include "support/registered_locale.h"
#include "support/window_test.h"
#include "support/working_folder.h"

namespace drivecalc::test {
namespace {

struct EditionRow {
    cases::RegimeRow row;
    Edition edition;
};

void PrintTo(const EditionRow& c, std::ostream* out) {
    *out << c.row.name << " in " << c.edition.name;
}

std::vector<EditionRow> editionRows() {
    std::vector<EditionRow> all;
    for (const cases::RegimeRow& row : cases::regimeRows(registeredLocale)) {
        for (const Edition& edition : editions) all.push_back({row, edition});
    }
    return all;
}

// In a working directory with the pair pictures, so that drivecalc-d shows
// them as it does when started from its desktop entry.
class EditionRows : public WindowTest, public ::testing::WithParamInterface<EditionRow> {
  protected:
    void SetUp() override { ASSERT_TRUE(folder_.ok()); }

    PairPictureFolder folder_;
};

TEST_P(EditionRows, ShowTheRowExactlyInTheEditionsItNames) {
    const auto& [row, edition] = GetParam();
    open(edition);
    ASSERT_EQ(form().numericLocale(), cases::numericLocale(row.locale));
    type(row.typed);
    choose(row.pair);
    ASSERT_EQ(takeMessages(), QStringList{}) << "typing or choosing showed a message";
    press(row.regime);

    QStringList expected;
    for (const auto& label : row.results.texts) expected << qs(*label);
    if (!row.holdsFor(edition)) {
        EXPECT_NE(results(), expected) << "Mm, spn, rpmn, Mn, J, N";
        takeMessages();  // whatever this edition says about the texts
        return;
    }
    EXPECT_EQ(results(), expected) << "Mm, spn, rpmn, Mn, J, N";
    EXPECT_EQ(takeMessages(),
              row.gearSumMessage ? QStringList{qs(form::gearSumMessage)} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Shared, EditionRows, ::testing::ValuesIn(editionRows()),
                         [](const ::testing::TestParamInfo<EditionRow>& info) {
                             return info.param.row.name + "_" +
                                    std::string(cases::letterOf(info.param.edition));
                         });

}  // namespace
}  // namespace drivecalc::test
