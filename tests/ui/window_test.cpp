// The window as it opens: its controls, their places and captions, the
// starting state, the keyboard order and what screen readers are told.
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <string>
#include <vector>

#include "support.h"
#include "ui/control_table.h"
#include "ui/layout_font.h"
#include "ui/wrapping_button.h"

namespace drivecalc::ui::test {
namespace {

struct EditionCase {
    const char* name;
    Edition edition;
};
const EditionCase editions[] = {{"a", editionA}, {"b", editionB}, {"c", editionC}, {"d", editionD}};

void PrintTo(const EditionCase& row, std::ostream* out) {
    *out << row.name;
}

class EachEdition : public WindowTest, public ::testing::WithParamInterface<EditionCase> {};

std::string caseName(const ::testing::TestParamInfo<EditionCase>& info) {
    return info.param.name;
}

QRect rect(const Box& box) {
    return {box.x, box.y, box.width, box.height};
}

template <typename Widget>
void expectControl(QWidget& form, std::string_view name, const Box& box) {
    auto* widget = form.findChild<QWidget*>(qs(name));
    ASSERT_NE(widget, nullptr) << name;
    EXPECT_NE(qobject_cast<Widget*>(widget), nullptr)
        << name << " is a " << widget->metaObject()->className();
    EXPECT_EQ(widget->parentWidget(), &form) << name << " is not a direct child";
    EXPECT_EQ(widget->geometry(), rect(box)) << name;
}

TEST_P(EachEdition, OpensInItsStartingState) {
    const Edition& edition = GetParam().edition;
    Form1& window = open(edition);

    EXPECT_EQ(window.objectName(), "Form1");
    EXPECT_EQ(window.windowTitle(), "Form1");
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.size(), QSize(809, 638));
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));  // sizable
    EXPECT_EQ(QApplication::focusWidget(), field("d1"));

    for (const FieldRow& row : inputFields) {
        EXPECT_EQ(text(row.field), qs(row.startText)) << row.field;
    }
    EXPECT_EQ(text("fi"), "1.26");
    for (const ResultRow& row : resultLabels) {
        EXPECT_EQ(text(row.result), "") << row.result;
    }
    for (const CaptionedRow& row : options) {
        EXPECT_FALSE(option(row.name)->isChecked()) << row.name;
    }
    for (const FieldRow& row : panelFields) {
        QWidget* control = window.findChild<QWidget*>(qs(row.field));
        QWidget* caption = window.findChild<QWidget*>(qs(row.label));
        if (edition.taskDataPanel) {
            EXPECT_EQ(text(row.field), "") << row.field;
            EXPECT_NE(caption, nullptr) << row.label;
        } else {
            EXPECT_EQ(control, nullptr) << row.field << " exists without the panel";
            EXPECT_EQ(caption, nullptr) << row.label << " exists without the panel";
        }
    }
    EXPECT_EQ(window.findChild<QWidget*>("Command4") != nullptr, edition.taskDataPanel);
}

TEST_P(EachEdition, EveryControlStandsInItsBox) {
    const Edition& edition = GetParam().edition;
    Form1& window = open(edition);

    for (const FieldRow& row : inputFields) {
        expectControl<QLineEdit>(window, row.field, row.fieldBox);
        expectControl<QLabel>(window, row.label, row.labelBox);
    }
    for (const ResultRow& row : resultLabels) {
        expectControl<QLabel>(window, row.result, row.box);
        expectControl<QLabel>(window, row.label, row.labelBox);
    }
    for (const CaptionedRow& row : frames) {
        expectControl<QGroupBox>(window, row.name, row.box);
    }
    for (const CaptionedRow& row : options) {
        expectControl<QRadioButton>(window, row.name, row.box);
    }
    for (const CaptionedRow& row : regimeButtons) {
        expectControl<QPushButton>(window, row.name, row.box);
    }
    expectControl<QLabel>(window, "Picture1", {472, 24, 582, 306});
    if (edition.taskDataPanel) {
        for (const FieldRow& row : panelFields) {
            expectControl<QLineEdit>(window, row.field, row.fieldBox);
            expectControl<QLabel>(window, row.label, row.labelBox);
        }
        expectControl<QPushButton>(window, "Command4", dataButton.box);
    }

    // Samples against the drawing of the window, and its extent: to the right
    // edge of Command4 with the panel, of Picture1 without, and down to the
    // bottom of the frames.
    EXPECT_EQ(field("z8")->geometry(), QRect(128, 264, 81, 35));
    EXPECT_EQ(label("Label9")->geometry(), QRect(24, 320, 81, 25));
    EXPECT_EQ(label("Mm")->geometry(), QRect(664, 456, 105, 33));
    EXPECT_EQ(button("Command3")->geometry(), QRect(824, 536, 89, 41));
    QRect extent;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        extent |= child->geometry();
    }
    EXPECT_EQ(extent.right() + 1, edition.taskDataPanel ? 1265 : 1054);
    EXPECT_EQ(extent.bottom() + 1, 593);
    EXPECT_EQ(extent.left(), 24);
    EXPECT_EQ(extent.top(), 24);

    // Widening and shrinking the window moves nothing.
    window.resize(1300, 640);
    window.resize(400, 300);
    EXPECT_EQ(button("Command3")->geometry(), QRect(824, 536, 89, 41));
    EXPECT_EQ(field("d1")->geometry(), QRect(128, 24, 81, 33));
}

