// The companion window of all runs, the chart and the working, through what
// a user and a screen reader meet: Form1's context menu and shortcut, the
// parts found by their accessible names, the cells as shown, the clipboard
// after "Copy table" and the chart as painted. The values expected are the
// worked rows' and the core's runs of the texts typed; Form1 keeps its
// controls while the companion window comes and goes.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <optional>

#include "chart/chart.h"
#include "chart/layout.h"
#include "chartpaint/chart_painter.h"
#include "form/companion.h"
#include "form/comparison.h"
#include "form/messages.h"
#include "form/steps.h"
#include "support/registered_locale.h"
#include "support/window_test.h"
#include "ui/chart_view.h"
#include "ui/runs_window.h"

namespace drivecalc::test {
namespace {

using form::ComparisonColumn;

QString accessibleText(QWidget* widget, QAccessible::Text what) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face == nullptr ? QString() : face->text(what);
}

// The part of `window` a screen reader names `name`; a test failure when
// there is not exactly one.
template <class W = QWidget>
W* partNamed(QWidget* window, std::string_view name) {
    W* found = nullptr;
    int count = 0;
    for (W* part : window->findChildren<W*>()) {
        if (accessibleText(part, QAccessible::Name) == qs(name)) {
            found = part;
            ++count;
        }
    }
    if (count != 1) ADD_FAILURE() << count << " parts named \"" << name << "\"";
    return found;
}

// The companion window, if it was built.
ui::RunsWindow* companion() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* runs = qobject_cast<ui::RunsWindow*>(top)) return runs;
    }
    return nullptr;
}

QStringList rowTexts(const QTableWidget* table, int row) {
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c) {
        const QTableWidgetItem* item = table->item(row, c);
        texts << (item == nullptr ? QString() : item->text());
    }
    return texts;
}

QString cell(const QTableWidget* table, int row, ComparisonColumn column) {
    return rowTexts(table, row)[static_cast<qsizetype>(column)];
}

// The row of the table that shows `pair` in `regime`, -1 for none.
int rowOf(const QTableWidget* table, GearPair pair, Regime regime) {
    for (int row = 0; row < table->rowCount(); ++row) {
        if (cell(table, row, ComparisonColumn::Pair) == qs(form::captionOf(form::optionOf(pair))) &&
            cell(table, row, ComparisonColumn::Regime) ==
                qs(form::captionOf(form::buttonOf(regime)))) {
            return row;
        }
    }
    return -1;
}

QColor colourOf(chart::Colour c) {
    return {c.red, c.green, c.blue};
}

class Companion : public WindowTest {
  protected:
    // Ctrl+R from wherever the focus is in Form1: the window is open, shown
    // and active.
    ui::RunsWindow* openByShortcut() {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : &form(), Qt::Key_R, Qt::ControlModifier);
        ui::RunsWindow* runs = companion();
        if (runs == nullptr) {
            ADD_FAILURE() << "Ctrl+R opened no companion window";
            return nullptr;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(runs));
        return runs;
    }

    void run(GearPair pair, Regime regime) {
        if (pair != GearPair::NoPair) choose(pair);
        press(regime);
    }

    // A run from Form1 made active, with z3 set to `z3`; its messages are
    // taken (the window's own tests check them).
    void runWithZ3(const char* z3, GearPair pair, Regime regime) {
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
        type(Input::z3, z3);
        run(pair, regime);
        takeMessages();
    }

    RegimeOutcome core(const DriveInputs& inputs, GearPair pair, Regime regime,
                       const Edition& edition) {
        return runRegime(inputs, pair, regime, edition.strictMotorReads, form().numericLocale());
    }
};

// The item of Form1's context menu, shown by `event` sent to `target`: its
// caption and shortcut, and whether choosing it by the keyboard opened the
// companion window.
struct MenuSeen {
    QStringList items;
    bool opened = false;
};

