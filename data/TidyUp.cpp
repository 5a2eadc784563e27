#include "data/TidyUp.h"

#include "base/Dates.h"
#include "base/Interaction.h"
#include "base/TextConv.h"
#include "data/FileOps.h"

#include <QDir>
#include <algorithm>

namespace {
// The check-list dialog "項目の選択" is a screen above this layer; it is asked through the seam with
// the question it answers (entries, "marks" one "1"/"0" each, "prompt"; answer text = the marks).
bool AskListMarks(const QStringList& entries, QString& marks, const QString& prompt)
{
    Question q;
    q.kind = QStringLiteral("SelectListMarks");
    q.title = QStringLiteral(u"項目の選択");
    q.lines = entries;
    q.buttons = {QStringLiteral("Ok"), QStringLiteral(u"中止")};
    q.extra.insert(QStringLiteral("marks"), marks);
    q.extra.insert(QStringLiteral("prompt"), prompt);
    const Answer a = Ask(q);
    if (a.button != 0)
        return false;
    QString out(entries.size(), u'0');
    for (qsizetype i = 0; i < entries.size() && i < a.text.size(); ++i)
        if (a.text[i] == u'1')
            out[i] = u'1';
    marks = out;
    return true;
}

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
        std::sort(names.begin(), names.end());
        for (const QString& name : names) {
            const bool dated = !name.isEmpty() && name[0] >= u'0' && name[0] <= u'9';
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
    const bool ok = AskListMarks(list.names, list.marks, caption);
    if (ok) {
        for (qsizetype i = 0; i < list.names.size(); ++i) {
            if (i < list.marks.size() && list.marks[i] == u'1')
                DeleteFileByName(Join(folder, list.names[i]));
        }
    }
    PlayResult(ok);
    return ok;
}
