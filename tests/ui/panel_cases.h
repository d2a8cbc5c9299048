// The worked examples of the task-data panel, typed into the window, with the
// results written in the locale's decimal separator.
#pragma once

#include <QLocale>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "editions/edition.h"
#include "support.h"

namespace drivecalc::ui::test {

struct PanelCase {
    std::string name;
    std::array<std::string_view, 3> digits;    // n0, n1, n2
    std::array<std::string_view, 6> expected;  // T1, T2, Text1, Text2, TJ3, TJn with "."
};

inline std::vector<PanelCase> panelExamples() {
    return {
        {"n000", {"0", "0", "0"}, {"0", "0", "5", "10", "15", "10"}},
        {"n100", {"1", "0", "0"}, {"1000", "7", "6", "10", "15", "11"}},
        {"n123", {"1", "2", "3"}, {"1109.05365064094", "17.1464281994822", "6", "12", "18", "16"}},
        {"n256", {"2", "5", "6"}, {"1600", "25.2388589282479", "7", "15", "21", "23"}},
        {"n999", {"9", "9", "9"}, {"3160.69612585582", "36.3730669589464", "14", "19", "24", "37"}},
    };
}

inline void PrintTo(const PanelCase& row, std::ostream* out) {
    *out << row.name;
}

inline std::string panelExampleName(const ::testing::TestParamInfo<PanelCase>& info) {
    return info.param.name;
}

inline const std::array<std::string_view, 6> panelOutputs{"T1",    "T2",  "Text1",
                                                          "Text2", "TJ3", "TJn"};

class PanelWindow : public WindowTest {
  protected:
    QStringList outputs() {
        QStringList texts;
        for (std::string_view name : panelOutputs) {
            texts << text(name);
        }
        return texts;
    }
};

class PanelExample : public PanelWindow, public ::testing::WithParamInterface<PanelCase> {
  protected:
    // Types the digits, presses Data and compares the six outputs; presses
    // again and expects the same texts.
    void runExample() {
        const PanelCase& row = GetParam();
        open(editionC);
        type("n00", qs(row.digits[0]));
        type("n01", qs(row.digits[1]));
        type("n02", qs(row.digits[2]));
        click("Command4");
        QStringList expected;
        for (std::string_view text : row.expected) {
            expected << qs(text).replace('.', QLocale::system().decimalPoint());
        }
        EXPECT_EQ(outputs(), expected) << "T1, T2, Text1, Text2, TJ3, TJn";
        click("Command4");
        EXPECT_EQ(outputs(), expected) << "after a second press";
    }
};

}  // namespace drivecalc::ui::test
