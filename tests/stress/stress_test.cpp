// The stress run of the window. In each edition, for a fixed time or number of
// actions, it types random texts into random fields (replacing or appending),
// pastes texts of 100,000 characters (the most a field holds) over a field or
// at its end, deletes with Backspace, and clicks the regime buttons, the Data
// button and the gear-pair options with the mouse.
// Most actions go to a window whose messages are recorded; every fifth block
// of actions goes to a second window of the same edition that shows the real
// message box, which a timer answers by clicking OK.
//
// After every action the window is checked against the core, computed on the
// texts read from the window just before the action: the result labels and
// panel outputs hold exactly what the core gives (or their previous text), and
// each such text is one generalText writes; the fields hold what was typed,
// cut at 100,000 characters; the messages shown are exactly the core's and
// the model's, in order, each one of the program's own texts. A watchdog ends
// the process when one action hangs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include <unistd.h>

#include "checks/range_checks.h"
#include "core/drive.h"
#include "core/numeric.h"
#include "form/controls.h"
#include "form/edition.h"
#include "form/handlers.h"
#include "form/messages.h"
#include "oracle.h"
#include "rng.h"
#include "run_options.h"
#include "support/window_test.h"
#include "support/working_folder.h"
#include "taskdata/taskdata.h"
#include "texts.h"
#include "ui/form1.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this predefined macro, Clang through __has_feature. The
// Clang test sits in a nested #if because a compiler that lacks __has_feature could not parse the
// call within one combined condition. The macro set here later selects how the name of the running
// action is printed when the process dies.
#define DRIVECALC_STRESS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DRIVECALC_STRESS_ASAN 1
#endif
#endif
#ifdef DRIVECALC_STRESS_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace drivecalc::stress {
namespace {

using Clock = std::chrono::steady_clock;
using form::Control;
using qt::qs;
using test::entryOf;

// std::to_chars ignores the locale, so reports and the printed seed carry no grouping characters
// whatever locale the run uses. The longest value, the smallest 64-bit number, takes 20 characters
// with its sign, so the 24 always suffice and the error code is not looked at.
std::string num(std::int64_t value) {
    std::array<char, 24> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return std::string(buffer.data(), end);
}

// A text for a report, in quotes: a long one shortened to its ends and its
// length, the no-break space made visible.
std::string quoted(const QString& text, qsizetype longest = 80) {
    QString shown = text;
    // With the default limit a text of 100,000 characters becomes its first 40 characters,
    // "...[100000 characters]..." and its last 16. The right side is built in full before the
    // assignment, so the length and the tail still come from the whole text.
    if (shown.size() > longest) {
        shown = shown.left(longest / 2) + qs("...[") + qs(num(shown.size())) +
                qs(" characters]...") + shown.right(16);
    }
    // Done after the shortening, so that the length reported counts the real characters and the
    // longer visible marks do not use up the limit.
    shown.replace(QChar(0x00a0), qs("<U+00A0>"));
    return '"' + shown.toStdString() + '"';
}

std::string quotedUtf8(const std::string& text) {
    return quoted(QString::fromStdString(text));
}

// ---------------------------------------------------------------------------
// What the process was doing, for the report of a crash or a sanitizer error.

std::array<char, 600> currentAction{};

// Copies into a fixed global buffer, so that the code that runs at a crash has neither to allocate
// nor to touch a std::string. At most 599 bytes are kept, which leaves room for the terminator. An
// empty text clears the note.
void noteCurrentAction(const std::string& what) {
    const std::size_t n = std::min(what.size(), currentAction.size() - 1);
    std::memcpy(currentAction.data(), what.data(), n);
    currentAction[n] = '\0';
}

// Safe in a signal handler: writes with write(2) only.
void printCurrentAction() {
    // The buffer is empty until the first action is noted and again once the loop of run() has
    // ended, so a crash outside that span prints nothing.
    if (currentAction[0] != '\0') {
        const auto say = [](const char* text) {
            [[maybe_unused]] const auto written = ::write(2, text, std::strlen(text));
        };
        say("stress: the process ended during ");
        say(currentAction.data());
        say("\n");
    }
}

// ---------------------------------------------------------------------------
// The watchdog: a thread that ends the process when one action runs longer
// than the limit, naming the action.

class Watchdog {
  public:
    explicit Watchdog(std::chrono::milliseconds limit) : limit_(limit) {
        // Started in the constructor's body, when all the members that watch() uses are already
        // initialised.
        thread_ = std::thread([this] { watch(); });
    }
    ~Watchdog() {
        {
            // Setting stop_ under the mutex keeps the change from falling between the thread's
            // test of stop_ and its wait, where the notification would be lost. The join must
            // follow, since destroying a std::thread that is still joinable terminates the
            // process.
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    // The thread works through `this`, so the object must stay at its address for as long as the
    // thread runs.
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Starts the clock afresh for one action, so the limit applies to each action and not to the
    // run. No notification is needed, because the thread looks at busy_ and start_ by itself about
    // every 50 ms.
    void begin(const std::string& what) {
        const std::lock_guard lock(mutex_);
        what_ = what;
        start_ = Clock::now();
        busy_ = true;
    }
    void end() {
        const std::lock_guard lock(mutex_);
        busy_ = false;
    }

  private:
    void watch() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            // The wait releases the mutex, which is what lets begin() and end() in. A wake-up
            // without cause does no harm, since both conditions are tested again. The polling sets
            // the precision: with a limit of 10,000 ms a hang is noticed at roughly 10,050 ms at
            // the latest.
            wake_.wait_for(lock, std::chrono::milliseconds(50));
            if (busy_ && Clock::now() - start_ > limit_) {
                const std::string report = "stress: the window hangs: one action took more than " +
                                           num(limit_.count()) + " ms: " + what_ + "\n";
                std::fputs(report.c_str(), stderr);
                std::fflush(stderr);
                // Ends the process from this thread, because the hanging one cannot be made to
                // return. In a build without AddressSanitizer the SIGABRT also reaches the handler
                // installed at the end of the file, which prints the noted action once more.
                std::abort();
            }
        }
    }

