// Watching the ways text comes into a field for text that does not fit.
#include "ui/text_field.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include "form/controls.h"

namespace drivecalc::ui {
namespace {

// Whether QLineEdit inserts the text of this key press (its rule for typed
// input: printable text, not under Ctrl or Ctrl+Shift).
bool insertsTyping(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty()) return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format) return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier ||
        modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) {
        return false;
    }
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

}  // namespace

TextField::TextField(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    setMaxLength(form::maxFieldLength);
}

qsizetype TextField::room(qsizetype removed) const {
    const qsizetype left = maxLength() - (text().size() - removed);
    return left > 0 ? left : 0;
}

QString TextField::fitting(const QString& text, qsizetype room) {
    qsizetype size = room < text.size() ? room : text.size();
    if (size > 0 && size < text.size() && text.at(size - 1).isHighSurrogate()) --size;
    return text.left(size);
}

void TextField::reportCut(qsizetype kept, qsizetype offered) {
    emit textCut(kept, offered);
}

void TextField::separateUndo() {
    // Moving the cursor starts a new undo step; a selection, removed first,
    // is a step of its own anyway.
    if (hasSelectedText() || text().isEmpty()) return;
    const int at = cursorPosition();
    setCursorPosition(at > 0 ? at - 1 : at + 1);
    setCursorPosition(at);
}

void TextField::pasteFrom(QClipboard::Mode mode) {
    const QString offered = QGuiApplication::clipboard()->text(mode);
    const qsizetype fits = room(selectedText().size());
    if (isReadOnly() || offered.size() <= fits) {
        if (mode == QClipboard::Clipboard) paste();
        return;
    }
    const QString kept = fitting(offered, fits);
    const QPointer<TextField> self(this);
    separateUndo();
    insert(kept);
    if (self) separateUndo();
    if (self) reportCut(kept.size(), offered.size());
}

void TextField::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        pasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    if (!insertsTyping(event) || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A key's text is a character or two: QLineEdit may cut it itself.
    const qsizetype offered = event->text().size();
    const qsizetype fits = room(selectedText().size());
    const QPointer<TextField> self(this);
    QLineEdit::keyPressEvent(event);
    if (self && offered > fits) reportCut(fits, offered);
}

void TextField::inputMethodEvent(QInputMethodEvent* event) {
    const QString offered = event->commitString();
    const qsizetype fits = room(selectedText().size() + event->replacementLength());
    if (isReadOnly() || offered.size() <= fits) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const QString kept = fitting(offered, fits);
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(kept, event->replacementStart(), event->replacementLength());
    const QPointer<TextField> self(this);
    QLineEdit::inputMethodEvent(&cut);
    event->setAccepted(cut.isAccepted());
    if (self) reportCut(kept.size(), offered.size());
}

void TextField::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection where the system has one, at
    // the cursor the press has put; the field's own selection is dropped
    // first, not replaced.
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection() &&
        QGuiApplication::clipboard()->text(QClipboard::Selection).size() > room(0)) {
        deselect();
        pasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TextField::dropEvent(QDropEvent* event) {
    // Dropped text goes in at the drop point; nothing is replaced.
    const QMimeData* data = event->mimeData();
    const QString offered = data != nullptr ? data->text() : QString();
    const qsizetype fits = room(0);
    if (isReadOnly() || offered.size() <= fits) {
        QLineEdit::dropEvent(event);
        return;
    }
    const QString kept = fitting(offered, fits);
    QMimeData cutData;
    cutData.setText(kept);
    QDropEvent cut(event->position(), event->possibleActions(), &cutData, event->buttons(),
                   event->modifiers(), event->type());
    cut.setDropAction(event->dropAction());
    const QPointer<TextField> self(this);
    QLineEdit::dropEvent(&cut);
    event->setDropAction(cut.dropAction());
    event->setAccepted(cut.isAccepted());
    if (self) reportCut(kept.size(), offered.size());
}

void TextField::contextMenuEvent(QContextMenuEvent* event) {
    // The standard menu, shown as QLineEdit shows it, its Paste entry
    // cutting what does not fit.
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        // The entry QLineEdit connected to its paste slot (by name up to
        // Qt 6.4, by member pointer in later versions).
        const bool pastes = disconnect(action, &QAction::triggered, this, &QLineEdit::paste) ||
                            disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));  // NOLINT
        if (pastes) {
            connect(action, &QAction::triggered, this,
                    [this] { pasteFrom(QClipboard::Clipboard); });
        }
    }
    menu->popup(event->globalPos());
}

}  // namespace drivecalc::ui
