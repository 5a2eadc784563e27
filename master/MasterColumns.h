#pragma once
// The item master grid's column captions, shared by the screen and the item entry dialog.
#include <QString>
#include <QStringList>

// "No", "Ck", "品名", … "備考": the 14 columns in order.
QStringList MasterColumnCaptions();
// The caption list handed to the entry dialog: every caption followed by ",".
QString MasterCaptionText();