    // limit_ does not change after construction and is read without regard to the lock. what_,
    // start_, busy_ and stop_ are shared by the two threads and may be touched only while mutex_
    // is held.
    std::chrono::milliseconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string what_;
    Clock::time_point start_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

// ---------------------------------------------------------------------------
// The window under test.

// The buttons by index: the three regimes, then Data.
Control buttonControl(std::size_t index) {
    // An index past the regimes means Command4, so with three regimes index 3 is the Data button.
    // choose() sets target 3 for Kind::Data to match this.
    return index < allRegimes.size() ? form::buttonOf(allRegimes[index]) : Control::Command4;
}

std::string named(Control c) {
    return std::string(test::nameOf(c));
}

using Results = std::array<QString, outputCount>;

Results resultsOf(const QStringList& texts) {
    Results results;
    for (std::size_t i = 0; i < results.size(); ++i) {
        // value() gives an empty text for an index out of range, so a snapshot with too few texts
        // shows up as a difference in check() instead of reading past the list.
        results[i] = texts.value(static_cast<qsizetype>(i));
    }
    return results;
}

// The form is given a bare pointer to the recorder, so recorder is declared first: members are
// destroyed in reverse order, and the form goes before the sink it refers to. fieldControls and
// fields run in parallel, the same index meaning the same field. The widget pointers are looked up
// in the form, not owned, and must not be used once the form is reset.
struct Window {
    std::unique_ptr<test::RecordingSink> recorder;  // null when the real message box shows them
    std::unique_ptr<ui::Form1> form;
    std::vector<Control> fieldControls;  // the drive inputs, then the panel fields
    std::vector<QLineEdit*> fields;
    std::array<QLabel*, outputCount> results{};
    std::array<QAbstractButton*, 3> options{};
    std::array<QAbstractButton*, 4> buttons{};  // Command4 null without the panel
    QLabel* picture = nullptr;

    [[nodiscard]] bool realBox() const { return recorder == nullptr; }
    // Reads the live text of the widget, not a State, so the answer depends on when it is called.
    // A control that is not among the fields of this edition gives an empty text.
    [[nodiscard]] QString text(Control c) const {
        for (std::size_t i = 0; i < fieldControls.size(); ++i) {
            if (fieldControls[i] == c) return fields[i]->text();
        }
        return {};
    }
};

// A copy by value of everything check() compares. read() fills one before and one after each
// action, and expect() makes a third by changing the first.
struct State {
    std::vector<QString> fields;  // in the order of Window::fields
    Results results;
    std::array<bool, 3> options{};
    QRect picture;
};

// The values index kindNames and Tally::kinds, so the order here and in kindNames must stay the
// same, and a new kind needs a name there as well.
enum class Kind : std::uint8_t {
    Replace,    // select all, type a text (an empty one: Delete)
    Append,     // End, type a text
    Backspace,  // End, Backspace a few times
    PasteLong,  // select all or End, paste a text of longTextLength characters
    Regime,     // click Command1, Command2 or Command3
    Data,       // click Command4
    Option,     // click Option1, Option2 or Option3
    Restore,    // type the starting texts into all drive inputs, one by one
};
constexpr std::array<std::string_view, 8> kindNames{"replace", "append", "backspace", "paste",
                                                    "regime",  "data",   "option",    "restore"};

// What target refers to depends on kind: an index into Window::fields for the four kinds that edit
// one field, 0 to 2 for a regime or an option, 3 for Data. Restore does not use it.
struct Action {
    Kind kind = Kind::Replace;
    std::size_t target = 0;  // field, button or option index
    QString text;            // what is typed or pasted
    int count = 0;           // Backspace presses; for PasteLong 1 means append
};

struct ExpectedMessage {
    QString text;
    Results results;  // the labels while the message is shown
};

// What expect() predicts before the action runs. Range messages are missing from it, because they
// depend on the texts between two keystrokes; fieldChanged() gathers them in changes_ while the
// action runs, and check() joins the three lists.
struct Expectation {
    State state;
    std::vector<ExpectedMessage> messages;
    // Text put in that did not fit: told after the range messages of the
    // changes that did go in, since a field once full stays full.
    std::vector<ExpectedMessage> cuts;
    bool strictN = false;  // N may hold the Nm text as typed (earliest edition, Nominal)
};

// One message as it appeared, with the labels at that moment. boxProblem stays empty for the
// recorded window, where there is no box to look at.
struct Shown {
    QString text;
    Results results;
    std::string boxProblem;  // what is wrong with the message box itself
};

// run() makes these values from the numbers 0 to 2, both for the starting files and for random
// changes, so they must stay contiguous from zero and the order matters: for the first pair (0 +
// 2) % 3 is 2, which is Valid.
enum class PictureFile : std::uint8_t { Missing, Broken, Valid };

// A field's text after text was put in, and the cuts told, each as the
// characters kept of those offered.
struct PutIn {
    QString text;
    std::vector<std::pair<std::size_t, std::size_t>> cuts;
};

// `added` put at the end of `text` as a field takes it: what fits in
// form::maxFieldLength characters goes in. A paste (`whole`) is cut once;
// typing key by key, each key that no longer fits is told on its own.
PutIn putAtEnd(const QString& text, const QString& added, bool whole) {
    // Held at zero or more because QString::left() returns the whole text for a negative count,
    // which would turn an overfull field into one that accepts everything.
    const qsizetype room = std::max<qsizetype>(form::maxFieldLength - text.size(), 0);
    PutIn put{text + added.left(room), {}};
    if (added.size() <= room) return put;
    if (whole) {
        put.cuts.emplace_back(room, added.size());
    } else {
        // One entry for each key refused. With 99,998 characters in a field of 100,000 and "abcde"
        // added, two go in: typing then gives three cuts of 0 kept out of 1, a paste a single cut
        // of 2 kept out of 5.
        put.cuts.assign(static_cast<std::size_t>(added.size() - room), {0, 1});
    }
    return put;
}

// Most counts of outcomes, such as gear sums, refused data and cuts, are raised in expect() and
// expectPutIn(), so they tell what the core and the model predicted. messages and boxMessages are
// raised in check() from what was really shown.
struct Tally {
    std::int64_t actions = 0, boxActions = 0, messages = 0, boxMessages = 0;
    std::array<std::int64_t, kindNames.size()> kinds{};
    std::int64_t regimeRuns = 0, completeRuns = 0, gearSums = 0;
    std::map<int, std::int64_t> failedSteps;
    std::int64_t dataFilled = 0, dataRefused = 0, pictureShown = 0, pictureMessages = 0;
    std::int64_t cutMessages = 0;
    Clock::duration slowest{};
    std::string slowestAction;
};

// Failures, counted by kind; the first few of each kind are reported in full.
class Findings {
  public:
    // The kind is the key of the count, so it must be a constant wording, and anything that varies
    // belongs in detail or context. ADD_FAILURE does not leave the function, so the run goes on
    // after a finding. Five failures of one kind give three full reports here and a line "5 times
    // in all" from summarise().
    void report(const std::string& kind, const std::string& context, const std::string& detail) {
        const std::int64_t n = ++counts_[kind];
        if (n <= 3) {
            ADD_FAILURE() << kind << ": " << detail << "\n  at " << context;
        }
    }
    void summarise() const {
        for (const auto& [kind, n] : counts_) {
            if (n > 3) {
                ADD_FAILURE() << kind << ": " << num(n) << " times in all";
            }
        }
    }

