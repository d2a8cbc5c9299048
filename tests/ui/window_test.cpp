// The window as it opens: its controls, their places and captions, the
// starting state, the keyboard order and what screen readers are told.
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <string>
#include <vector>

#include "support/window_test.h"
#include "ui/drawn_controls.h"
#include "ui/layout_font.h"

namespace drivecalc::test {
namespace {

using form::ControlSpec;
using form::Kind;

// These tests open a real window and compare it with two kinds of expectation: the control table
// from form::controls(), walked entry by entry, and literal numbers and names written here, which
// catch an error that table and window share. The TEST_P cases run once per edition through this
// class, while the TEST_F cases fix one edition because they need a particular set of controls or
// a calculation. In each case open() comes first, since field(), label(), button(), choose() and
// press() act on the window it opened. Results exist only after choose() and then press().
class EachEdition : public WindowTest, public ::testing::WithParamInterface<Edition> {};

// Supplies the suffix of each parameterised test name. GoogleTest needs these suffixes to be
// unique and made of letters, digits or underscores, so two editions must not share a letter.
std::string caseName(const ::testing::TestParamInfo<Edition>& info) {
    return std::string(cases::letterOf(info.param));
}

QRect rect(const form::Box& box) {
    return {box.x, box.y, box.width, box.height};
}

// Whether `widget` is of the class the window makes for a control of `kind`.
bool isOfKind(QWidget* widget, Kind kind) {
    // The casts accept subclasses, so a WrappingButton counts as a QPushButton. Three kinds are
    // all QLabel and cannot be told apart here. A Kind without a case falls through to false and
    // fails the test that asks.
    switch (kind) {
        case Kind::TextField:
            return qobject_cast<QLineEdit*>(widget) != nullptr;
        case Kind::Label:
        case Kind::ResultLabel:
        case Kind::PictureBox:
            return qobject_cast<QLabel*>(widget) != nullptr;
        case Kind::CommandButton:
            return qobject_cast<QPushButton*>(widget) != nullptr;
        case Kind::OptionButton:
            return qobject_cast<QRadioButton*>(widget) != nullptr;
        case Kind::Frame:
            return qobject_cast<QGroupBox*>(widget) != nullptr;
    }
    return false;
}

TEST_P(EachEdition, OpensInItsStartingState) {
    const Edition& edition = GetParam();
    ui::Form1& window = open(edition);

    EXPECT_EQ(window.objectName(), "Form1");
    EXPECT_EQ(window.windowTitle(), "Form1");
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.size(), QSize(809, 638));
    EXPECT_FALSE(window.isMaximized());
    // QWIDGETSIZE_MAX is Qt's default maximum, so equality means that no fixed or maximum size was
    // set on the window.
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));  // sizable
    EXPECT_EQ(QApplication::focusWidget(), field(Control::d1));

    for (const ControlSpec& s : form::controls()) {
        // A control the edition lacks must be missing both from the window's own lookup and from
        // the object tree. Checking only the lookup would pass a widget that was created but not
        // registered.
        if (!form::carries(edition, s.id)) {
            EXPECT_EQ(window.widget(s.id), nullptr) << s.name << " exists without the panel";
            EXPECT_EQ(window.findChild<QWidget*>(qs(s.name)), nullptr) << s.name;
            continue;
        }
        if (s.kind == Kind::TextField) {
            EXPECT_EQ(text(s.id), qs(s.text)) << s.name;  // the panel's fields start empty
        } else if (s.kind == Kind::ResultLabel) {
            EXPECT_EQ(text(s.id), "") << s.name;
        } else if (s.kind == Kind::OptionButton) {
            EXPECT_FALSE(button(s.id)->isChecked()) << s.name;
        }
    }
    // Tests the panel flag directly by object name, without form::carries(), so a mistake in
    // carries() cannot hide a missing or surplus panel.
    EXPECT_EQ(window.findChild<QWidget*>("Command4") != nullptr, edition.taskDataPanel);
}

