#pragma once
// Fonts as the designs give them: a base font at a point size, bold or not.
#include <QFont>

inline QFont SizedFont(const QFont& base, int pointSize, bool bold)
{
    QFont f = base;
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}