  private:
    std::map<std::string, std::int64_t> counts_;
};

// One run of one edition. For each action run() reads the window, chooses an action, lets expect()
// predict the outcome, performs it and compares in check(). shown_ and changes_ fill up while the
// action is performed, through the message box timer or the recorder and through the textChanged
// connections, so the steps cannot be reordered.
class StressRun {
  public:
    // The edition and the options are held by reference and must outlive the run. Each stream
    // number gives its own sequence from one seed: the multiplier is odd, so different streams
    // give different products modulo 2^64. The added 1 keeps stream 0 from using the bare seed.
    StressRun(const Edition& edition, const RunOptions& options, std::uint64_t stream)
        : edition_(edition),
          options_(options),
          rng_(options.seed ^ (0x9e3779b97f4a7c15ULL * (stream + 1))) {}

    void run();

  private:
    void open(Window& window, bool realBox);
    [[nodiscard]] State read(const Window& window) const;
    [[nodiscard]] Results results(const Window& window) const;
    [[nodiscard]] DriveInputs inputs(const Window& window) const;
    [[nodiscard]] static GearPair pair(const std::array<bool, 3>& options);
    [[nodiscard]] std::string fieldsReport(const State& state) const;

    Action choose(const Window& window);
    [[nodiscard]] std::string describe(const Window& window, const Action& action) const;
    Expectation expect(const Window& window, const State& before, const Action& action);
    void perform(Window& window, const Action& action);
    void check(const Window& window, const Action& action, const State& before,
               const Expectation& expected, const std::string& context);

    void fieldChanged(const Window& window, Control field);
    void answerBox();
    void writePictureFile(std::size_t index, PictureFile kind);
    void expectPutIn(const Window& window, Expectation& expected, std::size_t field,
                     const PutIn& put);
    void printTally(std::int64_t milliseconds) const;