TEST_P(EachEdition, EveryControlStandsInItsBox) {
    const Edition& edition = GetParam();
    ui::Form1& window = open(edition);

    for (const ControlSpec& s : form::controls()) {
        if (!form::carries(edition, s.id)) continue;
        QWidget* widget = window.findChild<QWidget*>(qs(s.name));
        // Fatal, unlike the checks around it, because the lines below dereference the widget.
        ASSERT_NE(widget, nullptr) << s.name;
        EXPECT_EQ(widget, window.widget(s.id)) << s.name;
        EXPECT_TRUE(isOfKind(widget, s.kind))
            << s.name << " is a " << widget->metaObject()->className();
        // geometry() is relative to the parent, so the boxes are window coordinates only for
        // direct children. The tests that search with FindDirectChildrenOnly would also miss a
        // control nested in a frame.
        EXPECT_EQ(widget->parentWidget(), &window) << s.name << " is not a direct child";
        EXPECT_EQ(widget->geometry(), rect(s.box)) << s.name;
    }

    // Samples against the drawing of the window, and its extent: to the right
    // edge of Command4 with the panel, of Picture1 without, and down to the
    // bottom of the frames.
    EXPECT_EQ(field(Control::z8)->geometry(), QRect(128, 264, 81, 35));
    EXPECT_EQ(label(Control::Label9)->geometry(), QRect(24, 320, 81, 25));
    EXPECT_EQ(label(Control::Mm)->geometry(), QRect(664, 456, 105, 33));
    EXPECT_EQ(label(Control::Picture1)->geometry(), QRect(472, 24, 582, 306));
    EXPECT_EQ(button(Control::Command3)->geometry(), QRect(824, 536, 89, 41));
    // Starts as a null rectangle; uniting it with the first child gives that child's rectangle, so
    // the origin does not count as part of the extent.
    QRect extent;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        extent |= child->geometry();
    }
    // QRect::right() is left + width - 1, hence the + 1. Without the panel the edge is Picture1's:
    // 472 + 582 = 1054, beyond Command3, which ends at 824 + 89 = 913.
    EXPECT_EQ(extent.right() + 1, edition.taskDataPanel ? 1265 : 1054);
    EXPECT_EQ(extent.bottom() + 1, 593);
    EXPECT_EQ(extent.left(), 24);
    EXPECT_EQ(extent.top(), 24);

    // Widening and shrinking the window moves nothing.
    window.resize(1300, 640);
    // Now Command3, at x 824, lies wholly outside the window, yet must keep its place. A layout
    // manager would have moved or squeezed it.
    window.resize(400, 300);
    EXPECT_EQ(button(Control::Command3)->geometry(), QRect(824, 536, 89, 41));
    EXPECT_EQ(field(Control::d1)->geometry(), QRect(128, 24, 81, 33));
}

TEST_P(EachEdition, ControlsDoNotOverlapExceptFramesBehindTheirButtons) {
    ui::Form1& window = open(GetParam());
    // Qt keeps child widgets in stacking order, the rearmost first, so an index in this list tells
    // what is drawn over what.
    const QList<QWidget*> children = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < children.size(); ++i) {
        // Starting at i + 1 compares each pair once and no widget with itself.
        for (qsizetype j = i + 1; j < children.size(); ++j) {
            QWidget* a = children[i];
            QWidget* b = children[j];
            const bool frameA = qobject_cast<QGroupBox*>(a) != nullptr;
            const bool frameB = qobject_cast<QGroupBox*>(b) != nullptr;
            if (frameA != frameB) {
                QWidget* frame = frameA ? a : b;
                QWidget* other = frameA ? b : a;
                // Only full containment is excused. A frame that cuts through a control, or two
                // frames that meet, goes on to the intersection check and fails. Boxes that merely
                // touch pass: x 24 with width 81 covers 24 to 104, so a neighbour may begin at
                // 105.
                if (frame->geometry().contains(other->geometry())) {
                    // The frame is drawn behind what it holds.
                    EXPECT_LT(children.indexOf(frame), children.indexOf(other))
                        << frame->objectName().toStdString() << " is drawn over "
                        << other->objectName().toStdString();
                    continue;
                }
            }
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString();
        }
    }
}

