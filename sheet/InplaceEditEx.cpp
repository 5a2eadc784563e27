/*
 * A plain-text editor placed over a grid cell, where every way of inserting text passes through
 * filtered first. A printable key, a paste or drop, and an input-method commit all go there.
 * filtered applies the grid's typed-text rules for col_ and reports any refused characters to the
 * grid before the rest is inserted. Enter is never passed on to the base editor, and it adds a
 * line break only in a writable multi-line editor. centreLine uses a top viewport margin to centre
 * a single unwrapped line vertically. It runs again when the text, the multi-line switch or the
 * size changes.
 */
#include "sheet/InplaceEditEx.h"

#include "controls/WidgetRoutines.h"
#include "sheet/CellText.h"
#include "sheet/SGridEx.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

TInplaceEditEx::TInplaceEditEx(TSGridEx* grid, QWidget* parent) : QPlainTextEdit(parent), grid_(grid)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves the focus on, so a tab character never ends up in the cell text.
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
    setAutoFillBackground(true);
}

void TInplaceEditEx::setImeMode(TImeMode m)
{
    imeMode_ = m;
    // The toolkit's modes are the input-mode numbers 0 to 8 (the Chinese and Hangul modes only
    // switch the input method on).
    SetInputMode(this, m <= imKata ? int(m) : int(imOpen));
}

void TInplaceEditEx::setMultiLine(bool b)
{
    multiLine_ = b;
    centreLine();
}

void TInplaceEditEx::setWordWrap(bool b)
{
    wordWrap_ = b;
    setLineWrapMode(b ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TInplaceEditEx::setText(const QString& t)
{
    setPlainText(t);
    centreLine();
}

void TInplaceEditEx::selectAll()
{
    QPlainTextEdit::selectAll();
}

void TInplaceEditEx::deselect()
{
    QTextCursor c = textCursor();
    c.clearSelection();
    setTextCursor(c);
}

bool TInplaceEditEx::atStart() const
{
    const QTextCursor c = textCursor();
    // True only with the caret at position 0 and nothing selected, so a selection that merely
    // starts at 0 does not count.
    return !c.hasSelection() && c.position() == 0;
}

bool TInplaceEditEx::atEnd() const
{
    const QTextCursor c = textCursor();
    return !c.hasSelection() && c.atEnd();
}

QString TInplaceEditEx::filtered(const QString& text)
{
    // FilterTypedText gets the column and the multi-line switch. When anything is refused the grid
    // is told through refuseChars, and only the accepted part is returned, which may be empty.
    const TypedText t = FilterTypedText(grid_->grid(), col_, text, multiLine_);
    if (!t.refused.isEmpty())
        grid_->refuseChars(t);
    return t.text;
}

void TInplaceEditEx::typeText(const QString& text)
{
    // A read-only editor takes nothing, and a fully refused text inserts nothing, so the cell
    // stays unchanged.
    if (isReadOnly())
        return;
    const QString t = filtered(text);
    if (!t.isEmpty())
        textCursor().insertText(t);
}

void TInplaceEditEx::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // A line break only where the column holds several lines (the grid handles plain Enter).
        if (multiLine_ && !isReadOnly())
            textCursor().insertText(QStringLiteral("\n"));
        return;
    }
    const QString text = e->text();
    // Text counts as typed when its first character is neither a control code (below 32) nor DEL
    // (127) and no Control, Alt or Meta is held; Shift alone still types. Ctrl+C, for example,
    // reaches the base editor as a shortcut.
    const bool printable = !text.isEmpty() && text.at(0).unicode() >= 32 && text.at(0).unicode() != 127 &&
                           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (printable && !isReadOnly()) {
        typeText(text);
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TInplaceEditEx::inputMethodEvent(QInputMethodEvent* e)
{
    // Preedit-only updates and read-only editors go through unchanged.
    if (e->commitString().isEmpty() || isReadOnly()) {
        QPlainTextEdit::inputMethodEvent(e);
        return;
    }
    const QString t = filtered(e->commitString());
    if (t == e->commitString()) {
        QPlainTextEdit::inputMethodEvent(e);
        return;
    }
    // Otherwise a copy keeps the preedit, its attributes and the replacement range, but carries
    // the filtered commit.
    QInputMethodEvent changed(e->preeditString(), e->attributes());
    changed.setCommitString(t, e->replacementStart(), e->replacementLength());
    QPlainTextEdit::inputMethodEvent(&changed);
}

bool TInplaceEditEx::canInsertFromMimeData(const QMimeData* source) const
{
    // Any data with text is accepted here; the filtering happens when it is inserted.
    return source->hasText();
}

void TInplaceEditEx::insertFromMimeData(const QMimeData* source)
{
    // Pasted or dropped data is inserted as plain text through typeText, so it follows the same
    // rules as typing.
    if (source->hasText())
        typeText(source->text());
}

void TInplaceEditEx::resizeEvent(QResizeEvent* e)
{
    QPlainTextEdit::resizeEvent(e);
    centreLine();
}

void TInplaceEditEx::centreLine()
{
    // One line sits in the middle of the cell, as the grid draws it.
    int top = 0;
    if (!multiLine_ && !wordWrap_) {
        // Example: a 16 px font gives an 18 px line, so a 30 px high editor gets top = (30 - 18) /
        // 2 = 6. A 12 px high editor gives a negative value, clamped to 0.
        const int line = fontMetrics().height() + 2;
        top = std::max(0, (height() - line) / 2);
    }
    setViewportMargins(0, top, 0, 0);
}
