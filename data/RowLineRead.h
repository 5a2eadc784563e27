#pragma once
// Row lines as they come from a sheet or master file. The line form cannot hold an apostrophe (it
// starts a comment), yet older files hold names like "Mac's" that were typed before the editors
// replaced it; cut at the apostrophe, such a line would show "Mac" and empty cells and be written
// back cut. Reading takes every apostrophe of a row line as the "’" typing puts there instead,
// except in a line that begins with one: that whole line is a comment and stays as it is.
// Other files (basic information, trees, settings) keep the comment rule unchanged.
#include <QString>
#include <QStringList>

// True when the line held an apostrophe that is now "’".
bool KeepApostrophesAsText(QString& line);
// The same for every line; returns how many lines were changed.
int KeepApostrophesAsText(QStringList& lines);
// What the user is told once per file when `count` lines of it were changed.
QString ApostropheNotice(const QString& path, int count);