TEST_P(EachEdition, EveryCaptionReadsInFullInItsBox) {
    ui::Form1& window = open(GetParam());
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QString name = child->objectName();
        const QFontMetrics metrics = child->fontMetrics();
        if (auto* caption = qobject_cast<QLabel*>(child);
            caption != nullptr && name != "Picture1") {
            // Result labels are empty when the window opens, and an empty text would fit anywhere,
            // so they are measured with the widest sample instead.
            const QString shown =
                caption->text().isEmpty() ? ui::widestResultSample : caption->text();
            EXPECT_TRUE(ui::captionFits(metrics, shown, caption->width(), caption->height()))
                << name.toStdString() << ": " << shown.toStdString();
        } else if (auto* command = qobject_cast<QPushButton*>(child)) {
            QStyleOptionButton option;
            option.initFrom(command);
            // The style's contents rectangle leaves out the button's border, so the caption is
            // measured against the room it really has and not against the full width.
            const QRect area =
                command->style()->subElementRect(QStyle::SE_PushButtonContents, &option, command);
            EXPECT_NE(dynamic_cast<ui::WrappingButton*>(command), nullptr) << name.toStdString();
            EXPECT_TRUE(ui::captionFits(metrics, command->text(), area.width(), area.height()))
                << name.toStdString();
        } else if (auto* pair = qobject_cast<QRadioButton*>(child)) {
            // The size hint includes the round indicator and its spacing as well as the text,
            // which font metrics alone would miss.
            EXPECT_LE(pair->sizeHint().width(), pair->width()) << name.toStdString();
            EXPECT_LE(pair->sizeHint().height(), pair->height()) << name.toStdString();
        } else if (auto* frame = qobject_cast<QGroupBox*>(child)) {
            EXPECT_LT(metrics.horizontalAdvance(frame->title()), frame->width())
                << name.toStdString();
        }
    }
}

// The keyboard order from the drawing of the window, with its surprises
// (Nominal regime after z3, the picture between eff and Nm, the way back to
// d1), and where it goes on through the task-data panel.
QStringList expectedTabOrder(const Edition& edition) {
    // Written out by hand and not taken from the control table, so a changed order there shows up
    // as a failure. These are 27 stops; result labels are not among them.
    QStringList order{"d1",       "d2",      "z3",      "Command1", "z4",       "z7",      "z8",
                      "spm",      "J1",      "J2",      "J3",       "Jn",       "Jm",      "eff",
                      "Picture1", "Nm",      "efks",    "z6",       "z5",       "z2",      "z1",
                      "Option1",  "Option2", "Option3", "fi",       "Command2", "Command3"};
    // The panel's ten stops come last, making 37. The step back to d1 then starts from Text2
    // instead of Command3.
    if (edition.taskDataPanel) {
        order << QStringList{"T1",  "T2",  "TJ3",      "TJn",   "n02",
                             "n01", "n00", "Command4", "Text1", "Text2"};
    }
    return order;
}

TEST_P(EachEdition, TabGoesThroughTheControlsInTheirOrderAndShiftTabBack) {
    const Edition& edition = GetParam();
    open(edition);
    const QStringList order = expectedTabOrder(edition);

    // The focus begins on d1, which is order[0], so the first Tab should reach order[1]. At i = 27
    // without the panel, 27 % 27 = 0 checks the wrap back to d1.
    for (qsizetype i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(focusName(), order[i % order.size()]) << "Tab number " << i;
    }
    // The decrement sits in the condition, so the body sees size - 1 down to 0. The first
    // Shift+Tab therefore wraps from d1 to the last control, and the last one ends on d1. This
    // relies on the loop above having come full circle.
    for (qsizetype i = order.size(); i-- > 0;) {
        // Qt reports Shift+Tab as the separate key Key_Backtab, with the Shift modifier still set.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focusName(), order[i]) << "Shift+Tab to position " << i;
    }
}