MenuSeen chooseFromContextMenu(QWidget* target, QContextMenuEvent::Reason reason) {
    MenuSeen seen;
    // The menu runs its own loop; it is read and answered from inside it.
    QTimer::singleShot(0, [&seen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (const QAction* action : menu->actions()) {
            seen.items << action->text() + " | " + action->shortcut().toString();
        }
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent event(reason, target->rect().center(),
                            target->mapToGlobal(target->rect().center()));
    QApplication::sendEvent(target, &event);
    seen.opened = companion() != nullptr && companion()->isVisible();
    return seen;
}

TEST_F(Companion, FormOffersItByContextMenuAndShortcutAndBuildsItOnlyWhenAsked) {
    ui::Form1& window = open(editionC);
    QStringList children;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        children << child->objectName();

    const QString hint = qs(form::companionHint());
    EXPECT_TRUE(hint.contains(qs(form::companionShortcut))) << hint.toStdString();
    EXPECT_EQ(accessibleText(&window, QAccessible::Description), hint);
    for (Regime regime : allRegimes) EXPECT_EQ(button(form::buttonOf(regime))->toolTip(), hint);
    EXPECT_EQ(label(Control::Mm)->toolTip(), hint);

    run(GearPair::Pair12, Regime::Nominal);
    EXPECT_EQ(companion(), nullptr) << "a run builds no window";

    // By the mouse: a right click on a caption of Form1.
    const MenuSeen byMouse =
        chooseFromContextMenu(label(Control::Label9), QContextMenuEvent::Mouse);
    EXPECT_EQ(byMouse.items,
              QStringList{qs(form::openCompanionCaption) + " | " + qs(form::companionShortcut)});
    ASSERT_TRUE(byMouse.opened);
    ui::RunsWindow* runs = companion();
    EXPECT_EQ(runs->windowTitle(), qs(form::companionTitle(editionC)));
    EXPECT_TRUE(runs->isWindow());
    runs->close();

    // By the keyboard: the menu key on a button, and the shortcut from a field.
    const MenuSeen byKey =
        chooseFromContextMenu(button(Control::Command1), QContextMenuEvent::Keyboard);
    EXPECT_TRUE(byKey.opened);
    runs->close();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field(Control::z5)->setFocus();
    EXPECT_EQ(openByShortcut(), runs) << "built once, shown again";
    EXPECT_EQ(runs->windowTitle(), qs(form::companionTitle(editionC)));

    // Form1 is as it was: the same children, the same size.
    QStringList after;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        after << child->objectName();
    EXPECT_EQ(after, children);
    EXPECT_EQ(window.size(), QSize(form::startWidth, form::startHeight));
}

TEST_F(Companion, ClosingFormEndsTheProgramWhileTheCompanionIsOpen) {
    ui::Form1& window = open(editionB);
    ASSERT_NE(openByShortcut(), nullptr);
    // The event loop of the program, ended by closing Form1 alone; after
    // five seconds it is ended with 1 instead.
    QTimer::singleShot(0, &window, [&window] { window.close(); });
    QTimer guard;  // stopped with the test, so that it ends no later loop
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(1); });
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 0) << "the open companion window kept the program running";
}