    const Edition& edition_;
    const RunOptions& options_;
    Rng rng_;
    NumericLocale locale_;
    Window recorded_, boxed_;
    // The window that the current action goes to, null until the first action. The recorder's
    // snapshot, fieldChanged() and answerBox() all go by it, so run() sets it before it performs
    // anything.
    const Window* active_ = nullptr;
    QTimer answerer_;
    std::vector<Shown> shown_;
    std::vector<ExpectedMessage> changes_;  // range messages due to the field changes
    // The labels as they were before the action. No label is expected to change through typing, so
    // these are the labels due beside every range message.
    Results beforeResults_;
    // What writePictureFile() last put on disk, by index into allPairs. expect() judges from this
    // record and does not read the files, so they must be changed through that method alone.
    // fileSizes_ has meaning only for a Valid file.
    std::array<PictureFile, 3> files_{};
    std::array<QSize, 3> fileSizes_{};
    std::array<form::PictureFault, 3> faults_{};  // of the files that are not Valid
    Findings findings_;
    Tally tally_;
};

// A failed ASSERT returns from this method alone, leaving the window partly filled; run() tests
// for a fatal failure after both calls and stops there.
void StressRun::open(Window& window, bool realBox) {
    if (!realBox) {
        window.recorder = std::make_unique<test::RecordingSink>();
        // Goes through active_ when it is called, not through the window given here, so it needs
        // active_ to be set by then.
        window.recorder->snapshot = [this] { return test::resultTexts(*active_->form); };
    }
    window.form = std::make_unique<ui::Form1>(edition_, window.recorder.get());
    ui::Form1& form = *window.form;
    // This order fixes the field indices used everywhere else: the drive inputs from 0, the panel
    // outputs from inputCount, then the three digits. expect() and check() reach panel output i as
    // inputCount + i.
    for (std::size_t i = 0; i < inputCount; ++i) {
        window.fieldControls.push_back(form::controlOf(static_cast<Input>(i)));
    }
    if (edition_.taskDataPanel) {
        for (std::size_t i = 0; i < taskOutputCount; ++i) {
            window.fieldControls.push_back(form::controlOf(static_cast<TaskOutput>(i)));
        }
        for (TaskInput digit : {TaskInput::n2, TaskInput::n1, TaskInput::n0}) {
            window.fieldControls.push_back(form::controlOf(digit));
        }
    }
    for (const Control c : window.fieldControls) {
        auto* field = test::widgetOf<QLineEdit>(form, c);
        ASSERT_NE(field, nullptr);
        // The connection below keeps a reference to the window, which holds because both windows
        // are members of this object. The form is the context object, so the connection ends with
        // it.
        window.fields.push_back(field);
        // Connected after the window's own handlers, so this runs after them.
        QObject::connect(field, &QLineEdit::textChanged, &form,
                         [this, &window, c] { fieldChanged(window, c); });
    }
    for (std::size_t i = 0; i < outputCount; ++i) {
        window.results[i] = test::widgetOf<QLabel>(form, form::controlOf(static_cast<Output>(i)));
        ASSERT_NE(window.results[i], nullptr);
    }
    for (std::size_t i = 0; i < allPairs.size(); ++i) {
        window.options[i] = test::widgetOf<QAbstractButton>(form, form::optionOf(allPairs[i]));
        ASSERT_NE(window.options[i], nullptr);
    }
    for (std::size_t i = 0; i < window.buttons.size(); ++i) {
        // The cast gives null when the edition has no such button. That is allowed for Command4
        // alone, and the assertion below demands that it exists exactly when the edition has the
        // panel.
        window.buttons[i] = qobject_cast<QAbstractButton*>(form.widget(buttonControl(i)));
    }
    ASSERT_EQ(window.buttons[3] != nullptr, edition_.taskDataPanel);
    window.picture = test::widgetOf<QLabel>(form, Control::Picture1);
    ASSERT_NE(window.picture, nullptr);

    // Widened, as a user does to reach Regime II and the panel.
    form.resize(1300, 660);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The core is computed with the number format the window itself uses, so a difference found in
    // check() does not come from two formats. Both calls of open() set it, for the same edition.
    locale_ = form.numericLocale();
}

Results StressRun::results(const Window& window) const {
    Results texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = window.results[i]->text();
    }
    return texts;
}

State StressRun::read(const Window& window) const {
    State state;
    for (const QLineEdit* field : window.fields) {
        state.fields.push_back(field->text());
    }
    state.results = results(window);
    for (std::size_t i = 0; i < window.options.size(); ++i) {
        state.options[i] = window.options[i]->isChecked();
    }
    state.picture = window.picture->geometry();
    return state;
}

// Uses the texts of this very moment. expect() therefore has to call it before the action, while
// fieldChanged() calls it in the middle of one to catch each intermediate text.
DriveInputs StressRun::inputs(const Window& window) const {
    return form::readDriveInputs([&window](Control c) { return window.text(c).toStdString(); });
}

GearPair StressRun::pair(const std::array<bool, 3>& options) {
    // The first selected option decides, and with none selected the result is NoPair, so {false,
    // true, false} gives Pair34.
    if (options[0]) return GearPair::Pair12;
    if (options[1]) return GearPair::Pair34;
    if (options[2]) return GearPair::Pair56;
    return GearPair::NoPair;
}

std::string StressRun::fieldsReport(const State& state) const {
    std::string report;
    for (std::size_t i = 0; i < inputCount; ++i) {
        report += (i == 0 ? "" : ", ") + named(form::controlOf(static_cast<Input>(i))) + '=' +
                  quoted(state.fields[i]);
    }
    const GearPair engaged = pair(state.options);
    report += engaged == GearPair::NoPair
                  ? std::string("; no gear pair")
                  : "; pair " + std::string(form::captionOf(form::optionOf(engaged)));
    return report;
}

// The range messages due to one change of a field's text, computed on the
// texts of the window at that moment.
void StressRun::fieldChanged(const Window& window, Control field) {
    const std::optional<Input> input = form::inputOf(field);
    // active_ is still null while the windows are opened, so texts set then add no messages. Panel
    // fields, which are no drive inputs, and inputs that fire no range check are left out too.
    if (&window != active_ || !input || !isFiringField(*input)) {
        return;
    }
    // Typing raises one change per key. Typing "12" over a whole field is therefore judged twice,
    // first with "1" and then with "12", and each time the messages are added in the order in
    // which the window should show them.
    for (const std::string& message : rangeMessages(*input, inputs(window))) {
        changes_.push_back({qs(message), beforeResults_});
    }
}

// Runs from the timer while the real message box may be open: notes the box
// and what the window shows meanwhile, and clicks OK.
void StressRun::answerBox() {
    // The timer fires far more often than a box appears, so finding no visible modal window is the
    // normal case.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) {
        return;
    }
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
        // Recorded as a message that no expectation contains, so that check() reports it, and then
        // closed, since the action could not finish while it stays open.
        shown_.push_back({qs("(a modal window that is no message box)"), results(*active_),
                          "a modal window that is no message box"});
        modal->close();
        return;
    }
    std::string problem;
    // The tests below add to one text and do not stop at the first difference, so a single finding
    // names everything that is unlike the expected box.
    if (box->windowTitle() != qs(edition_.title)) {
        problem += "title " + quoted(box->windowTitle()) + "; ";
    }
    if (box->icon() != QMessageBox::NoIcon) {
        problem += "an icon; ";
    }
    if (box->buttons().size() != 1 || box->button(QMessageBox::Ok) == nullptr) {
        problem += num(box->buttons().size()) + " buttons, not OK alone; ";
    }
    if (box->windowModality() != Qt::ApplicationModal) {
        problem += "not application-modal; ";
    }
    if (box->textFormat() != Qt::PlainText) {
        problem += "not plain text; ";
    }
    // Must come before the click: clicking closes the box and lets the window's handler go on,
    // which may change the labels that belong to this message.
    shown_.push_back({box->text(), results(*active_), problem});
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    // Without an OK button the first button is taken, so that a box of the wrong kind is still
    // answered and the run can go on to report it.
    QTest::mouseClick(ok != nullptr ? ok : box->buttons().value(0), Qt::LeftButton);
}

void StressRun::writePictureFile(std::size_t index, PictureFile kind) {
    const QString file = qs(form::pairPictureFile(allPairs[index]));
    // Removed first, so that Missing needs nothing more and the other kinds start from no file.
    QFile::remove(file);
    files_[index] = kind;
    faults_[index] = {};  // NotFound
    if (kind == PictureFile::Valid) {
        const QSize size(rng_.between(8, 700), rng_.between(8, 500));
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor::fromRgb(static_cast<QRgb>(rng_.below(0x1000000))));
        // The size is recorded only after the file is written, because expect() derives the
        // picture's geometry from it.
        ASSERT_TRUE(image.save(file, "JPEG", 90)) << file.toStdString();
        fileSizes_[index] = size;
    } else if (kind == PictureFile::Broken) {
        QFile broken(file);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        // The start of a JPEG file, cut short inside its first segment, or no
        // picture at all.
        const bool cut = rng_.chance(50);
        // The length is given because the bytes contain a zero, at which a QByteArray made from
        // the bare pointer would end.
        broken.write(cut ? QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF", 10)
                         : QByteArray("not a picture"));
        faults_[index].problem =
            cut ? form::PictureProblem::Incomplete : form::PictureProblem::NotAJpeg;
    }
}

void StressRun::expectPutIn(const Window& window, Expectation& expected, std::size_t field,
                            const PutIn& put) {
    // Sets the text the field should end with and adds one message for every cut, so three refused
    // keys stand for three messages. Their labels are those of the state before the action, which
    // putting text in does not alter.
    expected.state.fields[field] = put.text;
    tally_.cutMessages += static_cast<std::int64_t>(put.cuts.size());
    for (const auto& [kept, offered] : put.cuts) {
        expected.cuts.push_back(
            {qs(form::fieldCutMessage(window.fieldControls[field], kept, offered)),
             expected.state.results});
    }
}

