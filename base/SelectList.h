#pragma once
// The check-list dialog "項目の選択": the user marks entries of a list (columns to copy, duplicate
// items to delete, tables to print, files to tidy up). Asked through the interaction seam.
#include "base/Interaction.h"

#include <QList>

namespace Kind {
inline const QString SelectList = QStringLiteral("SelectListMarks");
}

// Question: title "項目の選択", lines = the entries, extra "marks" (one "1"/"0" per entry) and
// "prompt" (empty: the dialog keeps its own text). Answer: button 0 = OK, text = the marks.

// Entry i starts checked when character i of marks is "1"; on OK marks holds one "1" or "0" per
// entry. Sound 1 follows OK, sound 0 a cancel.
bool SelectListMarks(const QStringList& entries, QString& marks, const QString& prompt);
// Entry i starts checked when bit i of bits is set. On OK bits := the checked entries as bits and
// the result holds i + 1 for every checked entry below 50; on cancel the result is empty and bits
// stay as they were.
QList<int> SelectListBits(const QStringList& entries, qint64& bits);
