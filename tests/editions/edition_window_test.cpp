// The four editions through their real windows under a decimal point: the
// strict reads of the motor data that stop drivecalc-a where the others
// compute (what they compute is in the worked rows), that drivecalc-a/b and
// drivecalc-c/d open the same windows, and that only drivecalc-d shows the
// pair pictures of the working directory.
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QTest>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/scheme.h"
#include "form/messages.h"
#include "support/window_test.h"
#include "support/working_folder.h"

namespace drivecalc::test {
namespace {

// ---------------------------------------------------------------------------
// drivecalc-a reads Nm and spm strictly for the motor moment.

struct StrictRead {
    std::string name;
    Input field;  // typed with `text`, which strictValue refuses
    std::string text;
    Regime regime;
};

void PrintTo(const StrictRead& run, std::ostream* out) {
    *out << run.name;
}

// With the pair z1/z2. leadingValue reads "10 rad/s" as 10 and "" as 0; the
// strict read takes the whole text, except that Regime II's motor moment
// divides by leadingValue(spm) * leadingValue(fi) and so reads no spm.
const StrictRead strictReads[] = {
    {"SpmWithUnit_Nominal", Input::spm, "10 rad/s", Regime::Nominal},
    {"SpmWithUnit_RegimeI", Input::spm, "10 rad/s", Regime::RegimeI},
    {"NmEmpty_Nominal", Input::Nm, "", Regime::Nominal},
    {"NmEmpty_RegimeI", Input::Nm, "", Regime::RegimeI},
    {"NmEmpty_RegimeII", Input::Nm, "", Regime::RegimeII},
};

// The pair pictures lie in the working directory, so that drivecalc-d would
// show one instead of reporting it missing.
class DrivecalcA : public WindowTest, public ::testing::WithParamInterface<StrictRead> {
  protected:
    void SetUp() override { ASSERT_TRUE(folder_.ok()); }

    PairPictureFolder folder_;
};

// The run comes after a run of another regime with the starting texts, so
// that the labels show texts the failing run must keep.
TEST_P(DrivecalcA, StopsAtTheMotorMomentWhenAStrictReadRefusesTheText) {
    const StrictRead& run = GetParam();
    open(*editionNamed("a"));
    choose(GearPair::Pair12);
    press(run.regime == Regime::RegimeII ? Regime::Nominal : Regime::RegimeII);
    const QStringList earlier = results();
    ASSERT_FALSE(earlier.contains(QString())) << ::testing::PrintToString(earlier);
    ASSERT_EQ(takeMessages(), QStringList{});

    type(run.field, qs(run.text));
    ASSERT_EQ(takeMessages(), QStringList{}) << "typing showed a message";
    press(run.regime);

    // Stopped before Mm, the first label a run writes: all six keep the
    // earlier run's texts, and one box says which field is no number.
    EXPECT_EQ(results(), earlier) << "Mm, spn, rpmn, Mn, J, N";
    const StepFailure failure{
        Step::MotorMoment, {Operation::StrictValue, Reason::NotANumber}, run.field};
    const QStringList messages = takeMessages();
    EXPECT_EQ(messages, QStringList{qs(form::failureMessage(failure, GearPair::Pair12))});
    if (messages.size() == 1) {
        const QString caption = qs(form::quotedCaption(form::controlOf(run.field)));
        EXPECT_TRUE(messages[0].contains('"' + caption + '"'))
            << "the message does not name the field";
        EXPECT_TRUE(messages[0].contains("not a number"));
    }
}

INSTANTIATE_TEST_SUITE_P(StrictReads, DrivecalcA, ::testing::ValuesIn(strictReads),
                         [](const ::testing::TestParamInfo<StrictRead>& info) {
                             return info.param.name;
                         });

// ---------------------------------------------------------------------------
// drivecalc-a/b and drivecalc-c/d open the same windows.

QString boxText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// One line per control, in the window's order of children: everything the
// user can see of it or reach it by, apart from the picture's pixels.
QString describe(QWidget* control, QWidget& window, bool withFont) {
    QStringList parts{control->objectName(),
                      control->metaObject()->className(),
                      boxText(control->geometry()),
                      control->parentWidget() == &window ? "child" : "nested",
                      control->isVisibleTo(&window) ? "visible" : "hidden",
                      control->isEnabled() ? "enabled" : "disabled",
                      QString::number(static_cast<int>(control->focusPolicy())),
                      control->accessibleName()};
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        parts << "text=" + edit->text() << (edit->isReadOnly() ? "read-only" : "editable");
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        parts << "caption=" + button->text() << (button->isChecked() ? "checked" : "unchecked");
    } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        parts << "title=" + frame->title();
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        parts << "caption=" + label->text()
              << "picture " + boxText(QRect(QPoint(), label->pixmap().size()));
    }
    if (withFont) {
        parts << control->font().toString();
    }
    return parts.join(" | ");
}

