/*
 * Puts a QPlainTextEdit over one grid cell as its in-place editor, which Open sizes, aligns, fills
 * and focuses, and Close hides. Keys pass through event first, which keeps typing and editing
 * chords away from the menu's short cuts. They then reach keyPressEvent, which offers Enter,
 * Escape, Up, Down and the page keys to the sheet before editing. Each text change is cut back to
 * the length limit, and the sheet gets the converted Text from keyPressEvent or, on a focus loss,
 * from focusOutEvent.
 */
#include "ui/grid/GridEditor.h"

#include "sheet/cmcCellObj.h"
#include "sheet/cuiSheet.h"
#include "text/Cp932Text.h"
#include "ui/UiText.h"
#include "ui/grid/GridKeys.h"
#include "ui/grid/QtCellCanvas.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

GridEditor::GridEditor(QWidget* parent, QtFontCache& fonts)
    : QPlainTextEdit(parent), fonts_(fonts) {
    setObjectName("CellEditor");
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves the focus on instead of putting a tab character into the cell text.
    setTabChangesFocus(true);
    document()->setDocumentMargin(0);
    // As small as the cell it covers.
    setMinimumSize(1, 1);
    hide();
    // EnforceLimit runs on every change, typed or pasted, so the text never stays longer than
    // maxLength_.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { EnforceLimit(); });
}

void GridEditor::Open(const SheetEditorRequest& request, const QRect& cell, bool rightLine) {
    // A limit of zero or below falls back to 1024 characters.
    maxLength_ = request.maxLength > 0 ? request.maxLength : 1024;
    wrap_ = request.wrap;
    if (request.font)
        setFont(fonts_.Get(*request.font).font);
    const QFontMetrics metrics(font());
    const int lineHeight = metrics.height() + 2;
    QRect area = cell;
    if (rightLine)
        area.setWidth(area.width() - 1);
    if (wrap_) {
        area.setTop(area.top() + 1);
    } else if (cell.height() > lineHeight) {
        const int vAlign = request.cell ? int{request.cell->vAlign} : int{kAlignTop};
        if (vAlign == kAlignMiddle)
            area.moveTop(cell.top() + (cell.height() - lineHeight) / 2);
        else if (vAlign == kAlignBottom)
            area.moveTop(cell.bottom() + 1 - lineHeight);
        area.setHeight(lineHeight);
    }
    setLineWrapMode(wrap_ ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setGeometry(area);
    // The text starts where the cell draws it.
    setViewportMargins(3, 0, 0, 0);
    setPlainText(UiText(request.text));
    document()->clearUndoRedoStacks();
    QTextCursor cursor(document());
    // characterCount includes the closing paragraph separator, so this is the text length. For
    // "abc" it is 3, and a requested selection start of 5 is clamped to 3.
    const int length = document()->characterCount() - 1;
    cursor.setPosition(std::clamp(request.selStart, 0, length));
    cursor.setPosition(std::clamp(request.selStart + request.selLength, 0, length),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void GridEditor::Close() {
    hide();
}

std::string GridEditor::Text() const {
    QString text = toPlainText();
    // Hard line breaks are dropped so that a wrapped cell still yields one line of text.
    if (wrap_)
        text.remove('\n');
    // Text the code page cannot hold falls back to its Latin-1 bytes.
    return UnicodeToCp932(text).value_or(text.toLatin1().toStdString());
}

void GridEditor::EnforceLimit() {
    const QString text = toPlainText();
    if (text.size() <= maxLength_)
        return;
    QTextCursor cursor = textCursor();
    // The cursor keeps its place unless it lay past the cut. With a limit of 5, "abcdefg" with the
    // cursor at 7 becomes "abcde" with the cursor at 5.
    const int position = std::min(cursor.position(), maxLength_);
    // Blocking signals keeps setPlainText's own textChanged from calling this method again.
    const QSignalBlocker block(this);
    setPlainText(text.left(maxLength_));
    cursor = textCursor();
    cursor.setPosition(position);
    setTextCursor(cursor);
}

// Typing and the editing keys belong to the editor, not to the pop-up menu's
// short cuts (Enter, Del, Ctrl+C ...); other Ctrl and Alt keys reach the
// menus.
bool GridEditor::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift is left out of the mask, so Shift with a letter still counts as plain typing.
        const Qt::KeyboardModifiers modifiers =
            key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const bool editing =
            modifiers == Qt::NoModifier ||
            (modifiers == Qt::ControlModifier &&
             (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
              key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Undo) ||
              key->matches(QKeySequence::SelectAll)));
        // Accepting the override makes Qt deliver the key as an ordinary key press instead of
        // firing a matching short cut.
        if (editing) {
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void GridEditor::keyPressEvent(QKeyEvent* event) {
    const SheetKey key = SheetKeyOf(event->key());
    const bool sheetKey = key == SheetKey::Enter || key == SheetKey::Escape ||
                          key == SheetKey::Up || key == SheetKey::Down || key == SheetKey::PageUp ||
                          key == SheetKey::PageDown;
    // The sheet sees these keys only while it has an editor open; keys it declines fall through to
    // normal editing.
    if (sheet_ && sheetKey && sheet_->Editor()) {
        if (sheet_->EditorKeyDown(key, Text())) {
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
    // A modifier pressed on its own (Shift before a capital letter) is the
    // editor's: passed on to the grid, it would end the edit.
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
        event->accept();
        break;
    default:
        break;
    }
}

void GridEditor::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    // Losing the focus to a pop-up keeps the edit open; any other focus loss of the visible editor
    // commits its text to the sheet.
    if (event->reason() != Qt::PopupFocusReason && sheet_ && sheet_->Editor() && isVisible())
        sheet_->CommitEditor(Text());
}