TEST_F(Companion, PartsAreNamedAndReachedByTab) {
    open(editionB);
    ui::RunsWindow* runs = openByShortcut();
    ASSERT_NE(runs, nullptr);
    // Before any run, it says which buttons to press.
    QStringList saying;
    for (const QLabel* words : runs->findChildren<QLabel*>()) {
        if (words->isVisible()) saying << words->text();
    }
    EXPECT_EQ(saying, QStringList{qs(form::noRunYetText())});
    EXPECT_FALSE(partNamed<QTableWidget>(runs, form::comparisonCaption)->isVisible());

    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    run(GearPair::Pair34, Regime::RegimeII);
    QWidget* table = partNamed<QTableWidget>(runs, form::comparisonCaption);
    QWidget* copy = partNamed<QPushButton>(runs, form::copyTableCaption);
    QWidget* chart =
        partNamed<ui::ChartView>(runs, runs->chartView()->accessibleName().toStdString());
    ASSERT_TRUE(table && copy && chart);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(chart)->role(), QAccessible::Graphic);
    EXPECT_TRUE(
        accessibleText(chart, QAccessible::Description).contains(qs(form::comparisonCaption)))
        << "the table describes the chart";
    const auto* pages = runs->pages();
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), qs(form::runsPageCaption));
    EXPECT_EQ(pages->tabText(1), qs(form::workingCaption));
    ASSERT_NE(partNamed<QTableWidget>(runs, form::workingCaption), nullptr);

    // Tab goes from the page's tab through the table, "Copy table" and the chart.
    runs->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(runs));
    QWidget* start = QApplication::focusWidget();
    ASSERT_NE(start, nullptr);
    QList<QWidget*> reached;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    const auto at = [&reached](QWidget* w) { return reached.indexOf(w); };
    EXPECT_GE(at(table), 0);
    EXPECT_LT(at(table), at(copy));
    EXPECT_LT(at(copy), at(chart));
}

// Every worked row of this locale, typed into a window just opened: the
// row of its pair and regime shows its results and is marked in words,
// every other row is the core's run of its pair and regime, unmarked.
class WorkedRuns : public Companion, public ::testing::WithParamInterface<cases::RegimeRow> {};

TEST_P(WorkedRuns, TableShowsTheRowAndTheOtherEightRuns) {
    const cases::RegimeRow& row = GetParam();
    Edition edition = editionB;
    for (const Edition& e : editions) {
        if (row.holdsFor(e)) {
            edition = e;
            break;
        }
    }
    open(edition);
    type(row.typed);
    run(row.pair, row.regime);
    takeMessages();  // the window's own tests check them
    ui::RunsWindow* runs = openByShortcut();
    ASSERT_NE(runs, nullptr);
    auto* table = partNamed<QTableWidget>(runs, form::comparisonCaption);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 9);
    QStringList headings;
    for (int c = 0; c < table->columnCount(); ++c)
        headings << table->horizontalHeaderItem(c)->text();
    ASSERT_EQ(headings.size(), static_cast<qsizetype>(form::comparisonColumnCount));
    EXPECT_EQ(headings[static_cast<qsizetype>(ComparisonColumn::GearSum)],
              qs(form::gearSumMessage));

    if (row.pair != GearPair::NoPair) {
        const int marked = rowOf(table, row.pair, row.regime);
        ASSERT_GE(marked, 0);
        for (std::size_t i = 0; i < outputCount; ++i) {
            const auto output = static_cast<Output>(i);
            EXPECT_EQ(cell(table, marked, form::columnOf(output)),
                      qs(row.results[output].value_or("")))
                << form::captionOf(form::controlOf(output));
        }
        EXPECT_EQ(cell(table, marked, ComparisonColumn::ThisRun), qs(form::thisRunText));
        if (!row.failure) {
            EXPECT_EQ(cell(table, marked, ComparisonColumn::GearSum),
                      qs(row.gearSumMessage ? form::shownText : form::notShownText));
        }
    }
    const DriveInputs inputs = row.inputs();
    for (GearPair pair : allPairs) {
        for (Regime regime : allRegimes) {
            const int at = rowOf(table, pair, regime);
            ASSERT_GE(at, 0);
            const RegimeOutcome outcome = core(inputs, pair, regime, edition);
            for (std::size_t i = 0; i < outputCount; ++i) {
                EXPECT_EQ(cell(table, at, form::columnOf(static_cast<Output>(i))),
                          qs(outcome.results.texts[i].value_or("")));
            }
            const bool thisOne = pair == row.pair && regime == row.regime;
            EXPECT_EQ(cell(table, at, ComparisonColumn::ThisRun).isEmpty(), !thisOne);
            const QString stopped = cell(table, at, ComparisonColumn::Stopped);
            if (outcome.failure) {
                EXPECT_TRUE(stopped.endsWith(qs(form::failureMessage(*outcome.failure, pair))))
                    << stopped.toStdString();
                EXPECT_TRUE(stopped.contains(qs(form::stepName(outcome.failure->step))));
            } else {
                EXPECT_EQ(stopped, QString());
            }
        }
    }
}

