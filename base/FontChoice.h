#pragma once
// The font dialog, asked through the interaction seam. A font travels as the text QFont::toString
// gives, so that this layer needs no GUI types.
#include "base/Interaction.h"

namespace Kind {
inline const QString ChooseFont = QStringLiteral("ChooseFont");
}

// Opens the font dialog on `font`; true and the chosen font on OK.
// Question: extra "font". Answer: button 0 = OK, text = the chosen font.
bool ChooseFont(QString& font);
