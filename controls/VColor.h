#pragma once
// Colours as the settings and the designs store them: one integer R + 256·G + 65536·B.
#include <QColor>

inline QColor TColorToQColor(int c)
{
    if (c < 0)
        return {};
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

inline int QColorToTColor(const QColor& c)
{
    if (!c.isValid())
        return -1;
    return c.red() + 256 * c.green() + 65536 * c.blue();
}
