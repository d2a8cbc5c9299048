// The Click of a regime button through the real widgets of drivecalc-d's
// window: a mouse press and release on Command1, Command2 or Command3 with a
// gear pair chosen, dispatched by the application to the button, whose handler
// reads the drive fields, runs the regime and writes the six result labels.
// The window is first widened to show the whole layout, as a user does to
// reach Command3 (it opens 809 px wide; Command3 starts at x 824), so that
// every button is drawn when it is pressed. Before each timed Click the result labels are emptied
// (untimed), so that every Click writes six new texts as the first Click after opening does. The
// "repainted" variant also times the pass of the event loop that repaints the changed labels and
// hands the pixels to the window system.
//
// BM_ClickToRunsDrawn times the same Click with the companion window open (by
// its shortcut, as a user opens it), from the press to the companion's table
// of the nine runs and its chart repainted with the new run: the nine runs
// (taken again from those shown, the texts being the same), the chart model
// and its layout, the cells and the painting. Before each timed Click the
// table's cells are emptied (untimed), so that the Click writes every cell
// anew.
//
// Run it on a real display (Xvfb) or the offscreen platform; messages go to a
// recording sink, and a benchmark whose Click shows a message is reported as
// an error.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "form/controls.h"
#include "form/edition.h"
#include "ui/chart_view.h"
#include "ui/form1.h"
#include "ui/message_sink.h"
#include "ui/runs_window.h"

namespace {

class RecordingSink final : public drivecalc::ui::MessageSink {
  public:
    void showMessage(const QString& message) override { shown.push_back(message); }
    std::vector<QString> shown;
};

// Counts the paint events of the widgets it watches.
class PaintCounter final : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
    int paints = 0;
};

// Wide enough for every control, the task-data panel included.
constexpr int layoutWidth = 1290;

using drivecalc::form::Control;

std::string_view caption(Control c) {
    return drivecalc::form::captionOf(c);
}

// After the timed Clicks of allRegimes[regime] with allPairs[pair] chosen: an error
// when they showed a message, else the benchmark's label, the two captions
// and then `variant`.
void endClicks(benchmark::State& state, const RecordingSink& sink, std::size_t regime,
               std::size_t pair, std::string_view variant) {
    if (!sink.shown.empty()) {
        state.SkipWithError(("the Click showed: " + sink.shown.front().toStdString()).c_str());
        return;
    }
    state.SetLabel(std::string(caption(drivecalc::form::buttonOf(drivecalc::allRegimes[regime]))) +
                   ", " +
                   std::string(caption(drivecalc::form::optionOf(drivecalc::allPairs[pair]))) +
                   std::string(variant));
}

void BM_RegimeClick(benchmark::State& state) {
    const auto regime = static_cast<std::size_t>(state.range(0));
    const auto pair = static_cast<std::size_t>(state.range(1));
    const bool repaint = state.range(2) != 0;

    RecordingSink sink;
    drivecalc::ui::Form1 window(drivecalc::editionD, &sink);
    window.resize(layoutWidth, drivecalc::form::startHeight);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    QWidget* option = window.widget(drivecalc::form::optionOf(drivecalc::allPairs[pair]));
    QWidget* button = window.widget(drivecalc::form::buttonOf(drivecalc::allRegimes[regime]));
    std::vector<QLabel*> results;
    PaintCounter counter;
    for (std::size_t i = 0; i < drivecalc::outputCount; ++i) {
        const Control c = drivecalc::form::controlOf(static_cast<drivecalc::Output>(i));
        results.push_back(static_cast<QLabel*>(window.widget(c)));
        results.back()->installEventFilter(&counter);
    }
    QTest::mouseClick(option, Qt::LeftButton);
    QTest::qWait(50);    // the repaints of the resize and the new picture
    sink.shown.clear();  // a missing pair picture says so once; the Clicks must say nothing

    for (auto _ : state) {
        for (QLabel* label : results) {
            label->clear();
        }
        QCoreApplication::processEvents();
        const int paintsBefore = counter.paints;

        const auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(button, Qt::LeftButton);
        if (repaint) {
            QCoreApplication::processEvents();
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());

        if (results.back()->text().isEmpty()) {
            state.SkipWithError("the Click wrote no result");
            return;
        }
        if (repaint && counter.paints == paintsBefore) {
            state.SkipWithError("the result labels were not repainted");
            return;
        }
    }
    endClicks(state, sink, regime, pair, repaint ? ", repainted" : "");
}
BENCHMARK(BM_RegimeClick)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}, {0, 1}})
    ->ArgNames({"regime", "pair", "repaint"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_ClickToRunsDrawn(benchmark::State& state) {
    const auto regime = static_cast<std::size_t>(state.range(0));
    const auto pair = static_cast<std::size_t>(state.range(1));

    RecordingSink sink;
    drivecalc::ui::Form1 window(drivecalc::editionD, &sink);
    window.resize(layoutWidth, drivecalc::form::startHeight);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        state.SkipWithError("the window did not become active");
        return;
    }
    QWidget* button = window.widget(drivecalc::form::buttonOf(drivecalc::allRegimes[regime]));
    QTest::mouseClick(window.widget(drivecalc::form::optionOf(drivecalc::allPairs[pair])),
                      Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
    drivecalc::ui::RunsWindow* runs = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<drivecalc::ui::RunsWindow*>(top)) runs = found;
    }
    if (runs == nullptr || !QTest::qWaitForWindowExposed(runs)) {
        state.SkipWithError("the companion window did not open");
        return;
    }
    PaintCounter tablePaints;
    PaintCounter chartPaints;
    runs->runsTable()->viewport()->installEventFilter(&tablePaints);
    runs->chartView()->installEventFilter(&chartPaints);
    QTest::qWait(50);    // the first paints of the window
    sink.shown.clear();  // a missing pair picture says so once; the Clicks must say nothing

    QTableWidget* table = runs->runsTable();
    for (auto _ : state) {
        // Emptied (untimed), so that every Click writes new texts into the
        // table, as a Click with other texts does.
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                table->item(row, column)->setText(QString());
            }
        }
        QCoreApplication::processEvents();
        const int tableBefore = tablePaints.paints;
        const int chartBefore = chartPaints.paints;
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(button, Qt::LeftButton);
        // The repaints come in the next passes of the event loop.
        for (int pass = 0;
             pass < 20 && (tablePaints.paints == tableBefore || chartPaints.paints == chartBefore);
             ++pass) {
            QCoreApplication::processEvents();
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (tablePaints.paints == tableBefore || chartPaints.paints == chartBefore) {
            state.SkipWithError("the table and the chart were not repainted");
            return;
        }
    }
    endClicks(state, sink, regime, pair, ", companion window drawn");
}
BENCHMARK(BM_ClickToRunsDrawn)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->ArgNames({"regime", "pair"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    QApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
