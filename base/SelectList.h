#pragma once
// The check-list dialog "項目の選択", asked through the interaction seam so that the layers below
// the dialog (the tidy-up of old sheets) can ask it and tests can answer it.
#include "base/Interaction.h"

namespace Kind {
inline const QString SelectList = QStringLiteral("SelectListMarks");
}

// Shows the entries with check marks: entry i starts checked when character i of marks is "1".
// On OK marks becomes one character per entry, "1" checked and "0" not; on cancel it stays.
// An empty prompt keeps the dialog's designed prompt. Plays the result sound after the close.
// Question: lines = the entries; extra "marks", "prompt". Answer: button 0 = Ok, text = the marks.
bool SelectListMarks(const QStringList& entries, QString& marks, const QString& prompt);