TEST_P(EachEdition, ControlsDoNotOverlapExceptFramesBehindTheirButtons) {
    Form1& window = open(GetParam().edition);
    const QList<QWidget*> children = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < children.size(); ++i) {
        for (qsizetype j = i + 1; j < children.size(); ++j) {
            QWidget* a = children[i];
            QWidget* b = children[j];
            const bool frameA = qobject_cast<QGroupBox*>(a) != nullptr;
            const bool frameB = qobject_cast<QGroupBox*>(b) != nullptr;
            if (frameA != frameB) {
                QWidget* frame = frameA ? a : b;
                QWidget* other = frameA ? b : a;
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
    Form1& window = open(GetParam().edition);
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QString name = child->objectName();
        const QFontMetrics metrics = child->fontMetrics();
        if (auto* caption = qobject_cast<QLabel*>(child);
            caption != nullptr && name != "Picture1") {
            const QString shown = caption->text().isEmpty() ? widestResultSample : caption->text();
            EXPECT_TRUE(captionFits(metrics, shown, caption->width(), caption->height()))
                << name.toStdString() << ": " << shown.toStdString();
        } else if (auto* command = qobject_cast<QPushButton*>(child)) {
            QStyleOptionButton option;
            option.initFrom(command);
            const QRect area =
                command->style()->subElementRect(QStyle::SE_PushButtonContents, &option, command);
            EXPECT_NE(dynamic_cast<WrappingButton*>(command), nullptr) << name.toStdString();
            EXPECT_TRUE(captionFits(metrics, command->text(), area.width(), area.height()))
                << name.toStdString();
        } else if (auto* pair = qobject_cast<QRadioButton*>(child)) {
            EXPECT_LE(pair->sizeHint().width(), pair->width()) << name.toStdString();
            EXPECT_LE(pair->sizeHint().height(), pair->height()) << name.toStdString();
        } else if (auto* frame = qobject_cast<QGroupBox*>(child)) {
            EXPECT_LT(metrics.horizontalAdvance(frame->title()), frame->width())
                << name.toStdString();
        }
    }
}

std::vector<std::string_view> expectedTabOrder(const Edition& edition) {
    std::vector<std::string_view> order(tabOrder.begin(), tabOrder.end());
    if (edition.taskDataPanel) {
        order.insert(order.end(), panelTabOrder.begin(), panelTabOrder.end());
    }
    return order;
}

QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus == nullptr ? QStringLiteral("(none)") : focus->objectName();
}

TEST_P(EachEdition, TabGoesThroughTheControlsInTheirOrderAndShiftTabBack) {
    const Edition& edition = GetParam().edition;
    open(edition);
    const std::vector<std::string_view> order = expectedTabOrder(edition);

    for (std::size_t i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(focusName(), qs(order[i % order.size()])) << "Tab number " << i;
    }
    for (std::size_t i = order.size(); i-- > 0;) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focusName(), qs(order[i])) << "Shift+Tab to position " << i;
    }
    // The order from the drawing, with its two surprises: Nominal regime
    // after z3, and the way back to d1.
    EXPECT_EQ(order[3], "Command1");
    EXPECT_EQ(order[14], "Picture1");
}

TEST_P(EachEdition, LabelsAndFramesTakeNoFocus) {
    Form1& window = open(GetParam().edition);
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool inOrder = child->focusPolicy() & Qt::TabFocus;
        const bool listed = qobject_cast<QLineEdit*>(child) != nullptr ||
                            qobject_cast<QAbstractButton*>(child) != nullptr ||
                            child->objectName() == "Picture1";
        EXPECT_EQ(inOrder, listed) << child->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, EachEdition, ::testing::ValuesIn(editions), caseName);

QString accessible(QWidget* widget, QAccessible::Text what) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face == nullptr ? QStringLiteral("(no interface)") : face->text(what);
}

