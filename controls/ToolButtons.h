#pragma once
// One factory for the small tool buttons of the screens' tool bars: a named button with a text (or
// a standard icon), a hint and the look its bar wants.
#include <QFont>
#include <QSize>
#include <QString>
#include <QStyle>
#include <optional>

class QToolButton;
class QWidget;

struct ToolButtonLook {
    bool autoRaise = false;                              // flat until the pointer is over it
    QSize minimumSize;                                   // none when empty
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase; // SP_CustomBase: the text is shown
    std::optional<QFont> font;                           // the parent's font when none
    bool pointingHand = false;                           // the hand pointer over it
    bool takesFocus = true;                              // false: clicks leave the focus where it is
};

// The button, a child of parent. With an icon the text stays the button's text (for tests and
// accessibility) but only the icon shows.
QToolButton* MakeToolButton(QWidget* parent, const QString& name, const QString& text, const QString& hint,
                            const ToolButtonLook& look = {});
