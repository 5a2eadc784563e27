#pragma once
// The item entry dialog, asked through the interaction seam; the item master layer registers the
// real dialog for it.
#include "base/Interaction.h"

namespace Kind {
inline const QString EditItemRow = QStringLiteral("EditItemRow");
}

// Question: title, extra "row" (the comma text of the row, row number included) and "color"
// (R + 256·G + 65536·B). Answer: button 0 = OK, text = the edited row as comma-separated values.
// True and the edited text on OK.
bool EditItemRow(const QString& title, const QString& rowText, int color, QString& result);
