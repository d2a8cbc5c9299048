// The note of a field that a run reads only in part, as the window shows it:
// the field's tooltip and the description a screen reader reads, there from
// the change of the text on, before any run, and gone at the change that
// makes the whole text read. Built for both locales: a comma is noted
// under each, and under the decimal comma it is also the locale's separator.
#include <QAccessible>

#include "form/messages.h"
#include "support/window_test.h"

namespace drivecalc::test {
namespace {

// The description of the field as assistive technology gets it.
QString description(QWidget* field) {
    return QAccessible::queryAccessibleInterface(field)->text(QAccessible::Description);
}

TEST_F(WindowTest, NotesAFieldReadOnlyInPartUntilItsTextChanges) {
    open(editionB);
    type(Input::d1, "1,5");
    type(Input::fi, "1,26");
    type(Input::Jm, "1x5");
    choose(GearPair::Pair12);
    press(Regime::RegimeI);
    const QString note = qs(form::partialReadNote(1, ","));
    for (const Input noted : {Input::d1, Input::fi}) {
        SCOPED_TRACE(nameOf(form::controlOf(noted)));
        EXPECT_EQ(field(form::controlOf(noted))->toolTip(), note);
        EXPECT_EQ(description(field(form::controlOf(noted))), note);
    }
    EXPECT_EQ(field(Control::Jm)->toolTip(), QString());
    EXPECT_EQ(description(field(Control::Jm)), QString());

    // "1,50" is still read as 1: d1 keeps its note. A text read whole
    // takes it; fi keeps its own.
    typeKeys(field(Control::d1), "0");
    EXPECT_EQ(field(Control::d1)->toolTip(), note);
    type(Input::d1, "15");
    EXPECT_EQ(field(Control::d1)->toolTip(), QString());
    EXPECT_EQ(description(field(Control::d1)), QString());
    EXPECT_EQ(field(Control::fi)->toolTip(), note);
}

// The note comes with the change itself: no run is needed, and the range
// message that the same change brings (eff read as 0) does not hold it back.
TEST_F(WindowTest, NotesAFieldReadOnlyInPartAsSoonAsItsTextChanges) {
    open(editionB);
    type(Input::spm, "2,5");
    EXPECT_EQ(field(Control::spm)->toolTip(), qs(form::partialReadNote(2, ",")));
    type(Input::eff, "0,95");
    EXPECT_EQ(field(Control::eff)->toolTip(), qs(form::partialReadNote(0, ",")));
    EXPECT_EQ(description(field(Control::eff)), qs(form::partialReadNote(0, ",")));
    EXPECT_FALSE(takeMessages().isEmpty());
}

}  // namespace
}  // namespace drivecalc::test
