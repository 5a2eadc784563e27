#pragma once
// The category tree printed as a text outline in the fixed-pitch font.
#include <QString>
#include <QStringList>

class TreeModel;

// The lines as printed: the heading (title and today's date), the rule line, then every outline
// line after four half-width blanks.
QStringList TreeOutlinePrintLines(const TreeModel& tree, const QString& title, int indent);

// Prints lines as plain text in the fixed-pitch font at a size (points): one printed line per
// line from the top-left corner of the printable area, a new page when a page is full, all in one
// document. False when the printer refused (already reported).
bool PrintPlainTextLines(const QStringList& lines, int fontSize);

// Prints the outline of the tree under its heading (the category tree editor: its caption, 15 pt,
// indent 4). The caller has shown the printer dialog.
bool TreeOutlinePrint(const TreeModel& tree, const QString& title, int fontSize, int indent);