struct WindowLook {
    QStringList header;    // title, size, state, font, focus at start
    QStringList controls;  // one line per control
    QStringList tab;       // where Tab leads, from d1 round to d1
    QStringList backTab;   // and Shift+Tab
    QImage picture;
};

class SameWindows : public WindowTest {
  protected:
    WindowLook look(const Edition& edition, bool withFont) {
        ui::Form1& window = open(edition);
        WindowLook look;
        look.header << window.objectName() << window.windowTitle() << boxText(window.rect())
                    << QString::number(window.windowState()) << focusName();
        if (withFont) {
            look.header << window.font().toString();
        }
        int focusable = 0;
        for (QWidget* control : window.findChildren<QWidget*>()) {
            look.controls << describe(control, window, withFont);
            focusable += (control->focusPolicy() & Qt::TabFocus) != 0 ? 1 : 0;
        }
        for (int i = 0; i <= focusable; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            look.tab << focusName();
        }
        for (int i = 0; i <= focusable; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            look.backTab << focusName();
        }
        look.picture = label(Control::Picture1)->pixmap().toImage();
        return look;
    }

    static void expectSame(const WindowLook& first, const WindowLook& second) {
        EXPECT_EQ(first.header, second.header);
        EXPECT_EQ(first.controls, second.controls);
        EXPECT_EQ(first.tab, second.tab);
        EXPECT_EQ(first.backTab, second.backTab);
        EXPECT_TRUE(first.picture == second.picture) << "the scheme pictures differ";
    }

    // The nineteen controls of the task-data panel.
    static QStringList panelNames() {
        QStringList names;
        for (const form::ControlSpec& s : form::controls()) {
            if (s.panel) names << qs(s.name);
        }
        return names;
    }

    // Both editions open the same window, with the panel or without; Tab
    // goes round its 27 or 37 controls and on to d2 again.
    void expectSameWindows(const Edition& first, const Edition& second) {
        ASSERT_EQ(first.taskDataPanel, second.taskDataPanel);
        const bool panel = first.taskDataPanel;
        const WindowLook one = look(first, true);
        expectPanel(panel);
        const WindowLook two = look(second, true);
        expectPanel(panel);
        expectSame(one, two);
        EXPECT_EQ(one.tab.size(), panel ? 38 : 28) << ::testing::PrintToString(one.tab);
    }

    void expectPanel(bool present) {
        for (const QString& name : panelNames()) {
            QObject* control = form().findChild<QObject*>(name);
            if (present) {
                EXPECT_NE(control, nullptr) << name.toStdString() << " is missing";
            } else {
                EXPECT_EQ(control, nullptr) << name.toStdString() << " exists without the panel";
            }
        }
    }
};

TEST_F(SameWindows, DrivecalcAAndBOpenTheSameWindowWithoutThePanel) {
    expectSameWindows(editionA, editionB);
}

