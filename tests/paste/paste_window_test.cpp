// Pasting 10 MB into a text field: the field keeps its first 100,000
// characters and the window says so; afterwards a regime run answers in
// under 100 ms, the idle window (its cursor blinking) uses little CPU, and the
// process stays within 100 MB of its size before the paste. Every other way
// of putting text in is cut and reported the same way; a paste that fits, up
// to the last character, goes in whole without a word.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QList>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "form/messages.h"
#include "support/window_test.h"

namespace drivecalc::test {
namespace {

constexpr qsizetype tenMegabytes = 10 * 1024 * 1024;
constexpr std::int64_t megabyte = 1024 * 1024;

// Resident memory now, from /proc/self/statm (its second figure, in pages), in bytes.
std::int64_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::string size, resident;
    std::getline(statm, size, ' ');
    std::getline(statm, resident, ' ');
    std::int64_t pages = 0;
    std::from_chars(resident.data(), resident.data() + resident.size(), pages);
    return pages * ::sysconf(_SC_PAGESIZE);
}

std::string decimal(std::int64_t value) {
    char digits[24];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The most resident memory the process has had so far, in bytes.
std::int64_t peakBytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return std::int64_t{usage.ru_maxrss} * 1024;
}

// CPU time the process has used so far, in ms.
std::int64_t cpuMilliseconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return std::int64_t{t.tv_sec} * 1000 + t.tv_usec / 1000;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

class Paste : public WindowTest {
  protected:
    void TearDown() override {
        WindowTest::TearDown();
        QGuiApplication::clipboard()->clear();
    }
};

const QString nmCutTo100000Of10MB =
    qs(form::fieldCutMessage(Control::Nm, static_cast<std::size_t>(form::maxFieldLength),
                             static_cast<std::size_t>(tenMegabytes)));

TEST_F(Paste, TenMegabytePasteIsCutAndTheWindowStaysQuickAndSmall) {
    // The earliest edition copies the Nm text into N in the nominal regime,
    // so the whole cut text is also laid out as a result.
    open(editionA);
    choose(GearPair::Pair12);
    QTest::qWait(50);
    const std::int64_t startResident = residentBytes();

    QString pasted(tenMegabytes, u'0');
    pasted[0] = u'5';
    pasted[1] = u'.';
    QGuiApplication::clipboard()->setText(pasted);
    pasted.clear();

    QLineEdit* nm = field(Control::Nm);
    nm->setFocus();
    QTest::keyClick(nm, Qt::Key_A, Qt::ControlModifier);
    const qint64 pasteMs = elapsedMs([&] { QTest::keyClick(nm, Qt::Key_V, Qt::ControlModifier); });
    EXPECT_LT(pasteMs, answerMs);
    EXPECT_EQ(nm->text().size(), 100000);
    EXPECT_TRUE(nm->text().startsWith("5.000"));
    ASSERT_EQ(takeMessages(), QStringList{nmCutTo100000Of10MB});

    // A click of "Nominal regime", and the window drawn with its results.
    const qint64 clickMs = elapsedMs([&] {
        press(Regime::Nominal);
        form().repaint();
    });
    EXPECT_LT(clickMs, answerMs);
    EXPECT_EQ(text(Control::N), nm->text());
    EXPECT_FALSE(text(Control::Mm).isEmpty());

    // A second of idle time, the cursor blinking in the long field.
    const std::int64_t cpuBefore = cpuMilliseconds();
    QTest::qWait(1000);
    const std::int64_t idleCpuMs = cpuMilliseconds() - cpuBefore;
    EXPECT_LT(idleCpuMs, 300);

    const std::int64_t grown = residentBytes() - startResident;
    const std::int64_t peakGrown = peakBytes() - startResident;
    EXPECT_LT(grown, 100 * megabyte);
    EXPECT_LT(peakGrown, 100 * megabyte);
    const std::string figures = "paste " + decimal(pasteMs) + " ms, click and repaint " +
                                decimal(clickMs) + " ms, idle CPU " + decimal(idleCpuMs) +
                                " ms in 1 s, resident +" + decimal(grown / megabyte) +
                                " MiB, peak +" + decimal(peakGrown / megabyte) + " MiB\n";
    std::fputs(figures.c_str(), stdout);

    // The field full: a typed character does not go in, and says so; keys
    // that put no text in say nothing.
    QTest::keyClick(nm, Qt::Key_End);
    const qint64 typeMs = elapsedMs([&] { QTest::keyClick(nm, Qt::Key_7); });
    EXPECT_LT(typeMs, answerMs);
    EXPECT_EQ(takeMessages(), QStringList{"Nothing was added to \"Motor power nominal, kWt\": it "
                                          "already holds 100000 characters, the most a field "
                                          "can hold."});
    EXPECT_EQ(nm->text().size(), 100000);
    QTest::keyClick(nm, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(nm, Qt::Key_Left);
    QTest::keyClick(nm, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(takeMessages().isEmpty());

    // Deleting a character makes room for exactly one.
    QTest::keyClick(nm, Qt::Key_End);
    QTest::keyClick(nm, Qt::Key_Backspace);
    QTest::keyClick(nm, Qt::Key_7);
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_TRUE(nm->text().endsWith(u'7'));
}

// Every way text comes in from the user, into "10" with the cursor at its
// end: 150,000 characters offered, 99,998 kept.
TEST_F(Paste, EveryWayOfPuttingTextInIsCutAndReported) {
    const QString offered(150000, u'1');
    const QString message = qs(form::fieldCutMessage(Control::Nm, 99998, 150000));
    const struct {
        const char* way;
        std::function<void(QLineEdit*)> put;
    } ways[] = {
        {"Ctrl+V", [](QLineEdit* f) { QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert",
         [](QLineEdit* f) { QTest::keyClick(f, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"the context menu's Paste",
         [](QLineEdit* f) {
             QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                     f->mapToGlobal(QPoint(5, 5)));
             QApplication::sendEvent(f, &event);
             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             ASSERT_NE(menu, nullptr);
             QAction* paste = nullptr;
             for (QAction* action : menu->actions()) {
                 if (action->text().startsWith(QLineEdit::tr("&Paste"))) paste = action;
             }
             ASSERT_NE(paste, nullptr);
             ASSERT_TRUE(paste->isEnabled());
             paste->trigger();
             menu->close();
         }},
        {"a drop",
         [&](QLineEdit* f) {
             QMimeData data;
             data.setText(offered);
             QDropEvent event(QPointF(f->width() - 2, 5), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
             // The application passes a drop on only inside a drag; the
             // field's handler is reached directly.
             static_cast<QObject*>(f)->event(&event);
         }},
        {"an input method's commit",
         [&](QLineEdit* f) {
             QInputMethodEvent event;
             event.setCommitString(offered);
             QApplication::sendEvent(f, &event);
         }},
    };
    open(editionD);
    QGuiApplication::clipboard()->setText(offered);
    QLineEdit* nm = field(Control::Nm);
    for (const auto& w : ways) {
        nm->setText("10");
        nm->setFocus();
        nm->end(false);
        EXPECT_LT(elapsedMs([&] { w.put(nm); }), answerMs) << w.way;
        EXPECT_EQ(takeMessages(), QStringList{message}) << w.way;
        EXPECT_EQ(nm->text().size(), 100000) << w.way;
        EXPECT_TRUE(nm->text().startsWith("101111")) << w.way;
    }
}

// At the edge of the cap: a paste that just fits goes in whole and says
// nothing, one character more is cut to what fits.
TEST_F(Paste, PasteAtTheLimitGoesInWholeAndOneMoreIsCut) {
    const struct {
        const char* what;
        bool overAll;  // select all first, else paste at the end
        qsizetype pasted;
        qsizetype kept;  // of the pasted characters
    } cases[] = {
        // clang-format off
        {"a short text over all", true,  4,      4},
        {"100000 over all",       true,  100000, 100000},
        {"100001 over all",       true,  100001, 100000},
        {"99998 after \"10\"",    false, 99998,  99998},
        {"99999 after \"10\"",    false, 99999,  99998},
        // clang-format on
    };
    open(editionD);
    QLineEdit* nm = field(Control::Nm);
    for (const auto& c : cases) {
        QString pasted(c.pasted, u'2');
        pasted[0] = u'5';
        QGuiApplication::clipboard()->setText(pasted);
        nm->setText("10");
        nm->setFocus();
        if (c.overAll) {
            nm->selectAll();
        } else {
            nm->end(false);
        }
        QTest::keyClick(nm, Qt::Key_V, Qt::ControlModifier);
        const QString kept = (c.overAll ? QString() : QStringLiteral("10")) + pasted.left(c.kept);
        EXPECT_EQ(nm->text().size(), kept.size()) << c.what;
        EXPECT_TRUE(nm->text() == kept) << c.what;
        const QStringList said = c.kept == c.pasted
                                     ? QStringList()
                                     : QStringList{qs(form::fieldCutMessage(
                                           Control::Nm, static_cast<std::size_t>(c.kept),
                                           static_cast<std::size_t>(c.pasted)))};
        EXPECT_EQ(takeMessages(), said) << c.what;
    }
}

// Characters are counted as the user sees them, one for each code point: an
// emoji (two UTF-16 units) is one character, in the cap and in the message,
// and a cut never splits one. Line breaks stay in the field's text, so they
// count too.
TEST_F(Paste, CharactersAreCountedAsCodePoints) {
    const QString emoji = QString::fromUtf8("\U0001F600");
    const auto times = [](const QString& unit, qsizetype n) { return unit.repeated(n); };
    const struct {
        const char* what;
        QString before;  // the field's text; the paste goes at its end
        QString pasted;
        qsizetype kept;  // characters of the paste that go in
    } cases[] = {
        {"60000 emoji", {}, times(emoji, 60000), 60000},
        {"100000 emoji", {}, times(emoji, 100000), 100000},
        {"150000 emoji", {}, times(emoji, 150000), 100000},
        {"99999 emoji after \"10\"", "10", times(emoji, 99999), 99998},
        {"letters after 99999 emoji", times(emoji, 99999), "ab", 1},
        {"a text with three line breaks", {}, "5\r\n" + QString(99999, u'2') + "\n", 100000},
    };
    open(editionD);
    QLineEdit* nm = field(Control::Nm);
    for (const auto& c : cases) {
        QGuiApplication::clipboard()->setText(c.pasted);
        nm->setText(c.before);
        nm->setFocus();
        nm->end(false);
        QTest::keyClick(nm, Qt::Key_V, Qt::ControlModifier);
        const QList<uint> all = c.pasted.toUcs4();
        QList<uint> expected = c.before.toUcs4();
        expected.append(all.mid(0, c.kept));
        EXPECT_TRUE(nm->text().toUcs4() == expected) << c.what;
        const QStringList said = c.kept == all.size()
                                     ? QStringList()
                                     : QStringList{qs(form::fieldCutMessage(
                                           Control::Nm, static_cast<std::size_t>(c.kept),
                                           static_cast<std::size_t>(all.size())))};
        EXPECT_EQ(takeMessages(), said) << c.what;
    }

    // Full with 100,000 emoji: a typed letter or emoji does not go in, and says so.
    for (const QString& key : {QStringLiteral("7"), emoji}) {
        nm->setText(times(emoji, 100000));
        nm->end(false);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
        QApplication::sendEvent(nm, &press);
        EXPECT_EQ(nm->text().size(), 200000);
        EXPECT_EQ(takeMessages(), QStringList{qs(form::fieldCutMessage(Control::Nm, 0, 1))});
    }
    // One emoji less: one emoji typed goes in whole.
    nm->setText(times(emoji, 99999));
    nm->end(false);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, emoji);
    QApplication::sendEvent(nm, &press);
    EXPECT_EQ(nm->text(), times(emoji, 100000));
    EXPECT_TRUE(takeMessages().isEmpty());
}

}  // namespace
}  // namespace drivecalc::test
