// A text field of the window: a QLineEdit that holds at most
// form::maxFieldLength characters and tells when text the user put in was cut
// at that length. A character is a Unicode code point, as the browser edition
// counts it too: an emoji of two UTF-16 units is one, and a cut never splits
// one. It watches every way text comes in from the user: typing,
// the paste shortcut (Ctrl+V, Shift+Insert), the Paste entry of its context
// menu, the middle-button paste of the selection, dropping, and an input
// method's commit.
//
// Text that fits goes in exactly as QLineEdit puts it in. Text that does not
// fit is cut here, before QLineEdit sees it: QLineEdit's own cutting records
// one undo step per character kept and copies the rest of the text for each,
// which for a paste of 100,000 characters takes half a second.
#pragma once

#include <QClipboard>
#include <QLineEdit>

class QContextMenuEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;

namespace drivecalc::ui {

// Whether QLineEdit would put the text of this key press into a field: its
// rule for typed input, printable text not under Ctrl or Ctrl+Shift.
[[nodiscard]] bool insertsTyping(const QKeyEvent* event);

class TextField final : public QLineEdit {
    Q_OBJECT

  public:
    TextField(const QString& text, QWidget* parent);

    // Puts `typed` in at the cursor, over the selection, as one change and
    // one undo step: keys that were typed while a message was open. What
    // does not fit is cut as a paste is, and told by textCut. Nothing when
    // the field is read-only or `typed` is empty.
    void insertTyped(const QString& typed);

  signals:
    // Text put in by the user did not fit: of its `offered` characters only
    // the first `kept` went in (0 when the field was already full). Emitted
    // after the field has changed and its own signals have been sent.
    void textCut(qsizetype kept, qsizetype offered);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // The characters (code points) of `text`.
    [[nodiscard]] static qsizetype characters(QStringView text);
    // How many characters fit in once `removed` characters have gone.
    [[nodiscard]] qsizetype room(qsizetype removed) const;
    // The first `room` characters of `text`, not splitting a surrogate pair.
    [[nodiscard]] static QString fitting(const QString& text, qsizetype room);

    // Pastes from the clipboard `mode` over the selection, as QLineEdit
    // does, cutting what does not fit.
    void pasteFrom(QClipboard::Mode mode);
    // Inserts `kept` over the selection; nothing at all when both are empty.
    void putIn(const QString& kept);
    // Starts a new undo step, as QLineEdit does around a paste.
    void separateUndo();
    // Reports a cut, unless this field is gone (a handler may close the window).
    void reportCut(qsizetype kept, qsizetype offered);
};

}  // namespace drivecalc::ui
