// One row of a regime table: the edition, the fields to type, the pair and
// the button to click, and the six label texts the window must then show.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editions/edition.h"
#include "support.h"

namespace drivecalc::ui::test {

struct RegimeCase {
    std::string name;
    Edition edition;
    std::vector<std::pair<std::string_view, std::string_view>> typed;
    std::string_view option;                   // Option1 .. Option3
    std::string_view button;                   // Command1 .. Command3
    std::array<std::string_view, 6> expected;  // Mm, spn, rpmn, Mn, J, N
};

inline void PrintTo(const RegimeCase& row, std::ostream* out) {
    *out << row.name;
}

inline std::string regimeCaseName(const ::testing::TestParamInfo<RegimeCase>& info) {
    return info.param.name;
}

class RegimeTable : public WindowTest, public ::testing::WithParamInterface<RegimeCase> {
  protected:
    // Types, picks the pair, clicks the regime button and compares the six
    // labels, printing all of them on a mismatch.
    void runCase() {
        const RegimeCase& row = GetParam();
        open(row.edition);
        for (const auto& [name, typed] : row.typed) {
            type(name, qs(typed));
        }
        click(row.option);
        click(row.button);
        const std::array<std::string_view, 6> labels{"Mm", "spn", "rpmn", "Mn", "J", "N"};
        QStringList shown;
        QStringList expected;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            shown << text(labels[i]);
            expected << qs(row.expected[i]);
        }
        EXPECT_EQ(shown, expected) << "Mm, spn, rpmn, Mn, J, N";
    }
};

}  // namespace drivecalc::ui::test
