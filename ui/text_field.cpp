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
#include <cstddef>
#include <string_view>

#include "form/controls.h"

namespace drivecalc::ui {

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

TextField::TextField(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    // QLineEdit counts UTF-16 units; the cap in characters is kept here, and
    // this only bounds what no way of putting text in could pass.
    setMaxLength(2 * form::maxFieldLength);
}

qsizetype TextField::characters(QStringView text) {
    // Over the raw units: a paste may hold ten million of them.
    const std::u16string_view units(text.utf16(), static_cast<std::size_t>(text.size()));
    qsizetype pairs = 0;
    bool high = false;
    for (const char16_t unit : units) {
        const bool low = (unit & 0xFC00) == 0xDC00;
        if (low && high) ++pairs;
        high = !low && (unit & 0xFC00) == 0xD800;
    }
    return text.size() - pairs;
}

qsizetype TextField::room(qsizetype removed) const {
    const qsizetype left = form::maxFieldLength - (characters(text()) - removed);
    return left > 0 ? left : 0;
}

QString TextField::fitting(const QString& text, qsizetype room) {
    qsizetype size = 0;
    for (qsizetype kept = 0; kept < room && size < text.size(); ++kept) {
        const bool pair = text.at(size).isHighSurrogate() && size + 1 < text.size() &&
                          text.at(size + 1).isLowSurrogate();
        size += pair ? 2 : 1;
    }
    return text.left(size);
}

void TextField::putIn(const QString& kept) {
    // Inserting nothing would still tell of a change, where there is none.
    if (!kept.isEmpty() || hasSelectedText()) insert(kept);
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
    const qsizetype fits = room(characters(selectedText()));
    const qsizetype count = characters(offered);
    if (isReadOnly() || count <= fits) {
        if (mode == QClipboard::Clipboard) paste();
        return;
    }
    const QString kept = fitting(offered, fits);
    const QPointer<TextField> self(this);
    separateUndo();
    putIn(kept);
    if (self) separateUndo();
    if (self) reportCut(characters(kept), count);
}

void TextField::insertTyped(const QString& typed) {
    if (isReadOnly() || typed.isEmpty()) return;
    const qsizetype fits = room(characters(selectedText()));
    const qsizetype count = characters(typed);
    const QString kept = count <= fits ? typed : fitting(typed, fits);
    const QPointer<TextField> self(this);
    separateUndo();
    putIn(kept);
    if (self) separateUndo();
    if (self && count > fits) reportCut(fits, count);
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
    const qsizetype offered = characters(event->text());
    const qsizetype fits = room(characters(selectedText()));
    const QPointer<TextField> self(this);
    if (offered <= fits) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // What fits goes in over the selection, as QLineEdit would type it.
    putIn(fitting(event->text(), fits));
    event->accept();
    if (self) reportCut(fits, offered);
}

void TextField::inputMethodEvent(QInputMethodEvent* event) {
    const QString offered = event->commitString();
    const QString replaced =
        text().mid(cursorPosition() + event->replacementStart(), event->replacementLength());
    const qsizetype fits = room(characters(selectedText()) + characters(replaced));
    const qsizetype count = characters(offered);
    if (isReadOnly() || count <= fits) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const QString kept = fitting(offered, fits);
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(kept, event->replacementStart(), event->replacementLength());
    const QPointer<TextField> self(this);
    QLineEdit::inputMethodEvent(&cut);
    event->setAccepted(cut.isAccepted());
    if (self) reportCut(characters(kept), count);
}

void TextField::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection where the system has one, at
    // the cursor the press has put; the field's own selection is dropped
    // first, not replaced.
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection() &&
        characters(QGuiApplication::clipboard()->text(QClipboard::Selection)) > room(0)) {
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
    const qsizetype count = characters(offered);
    if (isReadOnly() || count <= fits) {
        QLineEdit::dropEvent(event);
        return;
    }
    const QString kept = fitting(offered, fits);
    if (kept.isEmpty()) {
        // Nothing to drop: refused, so that a move leaves the source as it is.
        event->ignore();
        reportCut(0, count);
        return;
    }
    QMimeData cutData;
    cutData.setText(kept);
    QDropEvent cut(event->position(), event->possibleActions(), &cutData, event->buttons(),
                   event->modifiers(), event->type());
    cut.setDropAction(event->dropAction());
    const QPointer<TextField> self(this);
    QLineEdit::dropEvent(&cut);
    event->setDropAction(cut.dropAction());
    event->setAccepted(cut.isAccepted());
    if (self) reportCut(characters(kept), count);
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
