#pragma once
// The partner entry question: one row of the partner table edited as a form (TVSysnewF), asked
// through the interaction seam.
#include "base/Interaction.h"

#include <QStringList>
#include <functional>

class TreeModel;

namespace Kind {
inline const QString EditPartnerLine = QStringLiteral("EditPartnerLine");
}

// The labels of the form's rows: "No", then the six fields.
QString PartnerEntryLabels();
// The number of fields the form edits (取引ﾌﾗｸﾞ, 取引先名, TEL, Fax, ﾒ-ﾙｱﾄﾞﾚｽ, 発注分類).
inline constexpr int PartnerFieldCount = 6;

// The six field values of a partner line (comma text: No, then the fields). The row number is
// dropped; missing items are empty; items after the sixth field are ignored. The flag is "1" when
// the item is exactly "1" and "0" otherwise.
QStringList PartnerFieldsOfLine(const QString& line);
// The line the form gives back: "," followed by every field trimmed, in double quotes (inner
// quotes doubled) and followed by ",". The flag is "1" for "1" and "0" for anything else.
QString PartnerLineOfFields(const QStringList& fields);

// EditPartnerLine: the form with the title, filled from line. On OK line becomes the form's line
// and true is returned; abort, Esc then Enter or closing the window leave line unchanged. The OK
// or cancel sound follows. The colour is accepted and not used.
// Question: title, lines = the six field values. Answer: button 0 = OK, value = the six values.
bool EditPartnerLine(const QString& title, QString& line, int colour = 0);

// How the form's "e" button chooses the order categories: title, the current text (in and out,
// names each followed by ","); true on OK. While unset the button asks SelectCategories over the
// category tree of the basic information without its root.
using PartnerCategoryChooser = std::function<bool(const QString& title, QString& text)>;
PartnerCategoryChooser& PartnerCategoryChooserHook();