TEST_P(EachEdition, LabelsAndFramesTakeNoFocus) {
    ui::Form1& window = open(GetParam());
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Looks at the Tab bit alone, so a widget focusable only by click counts as outside the
        // order.
        const bool inOrder = child->focusPolicy() & Qt::TabFocus;
        const bool listed = qobject_cast<QLineEdit*>(child) != nullptr ||
                            qobject_cast<QAbstractButton*>(child) != nullptr ||
                            child->objectName() == "Picture1";
        // Comparing the two flags catches both errors: a label that gained Tab focus and a field
        // or button that lost it.
        EXPECT_EQ(inOrder, listed) << child->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, EachEdition, ::testing::ValuesIn(editions), caseName);

QString accessible(QWidget* widget, QAccessible::Text what) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    // The marker keeps a missing interface apart from an empty text. With "" here, the check below
    // that a result's name is empty would pass for a widget with no interface at all.
    return face == nullptr ? QStringLiteral("(no interface)") : face->text(what);
}

TEST_F(WindowTest, ScreenReadersHearCaptionsAndResults) {
    // The loop below has no carries() test, so the edition opened here must have every control in
    // the table.
    open(editionC);
    for (const ControlSpec& s : form::controls()) {
        const QString caption = qs(form::captionOf(s.id));
        if (s.kind == Kind::TextField) {
            EXPECT_EQ(accessible(field(s.id), QAccessible::Name), caption) << s.name;
            // The buddy link is checked apart from the name, since a name set directly on the
            // field would read the same without tying the label to it.
            EXPECT_EQ(label(form::labelOf(s.id))->buddy(), field(s.id)) << s.name;
        } else if (s.kind == Kind::ResultLabel) {
            QLabel* result = label(s.id);
            // The caption goes into the description because the name is kept for the result
            // itself: empty now, the calculated text after the button is pressed.
            EXPECT_EQ(accessible(result, QAccessible::Description), caption) << s.name;
            EXPECT_EQ(accessible(result, QAccessible::Name), "") << s.name;
            EXPECT_TRUE(result->textInteractionFlags() & Qt::TextSelectableByMouse) << s.name;
            EXPECT_EQ(result->focusPolicy(), Qt::NoFocus) << s.name;
        } else if (s.kind == Kind::CommandButton) {
            EXPECT_EQ(accessible(button(s.id), QAccessible::Name), caption) << s.name;
        }
    }
    EXPECT_EQ(accessible(label(Control::Picture1), QAccessible::Name),
              "Kinematic scheme of the drive");

    choose(GearPair::Pair12);
    press(Regime::Nominal);
    // The cast needs the Output values to run without gaps from 0 to outputCount - 1.
    for (std::size_t i = 0; i < outputCount; ++i) {
        const Control result = form::controlOf(static_cast<Output>(i));
        // Guards the next line, where an empty name would equal an empty result and prove nothing.
        EXPECT_NE(text(result), "");
        EXPECT_EQ(accessible(label(result), QAccessible::Name), text(result)) << nameOf(result);
    }
}