// Every decision is drawn from rng_ in a fixed order, which is what makes a seed repeatable. One
// more, one fewer or one moved draw changes all the later actions of that seed.
Action StressRun::choose(const Window& window) {
    Action action;
    // The ranges of the roll are the weights in percent: 30 Replace, 14 Append, 10 Backspace, 2
    // PasteLong, 3 Restore, 21 Regime, 8 Data and 12 Option. A roll of 45, for example, is
    // Backspace.
    const auto roll = static_cast<unsigned>(rng_.below(100));
    const auto fieldText = [&](std::size_t target) {
        if (target < inputCount) {
            return driveText(rng_, locale_, entryOf(window.fieldControls[target]).text);
        }
        // Used for all the panel fields, its outputs as well as its digits, since the user can
        // type into both.
        return panelText(rng_, locale_);
    };
    if (roll < 56) {
        action.target = rng_.index(window.fields.size());
        if (roll < 30) {
            action.kind = Kind::Replace;
            action.text = fieldText(action.target);
        } else if (roll < 44) {
            action.kind = Kind::Append;
            action.text = rng_.chance(50) ? randomCharacters(rng_, rng_.between(1, 6))
                                          : fieldText(action.target);
        } else if (roll < 54) {
            action.kind = Kind::Backspace;
            // Mostly a few presses, but one time in ten up to 30, which can be more than the field
            // holds and so also tries Backspace in an empty field.
            action.count = rng_.chance(90) ? rng_.between(1, 4) : rng_.between(5, 30);
        } else {
            action.kind = Kind::PasteLong;
            action.text = longText(rng_, locale_);
            action.count = rng_.chance(50) ? 1 : 0;
        }
    } else if (roll < 59) {
        // Now and then back to the starting texts, so that regime runs get
        // past the early steps again.
        action.kind = Kind::Restore;
    } else if (roll < 80 || (roll < 88 && !edition_.taskDataPanel)) {
        // In an edition without the panel the share of Data, rolls 80 to 87, falls to the regimes
        // as well, so the null Command4 pointer is never clicked.
        action.kind = Kind::Regime;
        action.target = rng_.index(3);
    } else if (roll < 88) {
        action.kind = Kind::Data;
        action.target = 3;
    } else {
        action.kind = Kind::Option;
        action.target = rng_.index(3);
    }
    return action;
}

// The text goes into the watchdog's report, the note printed at a crash and every finding, so it
// must be enough to repeat the action by hand. The field name is worked out first for all kinds
// and is simply unused where target means a button or an option.
std::string StressRun::describe(const Window& window, const Action& action) const {
    const std::string field = action.target < window.fieldControls.size()
                                  ? named(window.fieldControls[action.target])
                                  : "";
    switch (action.kind) {
        case Kind::Replace:
            return action.text.isEmpty() ? "select all in " + field + " and press Delete"
                                         : "type " + quoted(action.text) + " over all of " + field;
        case Kind::Append:
            return "type " + quoted(action.text) + " at the end of " + field;
        case Kind::Backspace:
            return "press Backspace " + num(action.count) + " times at the end of " + field;
        case Kind::PasteLong:
            return "paste " + quoted(action.text) +
                   (action.count == 1 ? " at the end of " : " over all of ") + field;
        case Kind::Regime:
        case Kind::Data:
            return "click " + named(buttonControl(action.target));
        case Kind::Option:
            return "click " + named(form::optionOf(allPairs[action.target]));
        case Kind::Restore:
            return "type the starting text into each of the drive inputs";
    }
    return {};
}

// Must run before perform(), since it reads the texts of the live window and the record of the
// picture files. It starts from a copy of the state before, so whatever a case leaves alone is
// expected to stay unchanged. It also raises the tally, so it is to be called once per action.
Expectation StressRun::expect(const Window& window, const State& before, const Action& action) {
    Expectation expected;
    expected.state = before;
    State& after = expected.state;
    switch (action.kind) {
        case Kind::Replace:
            after.fields[action.target] = action.text;
            break;
        case Kind::Append:
            expectPutIn(window, expected, action.target,
                        putAtEnd(before.fields[action.target], action.text, false));
            break;
        case Kind::Backspace:
            // chop() empties a text that is shorter than the count, just as further Backspaces do
            // nothing in an empty field: three characters and a count of 5 end as an empty text.
            after.fields[action.target].chop(action.count);
            break;
        case Kind::PasteLong:
            // Over the whole field a text of maxFieldLength characters fits.
            expectPutIn(window, expected, action.target,
                        putAtEnd(action.count == 1 ? before.fields[action.target] : QString(),
                                 action.text, true));
            break;
        case Kind::Restore:
            // The drive inputs alone go back to their starting texts; the panel fields, the
            // results and the option keep what they hold.
            for (std::size_t i = 0; i < inputCount; ++i) {
                after.fields[i] = qs(entryOf(window.fieldControls[i]).text);
            }
            break;
        case Kind::Regime: {
            const Regime regime = allRegimes[action.target];
            const GearPair engaged = pair(before.options);
            const RegimeOutcome outcome =
                runRegime(inputs(window), engaged, regime, edition_.strictMotorReads, locale_);
            const RegimeResults& r = outcome.results;
            // N is handled apart from the outputs before it, because the gear-sum message comes
            // between them. The loop below relies on N being the last output; one placed after it
            // would not be carried over.
            constexpr std::size_t n = static_cast<std::size_t>(Output::N);
            for (std::size_t i = 0; i < n; ++i) {
                // An output the run gave no text for keeps what its label held before, as after a
                // run that failed early.
                if (const auto& text = r.texts[i]) after.results[i] = QString::fromStdString(*text);
            }
            if (outcome.gearSumMessage) {
                // The labels are copied at this point: the outputs before N are already new while
                // N still shows its old text. Setting N first would make the expected snapshot
                // wrong.
                expected.messages.push_back({qs(form::gearSumMessage), after.results});
            }
            if (r[Output::N]) {
                after.results[n] = QString::fromStdString(*r[Output::N]);
            }
            if (outcome.failure) {
                // Comes after every label that the run still filled, N included, so its snapshot
                // equals the final labels.
                expected.messages.push_back(
                    {qs(form::failureMessage(*outcome.failure, engaged)), after.results});
            }
            expected.strictN = edition_.strictMotorReads && regime == Regime::Nominal;
            ++tally_.regimeRuns;
            tally_.completeRuns += outcome.failure ? 0 : 1;
            tally_.gearSums += outcome.gearSumMessage ? 1 : 0;
            if (outcome.failure) {
                ++tally_.failedSteps[static_cast<int>(outcome.failure->step)];
            }
            break;
        }
        case Kind::Data: {
            const TaskOutcome outcome = computeTaskData(
                form::readTaskDigits([&window](Control c) { return window.text(c).toStdString(); }),
                locale_);
            // The panel outputs are filled all together or not at all. When the data is refused
            // they keep their texts and one message is expected instead.
            if (outcome.data) {
                for (std::size_t i = 0; i < taskOutputCount; ++i) {
                    after.fields[inputCount + i] = QString::fromStdString(outcome.data->texts[i]);
                }
                ++tally_.dataFilled;
            } else {
                expected.messages.push_back(
                    {qs(form::taskFailureMessage(*outcome.failure)), before.results});
                ++tally_.dataRefused;
            }
            break;
        }
        case Kind::Option: {
            // Selecting one option clears the others, so all three are reset before the one
            // clicked is set.
            after.options = {};
            after.options[action.target] = true;
            if (edition_.pairPictures && !before.options[action.target]) {
                // The Click comes only when the option becomes selected; the
                // picture file is read at that moment.
                if (files_[action.target] == PictureFile::Valid) {
                    // The box keeps its top left corner and takes the picture's size plus the
                    // border on both sides: a picture of 100 by 50 with border b gives 100 + 2b by
                    // 50 + 2b. When the file cannot be shown, the geometry is expected to stay as
                    // it was.
                    const QSize size = fileSizes_[action.target];
                    const form::Box& box = entryOf(Control::Picture1).box;
                    after.picture =
                        QRect(QPoint(box.x, box.y), size + QSize(2, 2) * form::pictureBorder);
                    ++tally_.pictureShown;
                } else {
                    // The message names the current folder, so it is built here from the folder in
                    // force at the time of the click.
                    const std::string folder =
                        QDir::toNativeSeparators(QDir::currentPath()).toStdString();
                    expected.messages.push_back(
                        {qs(form::pairPictureMessage(form::pairPictureFile(allPairs[action.target]),
                                                     folder, faults_[action.target])),
                         before.results});
                    ++tally_.pictureMessages;
                }
            }
            break;
        }
    }
    return expected;
}

