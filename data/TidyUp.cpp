/*
 * Builds a list of the files in a folder that have the given extensions, proposes the old dated
 * ones for deletion, and lets the user change the proposal in a check-list dialog.
 * TidyUpCandidates fills two parallel sequences, names and a one-character mark per name.
 * TidyUpSheets hands both to SelectListMarks, which edits the marks in place, and then deletes
 * every name still marked "1".
 */
#include "data/TidyUp.h"

#include "base/Dates.h"
#include "base/Interaction.h"
#include "base/SelectList.h"
#include "base/TextConv.h"
#include "data/FileOps.h"

#include <QDir>
#include <algorithm>

namespace {

// "C:/x/" with "a.txt" and "C:/x" with "a.txt" both give "C:/x/a.txt".
QString Join(const QString& folder, const QString& name)
{
    // The menu passes the folder with a trailing separator; either form works.
    if (folder.endsWith(u'/') || folder.endsWith(QDir::separator()))
        return folder + name;
    return folder + u'/' + name;
}
} // namespace

TidyUpList TidyUpCandidates(const QString& folder, const QString& extensions)
{
    TidyUpList out;
    const DateValue today = Today();
    const QStringList exts = CommaTextToList(extensions, true);
    for (const QString& ext : exts) {
        QStringList names;
        ListFiles(folder, ext, {}, false, names);
        // Sorted per extension only, so the extensions keep the order of the comma text and each
        // run is ascending.
        std::sort(names.begin(), names.end());
        for (const QString& name : names) {
            // Names not starting with a digit are still listed, unmarked, so the user can mark
            // them by hand.
            const bool dated = !name.isEmpty() && name[0] >= u'0' && name[0] <= u'9';
            // A file whose day is 40 days ago is marked; one exactly 31 days ago is not.
            const bool old = dated && today - FileDay(Join(folder, name)) > 31;
            out.names << name;
            out.marks += old ? u'1' : u'0';
        }
    }
    return out;
}

bool TidyUpSheets(const QString& folder, const QString& extensions, const QString& caption)
{
    TidyUpList list = TidyUpCandidates(folder, extensions);
    // The check list plays the OK or cancel sound itself.
    const bool ok = SelectListMarks(list.names, list.marks, caption);
    if (ok) {
        for (qsizetype i = 0; i < list.names.size(); ++i) {
            // Names without a matching mark character are left alone.
            if (i < list.marks.size() && list.marks[i] == u'1')
                DeleteFileByName(Join(folder, list.names[i]));
        }
    }
    return ok;
}
