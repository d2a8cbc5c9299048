// The main function of a window-test program, and the check that the program
// runs under the locale it was registered for, which the window reads from
// the environment (LC_ALL, LANG) as the program does.
#include <QLocale>

#include "run_window_tests.h"
#include "window_test.h"

namespace drivecalc::test {
namespace {

TEST(TestEnvironment, LocaleIsTheRegisteredOne) {
    const NumericLocale expected = cases::numericLocale(environmentLocale());
    EXPECT_EQ(QLocale::system().decimalPoint(), qs(expected.decimalSeparator));
    const NumericLocale system = qt::systemNumericLocale();
    EXPECT_EQ(system.decimalSeparator, expected.decimalSeparator);
    EXPECT_EQ(system.groupSeparator, expected.groupSeparator);
}

}  // namespace
}  // namespace drivecalc::test

int main(int argc, char** argv) {
    return drivecalc::test::runWindowTests(argc, argv);
}