// Works through mouse and key events alone, so the window's own handlers run as they do for a
// user. With the real message box a call in here returns only after answerBox() has closed the
// box.
void StressRun::perform(Window& window, const Action& action) {
    if (action.kind == Kind::Regime || action.kind == Kind::Data) {
        QTest::mouseClick(window.buttons[action.target], Qt::LeftButton);
        return;
    }
    if (action.kind == Kind::Option) {
        QTest::mouseClick(window.options[action.target], Qt::LeftButton);
        // A picture is decoded off the window's thread: its answer is part
        // of the action.
        test::waitForPicture(*window.form);
        return;
    }
    if (action.kind == Kind::Restore) {
        for (std::size_t i = 0; i < inputCount; ++i) {
            QTest::mouseClick(window.fields[i], Qt::LeftButton);
            // Selecting everything makes the first key replace the old text. Each later key is
            // another change of the field, so range messages can arise on the way to the starting
            // text.
            QTest::keyClick(window.fields[i], Qt::Key_A, Qt::ControlModifier);
            test::typeKeys(window.fields[i], qs(entryOf(window.fieldControls[i]).text));
        }
        return;
    }
    QLineEdit* field = window.fields[action.target];
    QTest::mouseClick(field, Qt::LeftButton);  // the focus, and the cursor somewhere inside
    const bool atEnd = action.kind == Kind::Append || action.kind == Kind::Backspace ||
                       (action.kind == Kind::PasteLong && action.count == 1);
    // End puts the cursor after the last character, wherever the click left it; Ctrl+A selects the
    // whole text so that the next input replaces it.
    QTest::keyClick(field, atEnd ? Qt::Key_End : Qt::Key_A,
                    atEnd ? Qt::NoModifier : Qt::ControlModifier);
    switch (action.kind) {
        case Kind::Replace:
            if (action.text.isEmpty()) {
                // Typing an empty text would send no key and leave the old text selected, so the
                // field has to be emptied with a key of its own.
                QTest::keyClick(field, Qt::Key_Delete);
            } else {
                test::typeKeys(field, action.text);
            }
            break;
        case Kind::Append:
            test::typeKeys(field, action.text);
            break;
        case Kind::Backspace:
            for (int i = 0; i < action.count; ++i) {
                QTest::keyClick(field, Qt::Key_Backspace);
            }
            break;
        case Kind::PasteLong:
            QGuiApplication::clipboard()->setText(action.text);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            break;
        default:
            break;
    }
}

