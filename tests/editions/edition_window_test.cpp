// The four editions through their real windows under a decimal point: what
// sets them apart in the regime runs (the strict reads of the motor data in
// drivecalc-a), that drivecalc-a/b and drivecalc-c/d open the same windows,
// and that only drivecalc-d shows the pair pictures of the working directory.
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QTest>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/scheme.h"
#include "core/drive.h"
#include "pair_picture_folder.h"
#include "support.h"
#include "ui/control_table.h"

namespace drivecalc::ui::test {
namespace {

struct NamedEdition {
    const char* letter;
    Edition edition;
};
void PrintTo(const NamedEdition& row, std::ostream* out) {
    *out << row.letter;
}
constexpr std::array<NamedEdition, 4> allEditions{
    {{"a", editionA}, {"b", editionB}, {"c", editionC}, {"d", editionD}}};

constexpr std::array<std::string_view, 6> resultNames{"Mm", "spn", "rpmn", "Mn", "J", "N"};

// ---------------------------------------------------------------------------
// Regime runs that tell the editions apart.

using Texts = std::array<std::string_view, 6>;  // Mm, spn, rpmn, Mn, J, N

// With the pair z1/z2 and the starting texts.
constexpr Texts nominalZ12{"100", "10", "96", "100", "5", "1"};
constexpr Texts regimeIZ12{"100", "7.93650793650794", "76", "100", "5", "0.793650793650794"};
constexpr Texts regimeIIZ12{"79.3650793650794", "12.6", "120", "79.3650793650794", "5", "1"};

struct EditionRun {
    std::string name;
    Edition edition;
    std::vector<std::pair<std::string_view, std::string_view>> typed;
    std::string_view button;  // Command1 .. Command3, with the pair z1/z2
    // The six texts the run shows, or none when it stops at the motor moment
    // because `failingField` is no number by strictValue.
    std::optional<Texts> expected;
    std::string_view failingField;
};

void PrintTo(const EditionRun& run, std::ostream* out) {
    *out << run.name;
}

std::string editionRunName(const ::testing::TestParamInfo<EditionRun>& info) {
    return info.param.name;
}

// Each run comes after a run of another regime with the starting texts, so
// that a label the run writes shows a new text and a label it does not
// reach keeps a text that is visibly the earlier one.
struct Earlier {
    std::string_view button;
    Texts shown;
};
Earlier earlierRun(std::string_view button) {
    return button == "Command3" ? Earlier{"Command1", nominalZ12}
                                : Earlier{"Command3", regimeIIZ12};
}

// The pair pictures lie in the working directory, so that drivecalc-d shows
// one, as started from its desktop entry, instead of reporting it missing.
class EditionRuns : public WindowTest, public ::testing::WithParamInterface<EditionRun> {
  protected:
    void SetUp() override { ASSERT_TRUE(folder_.ok()); }

    QStringList results() {
        QStringList shown;
        for (std::string_view name : resultNames) {
            shown << text(name);
        }
        return shown;
    }
    static QStringList texts(const Texts& row) {
        QStringList list;
        for (std::string_view text : row) {
            list << qs(text);
        }
        return list;
    }

