/*
 * Formats numbers with thousands commas and removes them again. TEditEx regroups after every user
 * edit and keeps the cursor's distance from the end. Text() strips the commas, so callers read a
 * plain number.
 */
#include "controls/EditEx.h"

#include <QKeyEvent>
#include <QRegularExpression>

QString GroupThousands(const QString& text)
{
    // Optional sign, digits, then an optional point with any digits, so "12." matches. "1e5" and
    // empty text do not match and come back unchanged.
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d+)(\\.\\d*)?$"));
    const QRegularExpressionMatch m = number.match(UngroupThousands(text));
    if (!m.hasMatch())
        return text;
    const QString digits = m.captured(2);
    QString grouped;
    for (int i = 0; i < digits.size(); ++i) {
        // A comma goes before digit i when the digits left from i are a multiple of three. For
        // "1234567" that is at i=1 (6 left) and i=4 (3 left), giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += u',';
        grouped += digits[i];
    }
    return m.captured(1) + grouped + m.captured(3);
}

QString UngroupThousands(const QString& text)
{
    QString t = text;
    t.remove(u',');
    return t;
}

TEditEx::TEditEx(QWidget* parent)
    : QLineEdit(parent)
{
    // textEdited fires only for user edits, not for setText, so regroup's own setText does not
    // call it again.
    connect(this, &QLineEdit::textEdited, this, [this] { regroup(); });
}

void TEditEx::setThousands(bool on)
{
    thousands_ = on;
    regroup();
}

QString TEditEx::Text() const
{
    return thousands_ ? UngroupThousands(text()) : text();
}

void TEditEx::SetText(const QString& text)
{
    setText(thousands_ ? GroupThousands(text) : text);
}

void TEditEx::regroup()
{
    if (!thousands_)
        return;
    const QString now = text();
    const QString grouped = GroupThousands(now);
    if (grouped == now)
        return;
    // Keep the cursor at the same distance from the end.
    const int fromEnd = int(now.size()) - cursorPosition();
    setText(grouped);
    setCursorPosition(qMax(0, int(grouped.size()) - fromEnd));
}

void TEditEx::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Accepted after emitting, so the key goes no further up to the parent; editingFinished is
        // not emitted on this path.
        Q_EMIT returnPressed();
        e->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Ignored, so these keys go on to the parent widget.
        e->ignore();
        return;
    default:
        QLineEdit::keyPressEvent(e);
    }
}