// Reads the window once and reports each difference on its own, without stopping, so one action
// can lead to several findings. It relies on shown_ and changes_ still holding what this action
// brought.
void StressRun::check(const Window& window, const Action& action, const State& before,
                      const Expectation& expected, const std::string& context) {
    const State after = read(window);
    const State& want = expected.state;

    if (QApplication::activeModalWidget() != nullptr) {
        findings_.report("a modal window stays open", context, "after the action");
    }

    for (std::size_t i = 0; i < after.fields.size(); ++i) {
        if (after.fields[i] != want.fields[i]) {
            // Affects the wording alone: whether the field is one the action wrote to or a
            // bystander. The click kinds are ruled out because their target is a button or an
            // option, which could equal a field's index by chance.
            const bool typed = action.kind == Kind::Restore
                                   ? i < inputCount
                                   : i == action.target && action.kind != Kind::Regime &&
                                         action.kind != Kind::Data && action.kind != Kind::Option;
            findings_.report(typed ? "the field does not keep what was typed"
                                   : "a field changed that the action does not change",
                             context,
                             named(window.fieldControls[i]) + " holds " + quoted(after.fields[i]) +
                                 " (" + num(after.fields[i].size()) + " characters), expected " +
                                 quoted(want.fields[i]) + " (" + num(want.fields[i].size()) +
                                 " characters); before it held " + quoted(before.fields[i]));
        }
    }
    if (action.kind == Kind::Data) {
        for (std::size_t i = 0; i < taskOutputCount; ++i) {
            const std::size_t f = inputCount + i;
            // Looked at only if the click changed it, because a panel output may also hold a
            // random text typed earlier.
            if (after.fields[f] != before.fields[f] &&
                !isGeneralText(after.fields[f].toStdString(), locale_)) {
                findings_.report(
                    "a panel output is no generalText", context,
                    named(window.fieldControls[f]) + " holds " + quoted(after.fields[f]));
            }
        }
    }

    for (std::size_t i = 0; i < after.results.size(); ++i) {
        const QString& text = after.results[i];
        if (text != want.results[i]) {
            findings_.report("a result label differs from the core's result", context,
                             named(form::controlOf(static_cast<Output>(i))) + " shows " +
                                 quoted(text) + ", the core gives " + quoted(want.results[i]) +
                                 "; before " + quoted(before.results[i]) + "; " +
                                 fieldsReport(before));
        }
        // A text that stayed the same is not tested for its form, since it may be the label's
        // starting text or was tested when it first appeared.
        if (text == before.results[i]) {
            continue;
        }
        const std::string utf8 = text.toStdString();
        // The one exception to the form test: the label may repeat the Nm field exactly as it was
        // typed, provided strictValue can read it.
        const bool copiedNm = i == static_cast<std::size_t>(Output::N) && expected.strictN &&
                              text == before.fields[static_cast<std::size_t>(Input::Nm)] &&
                              strictValue(utf8, locale_).ok();
        // The output with index 2 must be a whole number as isRpmText defines it, the others any
        // text of generalText.
        const bool form = i == 2 ? isRpmText(utf8, locale_) : isGeneralText(utf8, locale_);
        if (!form && !copiedNm) {
            findings_.report(
                "a result label holds a text generalText does not write", context,
                named(form::controlOf(static_cast<Output>(i))) + " shows " + quoted(text));
        }
    }

    if (after.options != want.options) {
        findings_.report("the options differ", context,
                         "selected " + num(after.options[0]) + num(after.options[1]) +
                             num(after.options[2]) + ", expected " + num(want.options[0]) +
                             num(want.options[1]) + num(want.options[2]));
    }
    if (after.picture != want.picture) {
        findings_.report("the picture box", context,
                         "at " + num(after.picture.x()) + "," + num(after.picture.y()) + " size " +
                             num(after.picture.width()) + "x" + num(after.picture.height()) +
                             ", expected size " + num(want.picture.width()) + "x" +
                             num(want.picture.height()));
    }

    // The order counts, because the lists are compared position by position: first the messages of
    // the click itself, then the range messages of the changes, last the cuts.
    std::vector<ExpectedMessage> messages = expected.messages;
    messages.insert(messages.end(), changes_.begin(), changes_.end());
    messages.insert(messages.end(), expected.cuts.begin(), expected.cuts.end());
    tally_.messages += static_cast<std::int64_t>(shown_.size());
    tally_.boxMessages += window.realBox() ? static_cast<std::int64_t>(shown_.size()) : 0;
    const auto list = [](const auto& items, auto text) {
        std::string report = "[";
        for (const auto& item : items) {
            report += (report.size() > 1 ? ", " : "") + quoted(text(item), 400);
        }
        return report + "]";
    };
    // Later `same` also guards the index: messages[i] is read further down only when both lists
    // are equally long and agree in their texts.
    bool same = shown_.size() == messages.size();
    for (std::size_t i = 0; same && i < shown_.size(); ++i) {
        same = shown_[i].text == messages[i].text;
    }
    if (!same) {
        findings_.report("the messages differ from the core's", context,
                         "shown " + list(shown_, [](const Shown& s) { return s.text; }) +
                             ", expected " +
                             list(messages, [](const ExpectedMessage& m) { return m.text; }) +
                             "; " + fieldsReport(before));
    }
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const Shown& shown = shown_[i];
        // The fixed texts, or one the model gave for this action (of the task
        // data, a pair picture or a cut).
        const bool own = isFixedMessage(shown.text) || std::any_of(messages.begin(), messages.end(),
                                                                   [&](const ExpectedMessage& m) {
                                                                       return m.text == shown.text;
                                                                   });
        if (!own) {
            findings_.report("a message is none of the program's texts", context,
                             quoted(shown.text, 400));
        }
        if (same && shown.results != messages[i].results) {
            findings_.report(
                "the result labels while a message is shown", context,
                "while " + quoted(shown.text) +
                    " is shown: " + list(shown.results, [](const QString& s) { return s; }) +
                    ", expected " + list(messages[i].results, [](const QString& s) { return s; }));
        }
        if (!shown.boxProblem.empty()) {
            findings_.report("the message box", context, shown.boxProblem);
        }
    }
}

void StressRun::printTally(std::int64_t milliseconds) const {
    std::string kinds;
    for (std::size_t i = 0; i < kindNames.size(); ++i) {
        kinds += (i == 0 ? "" : ", ") + std::string(kindNames[i]) + ' ' + num(tally_.kinds[i]);
    }
    std::string failed;
    for (const auto& [step, n] : tally_.failedSteps) {
        failed += (failed.empty() ? "" : ", ") + ("step " + num(step)) + ": " + num(n);
    }
    std::cout << "[ stress   ] " << std::string(edition_.name) << ": " << num(tally_.actions)
              << " actions in " << num(milliseconds) << " ms (" << num(tally_.boxActions)
              << " with the real message box): " << kinds << "\n"
              << "[ stress   ] regime runs " << num(tally_.regimeRuns) << ": complete "
              << num(tally_.completeRuns) << ", gear-sum message " << num(tally_.gearSums)
              << ", failed at " << (failed.empty() ? "none" : failed) << "\n"
              << "[ stress   ] task data filled " << num(tally_.dataFilled) << ", refused "
              << num(tally_.dataRefused) << "; pictures shown " << num(tally_.pictureShown)
              << ", picture messages " << num(tally_.pictureMessages) << "; texts cut "
              << num(tally_.cutMessages) << "; messages " << num(tally_.messages) << " ("
              << num(tally_.boxMessages) << " in the box)\n"
              << "[ stress   ] slowest action "
              << num(std::chrono::duration_cast<std::chrono::milliseconds>(tally_.slowest).count())
              << " ms: " << tally_.slowestAction << std::endl;
}

