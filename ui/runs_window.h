// The companion window of Form1: the nine runs of the last regime run side
// by side in a table with "Copy table", the speed–moment chart drawn from
// them, and every step of that run ("Show the working"). Form1 keeps its
// controls, places and keyboard order: RunsCompanion offers the window in
// Form1's context menu and by a shortcut, builds it the first time it is
// opened and hands it every regime run after. Every number it shows is a
// run's result text from the core, read from the window model.
#pragma once

#include <QObject>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "core/drive.h"
#include "core/numeric.h"
#include "form/comparison.h"
#include "form/edition.h"

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace drivecalc::ui {

class ChartView;
class Form1;

// A regime run of Form1: the texts it read, the engaged pair, the regime
// and what the core made of them, and the task panel's texts T1 and T2 at
// the time (empty in an edition without the panel).
struct RegimeRun {
    DriveInputs inputs;
    GearPair pair = GearPair::NoPair;
    Regime regime = Regime::Nominal;
    RegimeOutcome outcome;
    std::string taskMoment, taskSpeed;
};

class RunsWindow final : public QWidget {
    Q_OBJECT

  public:
    // A top-level window of its own, titled form::companionTitle(edition),
    // saying that no run was made yet. Closing it hides it and leaves the
    // program running; it never keeps the program open after Form1 closes.
    RunsWindow(const Edition& edition, NumericLocale locale);
    ~RunsWindow() override;

    // Shows the nine runs of `run`'s texts with its run marked, their chart
    // and its working: at once on the page in view while the window is
    // shown, otherwise as the window or the page comes into view.
    void setRun(const RegimeRun& run);

    // The parts, each with its accessible name.
    [[nodiscard]] QTableWidget* runsTable() const { return table_; }
    [[nodiscard]] QPushButton* copyButton() const { return copy_; }
    [[nodiscard]] ChartView* chartView() const { return chart_; }
    [[nodiscard]] QTableWidget* workingTable() const { return working_; }
    [[nodiscard]] QTabWidget* pages() const { return pages_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildRunsPage();
    void buildWorkingPage();
    // The caption, the table, its copy button and the chart: hidden until
    // there is a run to show.
    void setRunPartsShown(bool shown);
    void refreshShownPage();
    void refreshRuns();
    void refreshWorking();
    void copyTable();

    Edition edition_;
    NumericLocale locale_;
    std::optional<RegimeRun> run_;
    bool runsStale_ = false;  // the page of the table and the chart
    bool workingStale_ = false;
    form::Comparison comparison_;

    QTabWidget* pages_ = nullptr;
    QLabel* noRun_ = nullptr;
    QLabel* caption_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* copy_ = nullptr;
    ChartView* chart_ = nullptr;
    QLabel* workingHeading_ = nullptr;
    QTableWidget* working_ = nullptr;
};

// Form1's side of the companion window.
class RunsCompanion final : public QObject {
    Q_OBJECT

  public:
    // Adds to `form` the context-menu item form::openCompanionCaption with
    // the shortcut form::companionShortcut, and says so (form::companionHint)
    // in its accessible description and in the tooltips of its regime
    // buttons and result labels. Adds no control and changes no place,
    // size or keyboard order. Builds no window yet.
    RunsCompanion(Form1& form, const Edition& edition, NumericLocale locale);
    ~RunsCompanion() override;

    // After each regime run of Form1: kept, and handed to the window if it
    // was built.
    void regimeRun(const DriveInputs& inputs, GearPair pair, Regime regime, RegimeOutcome outcome);

    // Shows the window, raised and active, building it the first time.
    void open();

    // The window once built; null before.
    [[nodiscard]] RunsWindow* window() const { return window_.get(); }
    [[nodiscard]] QAction* openAction() const { return open_; }

  private:
    Form1& form_;
    Edition edition_;
    NumericLocale locale_;
    QAction* open_ = nullptr;
    std::optional<RegimeRun> last_;
    std::unique_ptr<RunsWindow> window_;
};

}  // namespace drivecalc::ui
