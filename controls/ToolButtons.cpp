/*
 * Creates a child QToolButton with its name, text and tooltip, then applies only those parts of a
 * ToolButtonLook that differ from the defaults, so a default look leaves the button as Qt makes
 * it.
 */
#include "controls/ToolButtons.h"

#include <QToolButton>

QToolButton* MakeToolButton(QWidget* parent, const QString& name, const QString& text, const QString& hint,
                            const ToolButtonLook& look)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    // SP_CustomBase marks "no icon". The icon comes from the parent's style, so this branch needs
    // a parent.
    if (look.icon != QStyle::SP_CustomBase) {
        b->setIcon(parent->style()->standardIcon(look.icon));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    b->setAutoRaise(look.autoRaise);
    if (!look.minimumSize.isEmpty())
        b->setMinimumSize(look.minimumSize);
    if (look.font)
        b->setFont(*look.font);
    if (look.pointingHand)
        b->setCursor(Qt::PointingHandCursor);
    if (!look.takesFocus)
        b->setFocusPolicy(Qt::NoFocus);
    return b;
}