void StressRun::run() {
    // Holds the picture files and is declared first, so it lasts until the loop is over and the
    // forms have been reset.
    const test::WorkingFolder folder;
    ASSERT_TRUE(folder.ok());
    for (std::size_t i = 0; i < files_.size(); ++i) {
        writePictureFile(i, static_cast<PictureFile>((i + 2) % 3));  // valid, missing, broken
    }

    open(recorded_, false);
    open(boxed_, true);
    // The assertions in writePictureFile() and open() leave only those methods, so the failure has
    // to be asked for here before the windows are used.
    if (testing::Test::HasFatalFailure()) {
        return;
    }
    answerer_.setInterval(1);
    QObject::connect(&answerer_, &QTimer::timeout, [this] { answerBox(); });

    // The test's name goes into the printed filter, so that the command repeats this edition
    // alone.
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::string seed = num(static_cast<std::int64_t>(options_.seed));
    const QString localeName = qEnvironmentVariable("LC_ALL", qEnvironmentVariable("LANG"));
    std::cout << "[ stress   ] " << std::string(edition_.name) << ", decimal separator "
              << quotedUtf8(locale_.decimalSeparator) << ": seed " << seed << ", at most "
              << num(options_.actions) << " actions or " << num(options_.milliseconds)
              << " ms, watchdog " << num(options_.watchdogMilliseconds) << " ms\n"
              << "[ stress   ] to repeat: QT_QPA_PLATFORM=offscreen LC_ALL="
              << localeName.toStdString() << " drivecalc_stress_tests --seed=" << seed
              << " --gtest_filter=*." << test << " (add --trace to print each action)" << std::endl;

    // Created after the windows are open, so the limit does not count the time they take to
    // appear. It idles between end() and the next begin().
    Watchdog watchdog{std::chrono::milliseconds(options_.watchdogMilliseconds)};
    const Clock::time_point start = Clock::now();
    // Looked at between actions only, so an action that has begun is completed and checked even if
    // it passes the deadline.
    const Clock::time_point deadline = start + std::chrono::milliseconds(options_.milliseconds);
    // With blocks of 25, the actions 50 to 74, 175 to 199 and so on go to the window with the real
    // message box.
    constexpr std::int64_t blockLength = 25;
    for (std::int64_t i = 0; i < options_.actions && Clock::now() < deadline; ++i) {
        // Every fifth block of actions goes to the window with the real box.
        Window& window = (i / blockLength) % 5 == 2 ? boxed_ : recorded_;
        if (active_ != &window) {
            // Changed before anything is performed, so that messages and field changes are booked
            // to the right window. The answering timer runs only while the window with the real
            // box has its turn.
            active_ = &window;
            if (window.realBox()) {
                answerer_.start();
            } else {
                answerer_.stop();
            }
        }
        const State before = read(window);
        const Action action = choose(window);
        // The file has to change before expect() is called, which predicts the click from files_
        // and the sizes and faults stored with it.
        if (action.kind == Kind::Option && edition_.pairPictures && rng_.chance(15)) {
            // A picture file changes on disk between two Clicks.
            writePictureFile(action.target, static_cast<PictureFile>(rng_.below(3)));
        }
        const std::string context = std::string(edition_.name) + ", seed " +
                                    num(static_cast<std::int64_t>(options_.seed)) + ", action " +
                                    num(i) + (window.realBox() ? " (real message box): " : ": ") +
                                    describe(window, action);
        const Expectation expected = expect(window, before, action);

        noteCurrentAction(context);
        if (options_.trace) {
            std::cout << "[ action   ] " << context << std::endl;
        }
        // Emptied just before the action, so that check() sees only the messages and changes this
        // action causes.
        shown_.clear();
        changes_.clear();
        beforeResults_ = before.results;
        // Started after the trace is printed, so the time measured covers the action and the
        // events it posts, not the output.
        watchdog.begin(context);
        const Clock::time_point began = Clock::now();
        perform(window, action);
        // Lets events the action has posted arrive before the window is read, so that their
        // effects are not blamed on the next action.
        QCoreApplication::processEvents();
        if (window.recorder) {
            // Brings the recorded messages into the form answerBox() uses, so check() treats both
            // windows alike. There is no box here, hence the empty problem text.
            for (test::RecordingSink::Shown& one : window.recorder->takeShown()) {
                shown_.push_back({one.message, resultsOf(one.snapshot), {}});
            }
        }
        const Clock::duration took = Clock::now() - began;
        watchdog.end();
        if (took > tally_.slowest) {
            tally_.slowest = took;
            tally_.slowestAction = context;
        }

        check(window, action, before, expected, context);
        ++tally_.actions;
        ++tally_.kinds[static_cast<std::size_t>(action.kind)];
        tally_.boxActions += window.realBox() ? 1 : 0;
    }
    answerer_.stop();
    // Clears the note, so that a crash while the run is wound up is not put down to the last
    // action.
    noteCurrentAction({});
    printTally(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    findings_.summarise();
    // The forms go while the folder and this object's other members still exist, since their
    // connections call back into it.
    recorded_.form.reset();
    boxed_.form.reset();
}

// The stream numbers given by the tests are part of what a seed means: with another number the
// same --seed would produce other actions for that edition.
void runEdition(const Edition& edition, std::uint64_t stream) {
    StressRun run(edition, runOptions(), stream);
    run.run();
}

TEST(RandomActions, EditionA) {
    runEdition(editionA, 0);
}
TEST(RandomActions, EditionB) {
    runEdition(editionB, 1);
}
TEST(RandomActions, EditionC) {
    runEdition(editionC, 2);
}
TEST(RandomActions, EditionD) {
    runEdition(editionD, 3);
}

// Names the action that was running when the process dies of a crash or a
// sanitizer error.
[[maybe_unused]] const bool deathNoteInstalled = [] {
#ifdef DRIVECALC_STRESS_ASAN
    // AddressSanitizer ends the process by itself after its report, so the note is printed from
    // its callback and no signal handlers are installed over those it uses.
    __sanitizer_set_death_callback(printCurrentAction);
#else
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        std::signal(signal, [](int caught) {
            printCurrentAction();
            // Restoring the default action and raising the signal again lets the process die of
            // the original signal, so whoever started it sees the true cause and not a normal
            // exit.
            std::signal(caught, SIG_DFL);
            std::raise(caught);
        });
    }
#endif
    // The value has no use of its own; initialising this constant is what runs the installation,
    // before the tests start.
    return true;
}();

}  // namespace
}  // namespace drivecalc::stress
