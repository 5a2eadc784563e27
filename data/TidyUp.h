#pragma once
// The tidy-up of old sheet files that the main menu offers.
#include <QString>
#include <QStringList>

struct TidyUpList {
    QStringList names;  // file names without folder, extension by extension, each run sorted
    QString marks;      // "1" for a file proposed for deletion, one character per name
};

// The files of the folder with the extensions of the comma text, each extension's names sorted
// ascending; a file is marked when its name begins with an ASCII digit and its day is more than
// 31 days before today.
TidyUpList TidyUpCandidates(const QString& folder, const QString& extensions);

// Lists the candidates in the check-list dialog with the caption as its prompt; on OK deletes every
// file left marked. Plays the OK sound on OK and the cancel sound otherwise; true on OK.
bool TidyUpSheets(const QString& folder, const QString& extensions, const QString& caption);