TEST_F(SameWindows, DrivecalcCAndDOpenTheSameWindowWithThePanel) {
    expectSameWindows(editionC, editionD);
    EXPECT_EQ(panelNames().size(), 19);
}

// Without the panel the rest of the window is unchanged: leaving out the
// nineteen panel controls, drivecalc-c's controls are drivecalc-b's (the
// font may differ, so that the panel's captions fit as well).
TEST_F(SameWindows, ThePanelOnlyAddsItsControls) {
    const WindowLook b = look(editionB, false);
    WindowLook c = look(editionC, false);
    const QStringList panel = panelNames();
    auto isPanel = [&panel](const QString& line) {
        return panel.contains(line.section(" | ", 0, 0));
    };
    QStringList panelLines;
    for (const QString& line : c.controls) {
        if (isPanel(line)) {
            panelLines << line;
        }
    }
    c.controls.removeIf(isPanel);
    EXPECT_EQ(panelLines.size(), 19) << ::testing::PrintToString(panelLines);
    EXPECT_EQ(b.header, c.header);
    EXPECT_EQ(b.controls, c.controls);

    // The panel's part of the keyboard order comes after Command3, before
    // the way back to d1.
    QStringList tab = c.tab;
    tab.removeIf([&panel](const QString& name) { return panel.contains(name); });
    EXPECT_EQ(tab, b.tab);
    QStringList panelTab;
    for (Control control : form::tabOrder(editionC)) {
        if (entryOf(control).panel) panelTab << qs(nameOf(control));
    }
    panelTab << qs(nameOf(Control::d1));
    const qsizetype afterRegimeII = c.tab.indexOf(qs(nameOf(Control::Command3))) + 1;
    EXPECT_EQ(c.tab.mid(afterRegimeII, panelTab.size()), panelTab);
    EXPECT_TRUE(b.picture == c.picture) << "the scheme pictures differ";
}

// ---------------------------------------------------------------------------
// The pair pictures lie in the working directory; only drivecalc-d shows them.

class PairPicturesInTheWorkingDirectory : public WindowTest,
                                          public ::testing::WithParamInterface<Edition> {
  protected:
    void SetUp() override { ASSERT_TRUE(folder_.ok()); }

    static QImage rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

    PairPictureFolder folder_;
};

TEST_P(PairPicturesInTheWorkingDirectory, OnlyDrivecalcDShowsThemAndResizesTheBox) {
    const Edition& edition = GetParam();
    const bool fullest = cases::letterOf(edition) == "d";
    const QImage scheme = rgb(schemeImage(1));
    ASSERT_EQ(scheme.size(), QSize(578, 302));
    open(edition);
    QLabel* picture = label(Control::Picture1);
    ASSERT_NE(picture, nullptr);

    for (GearPair pair : {GearPair::Pair56, GearPair::Pair12, GearPair::Pair34}) {
        const QString file = qs(form::pairPictureFile(pair));
        SCOPED_TRACE(file.toStdString());
        choose(pair);
        EXPECT_TRUE(option(pair)->isChecked());
        const QImage shown = rgb(picture->pixmap().toImage());
        if (fullest) {
            const QImage expected = rgb(QImage(file));
            ASSERT_FALSE(expected.isNull());
            EXPECT_TRUE(shown == expected) << "shows a picture of " << shown.width() << "x"
                                           << shown.height() << " px that is not the file";
            EXPECT_EQ(picture->geometry(),
                      QRect(472, 24, expected.width() + 4, expected.height() + 4));
        } else {
            EXPECT_TRUE(shown == scheme) << "the stored scheme was replaced";
            EXPECT_EQ(picture->geometry(), QRect(472, 24, 582, 306));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, PairPicturesInTheWorkingDirectory, ::testing::ValuesIn(editions),
                         [](const ::testing::TestParamInfo<Edition>& info) {
                             return std::string(cases::letterOf(info.param));
                         });

}  // namespace
}  // namespace drivecalc::test