std::vector<cases::RegimeRow> rowsOfThisLocale() {
    std::vector<cases::RegimeRow> rows = cases::regimeRows(registeredLocale);
    for (const cases::RegimeRow& row : cases::stopRows()) {
        if (row.locale == registeredLocale) rows.push_back(row);
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Shared, WorkedRuns, ::testing::ValuesIn(rowsOfThisLocale()),
                         [](const auto& info) { return info.param.name; });

TEST_F(Companion, FollowsEveryRunAndShowsItsWorking) {
    open(editionB);
    ui::RunsWindow* runs = openByShortcut();
    ASSERT_NE(runs, nullptr);
    auto* table = partNamed<QTableWidget>(runs, form::comparisonCaption);
    auto* working = partNamed<QTableWidget>(runs, form::workingCaption);
    ASSERT_TRUE(table && working);

    // One after another in the same window, the companion window open all
    // along. A window just opened has no pair engaged.
    struct Case {
        const char* what;
        GearPair pair;
        Regime regime;
        const char* z3;  // typed before the run
    };
    const Case cases[] = {
        {"no pair engaged", GearPair::NoPair, Regime::RegimeI, "20"},
        {"a pair engaged", GearPair::Pair12, Regime::Nominal, "20"},
        {"another pair and regime", GearPair::Pair56, Regime::RegimeII, "20"},
        {"new texts: the teeth sums disagree", GearPair::Pair56, Regime::RegimeII, "25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(runWithZ3(c.z3, c.pair, c.regime));
        ASSERT_TRUE(table->isVisible());
        int marked = 0;
        for (int row = 0; row < table->rowCount(); ++row) {
            marked += cell(table, row, ComparisonColumn::ThisRun).isEmpty() ? 0 : 1;
        }
        EXPECT_EQ(marked, c.pair == GearPair::NoPair ? 0 : 1);
        if (c.pair != GearPair::NoPair) {
            const int at = rowOf(table, c.pair, c.regime);
            EXPECT_EQ(cell(table, at, ComparisonColumn::ThisRun), qs(form::thisRunText));
            EXPECT_EQ(cell(table, at, ComparisonColumn::N), text(Output::N));
            EXPECT_EQ(cell(table, at, ComparisonColumn::GearSum),
                      qs(QString(c.z3) == "25" ? form::shownText : form::notShownText));
        }

        // The working, on its page: every step of this run, in order, with
        // the labels' texts where a step writes one, the failure's message
        // where it stops.
        runs->pages()->setCurrentWidget(working->parentWidget());
        ASSERT_TRUE(working->isVisible());
        DriveInputs inputs = form::startingInputs();
        inputs[Input::z3] = c.z3;
        const RegimeOutcome outcome = core(inputs, c.pair, c.regime, editionB);
        const std::vector<form::StepRow> steps =
            form::stepRows(outcome, c.pair, c.regime, editionB, form().numericLocale());
        ASSERT_EQ(working->rowCount(), static_cast<int>(steps.size()));
        for (int row = 0; row < working->rowCount(); ++row) {
            const form::StepRow& step = steps[static_cast<std::size_t>(row)];
            const QStringList shown = rowTexts(working, row);
            EXPECT_EQ(shown[1], qs(step.name));
            EXPECT_EQ(shown[2], qs(step.formula));
            if (const auto output = form::labelWrittenBy(step.step);
                output && outcome.results[*output]) {
                EXPECT_EQ(shown[3], text(*output)) << step.name;
            }
        }
        EXPECT_NE(partNamed<QLabel>(runs, form::workingHeading(c.pair, c.regime)), nullptr);
        if (outcome.failure) {
            EXPECT_EQ(rowTexts(working, working->rowCount() - 1)[3],
                      qs(form::failureMessage(*outcome.failure, c.pair)));
        }
        runs->pages()->setCurrentIndex(0);
    }
}

TEST_F(Companion, HiddenWindowShowsTheLatestRunWhenOpenedAgain) {
    open(editionB);
    ui::RunsWindow* runs = openByShortcut();
    ASSERT_NE(runs, nullptr);
    runs->close();
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    run(GearPair::Pair34, Regime::RegimeI);
    ASSERT_EQ(openByShortcut(), runs);
    auto* table = partNamed<QTableWidget>(runs, form::comparisonCaption);
    const int at = rowOf(table, GearPair::Pair34, Regime::RegimeI);
    EXPECT_EQ(cell(table, at, ComparisonColumn::ThisRun), qs(form::thisRunText));
    EXPECT_EQ(cell(table, at, ComparisonColumn::Mn), text(Output::Mn));
}

TEST_F(Companion, CopyTableCopiesTheCellsAsShownTabSeparated) {
    open(editionB);
    type(Input::z3, "25");  // the gear-sum message, and numbers with decimals
    run(GearPair::Pair12, Regime::RegimeI);
    EXPECT_EQ(takeMessages(), QStringList{qs(form::gearSumMessage)});
    ui::RunsWindow* runs = openByShortcut();
    ASSERT_NE(runs, nullptr);
    QGuiApplication::clipboard()->clear();
    // Pressed by the keyboard, as a keyboard user does.
    auto* copy = partNamed<QPushButton>(runs, form::copyTableCaption);
    ASSERT_NE(copy, nullptr);
    copy->setFocus();
    QTest::keyClick(copy, Qt::Key_Space);

    const QString copied = QGuiApplication::clipboard()->text();
    ASSERT_TRUE(copied.endsWith('\n'));
    const QStringList lines = copied.chopped(1).split('\n');
    auto* table = partNamed<QTableWidget>(runs, form::comparisonCaption);
    ASSERT_EQ(lines.size(), table->rowCount() + 1);
    QStringList headings;
    for (int c = 0; c < table->columnCount(); ++c)
        headings << table->horizontalHeaderItem(c)->text();
    EXPECT_EQ(lines[0], headings.join('\t'));
    for (int row = 0; row < table->rowCount(); ++row) {
        EXPECT_EQ(lines[row + 1], rowTexts(table, row).join('\t')) << "row " << row;
    }
    // The numbers carry the window's decimal separator, as its labels do.
    const QString separator = qs(form().numericLocale().decimalSeparator);
    EXPECT_TRUE(lines[2].contains(text(Output::spn))) << lines[2].toStdString();
    EXPECT_TRUE(text(Output::spn).contains(separator));
}

TEST_F(Companion, ChartIsNamedWithTheRunsValuesAndDrawnSharpInBothPalettes) {
    ui::Form1& window = open(editionC);
    type(Control::n00, "1");
    type(Control::n01, "2");
    type(Control::n02, "3");
    click(Control::Command4);
    QStringList shown;  // the engaged pair's results in each regime
    for (Regime regime : allRegimes) {
        run(GearPair::Pair34, regime);
        shown << text(Output::Mm) << text(Output::spn) << text(Output::rpmn) << text(Output::Mn);
    }
    ui::RunsWindow* runs = openByShortcut();
    ASSERT_NE(runs, nullptr);
    ui::ChartView* view = runs->chartView();
    const QString name = accessibleText(view, QAccessible::Name);
    for (const QString& value : shown) EXPECT_TRUE(name.contains(value)) << value.toStdString();
    for (Regime regime : allRegimes)
        EXPECT_TRUE(name.contains(qs(form::captionOf(form::buttonOf(regime)))));
    EXPECT_TRUE(name.contains(qs(chart::taskLabel)));
    EXPECT_TRUE(name.contains(textOf(window, Control::T1))) << "the task's Mn";
    EXPECT_TRUE(name.contains(textOf(window, Control::T2))) << "the task's speed";

    // Hovering over a point shows its title; between the points, nothing.
    const chart::Drawing& laidOut = view->drawing();
    ASSERT_FALSE(laidOut.marks.empty());
    const chart::Mark& hovered = laidOut.marks.front();
    const QPoint at(static_cast<int>(hovered.centre.x), static_cast<int>(hovered.centre.y));
    QHelpEvent help(QEvent::ToolTip, at, view->mapToGlobal(at));
    QApplication::sendEvent(view, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), qs(hovered.title));
    QHelpEvent away(QEvent::ToolTip, QPoint(1, 1), view->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(view, &away);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000))
        << "the tooltip stayed for two seconds away from every point";

    // Painted at the view's width, at twice the pixels: each point's centre
    // has its colour, in the light palette and, under a dark application
    // palette, the dark one.
    const QPalette before = QApplication::palette();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        if (dark) {
            QPalette palette = before;
            palette.setColor(QPalette::Window, QColor(30, 30, 30));
            palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
            QApplication::setPalette(palette);
        }
        const chart::Palette colours = dark ? chart::darkPalette() : chart::lightPalette();
        const chart::Drawing& drawing = view->drawing();
        EXPECT_EQ(drawing.width, view->width());
        ASSERT_GE(view->height(), static_cast<int>(drawing.height));
        QImage image(view->size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        view->render(&image);
        EXPECT_EQ(image.pixelColor(2, 2), colourOf(colours[chart::Role::Background]));
        int checked = 0;
        for (const chart::Mark& mark : drawing.marks) {
            if (!mark.prominent || mark.shape == chart::Shape::Cross) continue;
            const QColor at = image.pixelColor(static_cast<int>(mark.centre.x * 2),
                                               static_cast<int>(mark.centre.y * 2));
            EXPECT_EQ(at, colourOf(colours[mark.role])) << mark.title;
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }
    QApplication::setPalette(before);
}

// The chart keeps its frame from one run to the next and paints the points
// over it: after another pair, another regime, new texts and at twice the
// pixels it shows what the drawing painted whole shows, pixel for pixel.
TEST_F(Companion, ChartAfterEachRunIsTheDrawingPaintedWhole) {
    open(editionD);
    run(GearPair::Pair12, Regime::RegimeI);
    takeMessages();  // the pair's missing picture
    ui::RunsWindow* runs = openByShortcut();
    ASSERT_NE(runs, nullptr);
    ui::ChartView* view = runs->chartView();
    struct Case {
        const char* what;
        GearPair pair;
        Regime regime;
        const char* z3;  // typed before the run
        qreal ratio;     // of the picture taken
    };
    const Case cases[] = {
        {"the first run", GearPair::Pair12, Regime::RegimeI, "20", 1},
        {"another pair", GearPair::Pair34, Regime::RegimeI, "20", 1},
        {"another regime", GearPair::Pair34, Regime::RegimeII, "20", 1},
        {"new texts", GearPair::Pair34, Regime::RegimeII, "25", 1},
        {"twice the pixels", GearPair::Pair56, Regime::Nominal, "25", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(runWithZ3(c.z3, c.pair, c.regime));
        QImage shown(view->size() * c.ratio, QImage::Format_RGB32);
        shown.setDevicePixelRatio(c.ratio);
        view->render(&shown);
        QImage whole(shown.size(), QImage::Format_RGB32);
        whole.setDevicePixelRatio(c.ratio);
        whole.fill(colourOf(view->chartPalette()[chart::Role::Background]));
        QPainter painter(&whole);
        chartpaint::paintDrawing(painter, view->drawing(), view->chartPalette());
        painter.end();
        EXPECT_TRUE(shown == whole);
    }
}

}  // namespace
}  // namespace drivecalc::test