TEST_F(WindowTest, ClickingAResultSelectsItWithoutTakingTheFocus) {
    open(editionB);
    choose(GearPair::Pair12);
    press(Regime::Nominal);
    QLabel* moment = label(Control::Mm);
    // Without a result, the selection and the text would both be empty and the comparison below
    // would pass for nothing.
    ASSERT_FALSE(moment->text().isEmpty());
    QTest::mouseDClick(moment, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(moment->selectedText(), moment->text());
    // Command1 got the focus when the regime was pressed; a label that accepted click focus would
    // have taken it away.
    EXPECT_EQ(focusName(), "Command1");
}

TEST_F(WindowTest, OptionsFormOneExclusiveGroupThatStaysChosen) {
    open(editionB);
    // Lists the states in the order of allPairs, so the expected lists read Pair12, Pair34,
    // Pair56.
    auto chosen = [this] {
        QStringList states;
        for (GearPair pair : allPairs) {
            states << (option(pair)->isChecked() ? "on" : "off");
        }
        return states;
    };
    choose(GearPair::Pair34);
    EXPECT_EQ(chosen(), (QStringList{"off", "on", "off"}));
    choose(GearPair::Pair34);  // a click on the chosen pair keeps it
    EXPECT_EQ(chosen(), (QStringList{"off", "on", "off"}));
    choose(GearPair::Pair12);
    EXPECT_EQ(chosen(), (QStringList{"on", "off", "off"}));
    // Chooses by keyboard this time: Space acts on the focused option, and the group must clear
    // Pair12 just as it does after a click.
    option(GearPair::Pair56)->setFocus();
    QTest::keyClick(option(GearPair::Pair56), Qt::Key_Space);
    EXPECT_EQ(chosen(), (QStringList{"off", "off", "on"}));

    // With a pair chosen, Tab still passes through all three options.
    field(Control::z1)->setFocus();
    // By default Qt lets Tab reach only the checked button of an exclusive group. Here Pair56 is
    // checked, yet four Tabs from z1 must visit Option1 and Option2 too before going on to fi.
    QStringList reached;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << focusName();
    }
    EXPECT_EQ(reached, (QStringList{"Option1", "Option2", "Option3", "fi"}));
}

// What a screen reader hears of the options: three radio buttons under their
// captions, the chosen pair checked; its toggle action chooses a pair as a
// click does and never leaves none chosen.
TEST_F(WindowTest, ScreenReadersHearTheOptionsAsRadioButtonsWithOneChecked) {
    // Set before the window opens, so that the controls are created and changed with accessibility
    // already on.
    QAccessible::setActive(true);  // as while a screen reader runs
    open(editionB);
    auto face = [this](GearPair pair) {
        // Qt caches and owns the interface it returns, so callers must not delete it.
        return QAccessible::queryAccessibleInterface(option(pair));
    };
    auto checked = [&] {
        QStringList states;
        for (GearPair pair : allPairs) {
            const QAccessible::State state = face(pair)->state();
            states << QString(state.checkable ? "checkable" : "-") +
                          (state.checked ? " on" : " off");
        }
        return states;
    };
    for (GearPair pair : allPairs) {
        const Control c = form::optionOf(pair);
        // This local hides the fixture's option() inside the loop; the lambda face() still calls
        // the fixture's.
        QAccessibleInterface* option = face(pair);
        ASSERT_NE(option, nullptr) << nameOf(c);
        EXPECT_EQ(option->role(), QAccessible::RadioButton) << nameOf(c);
        EXPECT_EQ(option->text(QAccessible::Name), qs(form::captionOf(c))) << nameOf(c);
        // The accessible parent must be the window itself, matching the widget tree, where the
        // frames hold no controls.
        EXPECT_EQ(option->parent()->object(), &form()) << nameOf(c);
    }
    EXPECT_EQ(checked(), (QStringList{"checkable off", "checkable off", "checkable off"}));

    choose(GearPair::Pair34);
    EXPECT_EQ(checked(), (QStringList{"checkable off", "checkable on", "checkable off"}));

    QAccessibleActionInterface* actions = face(GearPair::Pair56)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(checked(), (QStringList{"checkable off", "checkable off", "checkable on"}));
    // Asks the widget as well, so the action is shown to change the button and not just what its
    // interface reports.
    EXPECT_TRUE(option(GearPair::Pair56)->isChecked());
    actions->doAction(QAccessibleActionInterface::toggleAction());  // stays chosen
    EXPECT_EQ(checked(), (QStringList{"checkable off", "checkable off", "checkable on"}));
    // The press action is a separate way in from toggle and must also move the choice, clearing
    // Pair56.
    face(GearPair::Pair12)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(checked(), (QStringList{"checkable on", "checkable off", "checkable off"}));
}

}  // namespace
}  // namespace drivecalc::test
