/*
 * Draws a label with a drop shadow: its text appears once in black, shifted zura_ right and down,
 * then in fontColor_ on top. The size hint grows by zura_ in each direction to make room for the
 * shadow.
 */
#include "controls/VLabel3d.h"

#include <QPainter>

TVLabel3d::TVLabel3d(QWidget* parent)
    : QLabel(parent)
{
}

TVLabel3d::TVLabel3d(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
}

QSize TVLabel3d::sizeHint() const
{
    return QLabel::sizeHint() + QSize(zura_, zura_);
}

void TVLabel3d::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    // Shrinking by zura_ keeps the shifted shadow copy inside the contents rectangle.
    const QRect r = contentsRect().adjusted(0, 0, -zura_, -zura_);
    const int flags = int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    p.setPen(Qt::black);
    p.drawText(r.translated(zura_, zura_), flags, text());
    p.setPen(fontColor_);
    p.drawText(r, flags, text());
}