    PairPictureFolder folder_;
};

TEST_P(EditionRuns, ShowTheirResultsOrStopAtTheMotorMoment) {
    const EditionRun& run = GetParam();
    open(run.edition);
    click("Option1");
    const Earlier earlier = earlierRun(run.button);
    click(earlier.button);
    ASSERT_EQ(results(), texts(earlier.shown)) << "the earlier run, Mm, spn, rpmn, Mn, J, N";
    ASSERT_EQ(takeMessages(), QStringList{});

    for (const auto& [name, typed] : run.typed) {
        type(name, qs(typed));
    }
    ASSERT_EQ(takeMessages(), QStringList{}) << "typing showed a message";
    click(run.button);

    if (run.expected) {
        EXPECT_EQ(results(), texts(*run.expected)) << "Mm, spn, rpmn, Mn, J, N";
        return;
    }
    // Stopped before Mm, the first label a run writes: all six keep the
    // earlier run's texts, and one box says which field is no number.
    EXPECT_EQ(results(), texts(earlier.shown)) << "Mm, spn, rpmn, Mn, J, N";
    const StepFailure failure{Step::MotorMoment,
                              {Operation::StrictValue, Reason::NotANumber},
                              std::string(run.failingField)};
    const QStringList messages = takeMessages();
    EXPECT_EQ(messages, QStringList{qs(failureMessage(failure, GearPair::Pair12))});
    if (messages.size() == 1) {
        for (const FieldRow& row : inputFields) {
            if (row.field == run.failingField) {
                EXPECT_TRUE(messages[0].contains('"' + qs(row.caption).trimmed() + '"'))
                    << "the message does not name the field";
            }
        }
        EXPECT_TRUE(messages[0].contains("not a number"));
    }
}

std::vector<EditionRun> editionRuns() {
    struct Regime {
        const char* name;
        std::string_view button;
        Texts spm10;   // spm read as 10
        Texts nmZero;  // Nm read as 0
    };
    const Regime regimes[] = {
        {"Nominal", "Command1", nominalZ12, {"0", "10", "96", "0", "5", "0"}},
        {"RegimeI", "Command2", regimeIZ12, {"0", "7.93650793650794", "76", "0", "5", "0"}},
        {"RegimeII", "Command3", regimeIIZ12, {"0", "12.6", "120", "0", "5", "0"}},
    };
    std::vector<EditionRun> runs;
    for (const auto& [letter, edition] : allEditions) {
        // Told by the deliverable's name, not by its switch, so that a wrong
        // switch shows.
        const bool earliest = std::string_view(letter) == "a";
        for (const Regime& regime : regimes) {
            const std::string suffix = std::string("_") + regime.name + "_" + letter;
            // leadingValue drops the space and stops at "r"; the strict read
            // of drivecalc-a takes the whole text, except in Regime II, whose
            // motor moment divides by leadingValue(spm) * leadingValue(fi).
            const bool spmStrict = earliest && regime.button != "Command3";
            runs.push_back({"SpmWithUnit" + suffix,
                            edition,
                            {{"spm", "10 rad/s"}},
                            regime.button,
                            spmStrict ? std::nullopt : std::optional<Texts>(regime.spm10),
                            spmStrict ? "spm" : ""});
            // Empty is 0 to leadingValue and no number to strictValue, which
            // reads Nm for the motor moment of every regime in drivecalc-a.
            const bool nmStrict = earliest;
            runs.push_back({"NmEmpty" + suffix,
                            edition,
                            {{"Nm", ""}},
                            regime.button,
                            nmStrict ? std::nullopt : std::optional<Texts>(regime.nmZero),
                            nmStrict ? "Nm" : ""});
        }
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionRuns, ::testing::ValuesIn(editionRuns()), editionRunName);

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

QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus == nullptr ? QStringLiteral("(none)") : focus->objectName();
}

class SameWindows : public WindowTest {
  protected:
    WindowLook look(const Edition& edition, bool withFont) {
        Form1& window = open(edition);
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
        look.picture = label("Picture1")->pixmap().toImage();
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
        for (const FieldRow& row : panelFields) {
            names << qs(row.field) << qs(row.label);
        }
        names << qs(dataButton.name);
        return names;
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
    const WindowLook a = look(editionA, true);
    expectPanel(false);
    const WindowLook b = look(editionB, true);
    expectPanel(false);
    expectSame(a, b);
    EXPECT_EQ(a.tab.size(), 28) << ::testing::PrintToString(a.tab);
}

TEST_F(SameWindows, DrivecalcCAndDOpenTheSameWindowWithThePanel) {
    const WindowLook c = look(editionC, true);
    expectPanel(true);
    const WindowLook d = look(editionD, true);
    expectPanel(true);
    expectSame(c, d);
    EXPECT_EQ(panelNames().size(), 19);
    EXPECT_EQ(c.tab.size(), 38) << ::testing::PrintToString(c.tab);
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
    EXPECT_EQ(c.tab.mid(26, 11), (QStringList{"T1", "T2", "TJ3", "TJn", "n02", "n01", "n00",
                                              "Command4", "Text1", "Text2", "d1"}));
    EXPECT_TRUE(b.picture == c.picture) << "the scheme pictures differ";
}

// ---------------------------------------------------------------------------
// The pair pictures lie in the working directory; only drivecalc-d shows them.

class PairPicturesInTheWorkingDirectory : public WindowTest,
                                          public ::testing::WithParamInterface<NamedEdition> {
  protected:
    void SetUp() override { ASSERT_TRUE(folder_.ok()); }

    static QImage rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

    PairPictureFolder folder_;
};

TEST_P(PairPicturesInTheWorkingDirectory, OnlyDrivecalcDShowsThemAndResizesTheBox) {
    const Edition& edition = GetParam().edition;
    const bool fullest = std::string_view(GetParam().letter) == "d";
    const QImage scheme = rgb(schemeImage(1));
    ASSERT_EQ(scheme.size(), QSize(578, 302));
    open(edition);
    QLabel* picture = label("Picture1");
    ASSERT_NE(picture, nullptr);

    const std::pair<const char*, const char*> choices[] = {
        {"Option3", "z56.jpg"}, {"Option1", "z12.jpg"}, {"Option2", "z34.jpg"}};
    for (const auto& [choice, file] : choices) {
        SCOPED_TRACE(std::string(choice) + ", " + file);
        click(choice);
        EXPECT_TRUE(option(choice)->isChecked());
        const QImage shown = rgb(picture->pixmap().toImage());
        if (fullest) {
            const QImage expected = rgb(QImage(qs(file)));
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

INSTANTIATE_TEST_SUITE_P(Editions, PairPicturesInTheWorkingDirectory,
                         ::testing::ValuesIn(allEditions),
                         [](const ::testing::TestParamInfo<NamedEdition>& info) {
                             return std::string(info.param.letter);
                         });

}  // namespace
}  // namespace drivecalc::ui::test