TEST_F(WindowTest, ScreenReadersHearCaptionsAndResults) {
    open(editionC);
    for (const FieldRow& row : inputFields) {
        EXPECT_EQ(accessible(field(row.field), QAccessible::Name), qs(row.caption)) << row.field;
        EXPECT_EQ(label(row.label)->buddy(), field(row.field)) << row.label;
    }
    for (const FieldRow& row : panelFields) {
        EXPECT_EQ(accessible(field(row.field), QAccessible::Name), qs(row.caption)) << row.field;
        EXPECT_EQ(label(row.label)->buddy(), field(row.field)) << row.label;
    }
    for (const ResultRow& row : resultLabels) {
        QLabel* result = label(row.result);
        EXPECT_EQ(accessible(result, QAccessible::Description), qs(row.caption)) << row.result;
        EXPECT_EQ(accessible(result, QAccessible::Name), "") << row.result;
        EXPECT_TRUE(result->textInteractionFlags() & Qt::TextSelectableByMouse) << row.result;
        EXPECT_EQ(result->focusPolicy(), Qt::NoFocus) << row.result;
    }

    click("Option1");
    click("Command1");
    for (const ResultRow& row : resultLabels) {
        EXPECT_EQ(accessible(label(row.result), QAccessible::Name), text(row.result)) << row.result;
    }
    EXPECT_EQ(accessible(label("Mm"), QAccessible::Name), "100");
    for (const CaptionedRow& row : regimeButtons) {
        EXPECT_EQ(accessible(button(row.name), QAccessible::Name), qs(row.caption)) << row.name;
    }
}

TEST_F(WindowTest, ClickingAResultSelectsItWithoutTakingTheFocus) {
    open(editionB);
    click("Option1");
    click("Command1");
    QLabel* moment = label("Mm");
    QTest::mouseDClick(moment, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(moment->selectedText(), "100");
    EXPECT_EQ(focusName(), "Command1");
}

TEST_F(WindowTest, OptionsFormOneExclusiveGroupThatStaysChosen) {
    open(editionB);
    auto chosen = [this] {
        return QStringList{option("Option1")->isChecked() ? "on" : "off",
                           option("Option2")->isChecked() ? "on" : "off",
                           option("Option3")->isChecked() ? "on" : "off"};
    };
    click("Option2");
    EXPECT_EQ(chosen(), (QStringList{"off", "on", "off"}));
    click("Option2");  // a click on the chosen pair keeps it
    EXPECT_EQ(chosen(), (QStringList{"off", "on", "off"}));
    click("Option1");
    EXPECT_EQ(chosen(), (QStringList{"on", "off", "off"}));
    option("Option3")->setFocus();
    QTest::keyClick(option("Option3"), Qt::Key_Space);
    EXPECT_EQ(chosen(), (QStringList{"off", "off", "on"}));

    // With a pair chosen, Tab still passes through all three options.
    field("z1")->setFocus();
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
    QAccessible::setActive(true);  // as while a screen reader runs
    open(editionB);
    auto face = [this](const CaptionedRow& row) {
        return QAccessible::queryAccessibleInterface(option(row.name));
    };
    auto checked = [&] {
        QStringList states;
        for (const CaptionedRow& row : options) {
            const QAccessible::State state = face(row)->state();
            states << QString(state.checkable ? "checkable" : "-") +
                          (state.checked ? " on" : " off");
        }
        return states;
    };
    for (const CaptionedRow& row : options) {
        QAccessibleInterface* option = face(row);
        ASSERT_NE(option, nullptr) << row.name;
        EXPECT_EQ(option->role(), QAccessible::RadioButton) << row.name;
        EXPECT_EQ(option->text(QAccessible::Name), qs(row.caption)) << row.name;
        EXPECT_EQ(option->parent()->object(), &form()) << row.name;
    }
    EXPECT_EQ(checked(), (QStringList{"checkable off", "checkable off", "checkable off"}));

    click("Option2");
    EXPECT_EQ(checked(), (QStringList{"checkable off", "checkable on", "checkable off"}));

    QAccessibleActionInterface* actions = face(options[2])->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(checked(), (QStringList{"checkable off", "checkable off", "checkable on"}));
    EXPECT_TRUE(option("Option3")->isChecked());
    actions->doAction(QAccessibleActionInterface::toggleAction());  // stays chosen
    EXPECT_EQ(checked(), (QStringList{"checkable off", "checkable off", "checkable on"}));
    face(options[0])->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(checked(), (QStringList{"checkable on", "checkable off", "checkable off"}));
}

}  // namespace
}  // namespace drivecalc::ui::test
