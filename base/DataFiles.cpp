/*
 * Holds the program-wide paths and derives them from one program folder: ResolveFolders fills
 * DataDir and ScrJpgDir from ProgramDir, and ResolveDataFiles adds the fixed data files and
 * today's dated sheet names on top. DatedFileName picks the first free date-based name in a
 * folder; OfferDatedName proposes it to the user, and ChooseFile puts a chosen name back into
 * DataDir. RemoveSaveLeftovers and FolderHoldsData judge a folder's files by name only. The path
 * globals are empty until SetProgramDir or ResolveDataFiles runs, though DataPath resolves the
 * folders itself when DataDir is still empty.
 */
#include "base/DataFiles.h"

#include "base/DataFolderLock.h"
#include "base/Dates.h"
#include "base/Interaction.h"
#include "base/TextConv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

QString ProgramDir;
QString DataDir;
QString ScrJpgDir;
QString BasicInfoFile;
QString CategoryFile;
QString MasterFile;
QString StocktakeExt;
QString OrderExt;
QString CurrentStocktakeFile;
QString CurrentOrderFile;

namespace {

// ProgramDir is kept when already set, so a folder given to SetProgramDir survives; without a
// QCoreApplication instance the working folder is used instead.
void ResolveFolders()
{
    if (ProgramDir.isEmpty()) {
        QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
        if (dir.isEmpty())
            dir = QDir::currentPath();
        ProgramDir = QDir::cleanPath(dir);
    }
    DataDir = ProgramDir + QStringLiteral("/text");
    ScrJpgDir = ProgramDir + QStringLiteral("/ScrJpg");
}

} // namespace

void SetProgramDir(const QString& dir)
{
    ProgramDir = QDir::cleanPath(dir);
    ResolveFolders();
}

void ResolveDataFiles()
{
    ResolveFolders();
    BasicInfoFile = DataDir + QStringLiteral("/Prg基本.txt");
    CategoryFile = DataDir + QStringLiteral("/棚卸分類.txt");
    MasterFile = DataDir + QStringLiteral("/品目Mas.txt");
    StocktakeExt = QStringLiteral("zik");
    // Needs DataDir from ResolveFolders and reads the current date (which tests can fix); on 14
    // December 2023 with no such file this gives DataDir/231214.zik.
    CurrentStocktakeFile = DatedFileName(DataDir + u'/', StocktakeExt);
    OrderExt = QStringLiteral("ord");
    CurrentOrderFile = DatedFileName(DataDir + u'/', OrderExt);
}

void ResetDataFiles()
{
    for (QString* s : {&ProgramDir, &DataDir, &ScrJpgDir, &BasicInfoFile, &CategoryFile, &MasterFile,
                       &StocktakeExt, &OrderExt, &CurrentStocktakeFile, &CurrentOrderFile})
        s->clear();
}

QString DataPath(const QString& name)
{
    if (DataDir.isEmpty())
        ResolveFolders();
    return DataDir + u'/' + name;
}

QString DatedFileName(const QString& folder, const QString& ext)
{
    QString dotExt = ext.startsWith(u'.') ? ext : u'.' + ext;
    QString dir = folder;
    if (!dir.isEmpty() && !dir.endsWith(u'/') && !dir.endsWith(u'\\'))
        dir += u'/';
    const QString base = dir + DateText(6, Today());
    QString candidate = base + dotExt;
    if (!QFileInfo::exists(candidate))
        return candidate;
    // Counters are tried in order, so with 231214.zik and 231214001.zik taken the next name is
    // 231214002.zik.
    for (int n = 1; n <= 999; ++n) {
        candidate = base + QString::number(n).rightJustified(3, u'0') + dotExt;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return candidate;
}

QString FileNamePart(const QString& path)
{
    // Either separator counts; when neither occurs both searches give -1, so the whole path is
    // taken as the name.
    const qsizetype at = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(at + 1);
}

QString FolderPart(const QString& path)
{
    const qsizetype at = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    // A bare name gives an empty folder, and DatedFileName then adds no separator in front of the
    // date.
    return at < 0 ? QString() : path.left(at);
}

QString ExtensionPart(const QString& path)
{
    const QString name = FileNamePart(path);
    // The dot is looked for in the name only, so a dot in a folder is never taken as the
    // extension; "a.b.zik" gives "zik".
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString OfferDatedName(const QString& path)
{
    const QString name = FileNamePart(path);
    // A name beginning with a digit is taken as already dated and kept without asking.
    if (!name.isEmpty() && IsAsciiDigit(name[0]))
        return path;
    const QString dated = DatedFileName(FolderPart(path), ExtensionPart(path));
    // The message is comma text: each part is quoted so blanks in a file name stay on their line.
    const QString text = ListToCommaText({QStringLiteral("現在のﾌｧｲﾙ名は「%1」です。").arg(name),
                                          QStringLiteral("日付けﾌｧｲﾙ名に変更する事もできます。"), QString(),
                                          QStringLiteral("日付けﾌｧｲﾙ名「%1」に変更しますか？").arg(FileNamePart(dated))});
    return ConfirmBox(QStringLiteral("確認"), text, false) ? dated : path;
}

namespace {
bool ChooseFile(bool save, const QString& ext, QString& path)
{
    const QString filter = QStringLiteral("Text (*.%1)").arg(ext);
    QString proposed = FileNamePart(path);
    // When opening, a file that no longer exists is not proposed as the starting name.
    if (!save && !path.isEmpty() && !QFileInfo::exists(path))
        proposed.clear();
    const QString chosen = save ? AskSaveFileName(DataDir, filter, ext, proposed)
                                : AskOpenFileName(DataDir, filter, ext, proposed);
    if (chosen.isEmpty())
        return false;
    QString name = FileNamePart(chosen);
    // A save typed without an extension gets ext; whatever folder was chosen is dropped, since
    // DataPath puts the name back into DataDir.
    if (save && !ext.isEmpty() && ExtensionPart(name).isEmpty())
        name += u'.' + ext;
    path = DataPath(name);
    return true;
}
} // namespace

bool ChooseSaveFile(const QString& ext, QString& path)
{
    return ChooseFile(true, ext, path);
}

bool ChooseOpenFile(const QString& ext, QString& path)
{
    return ChooseFile(false, ext, path);
}

QStringList RemoveSaveLeftovers(const QString& folder)
{
    // A save writes name.XXXXXX beside the file and renames it over the file at the end.
    static const QRegularExpression leftover(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
    const QStringList fixed{FileNamePart(BasicInfoFile), FileNamePart(CategoryFile), FileNamePart(MasterFile)};
    QStringList removed;
    QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        const QRegularExpressionMatch m = leftover.match(name);
        if (!m.hasMatch())
            continue;
        // Six digits or six small letters is what a person names a copy ("backup", "202612");
        // a save's random name hardly ever is, so such a file is left alone.
        const QString suffix = name.right(6);
        if (std::all_of(suffix.begin(), suffix.end(), [](QChar c) { return c.isDigit(); })
            || std::all_of(suffix.begin(), suffix.end(), [](QChar c) { return c >= u'a' && c <= u'z'; }))
            continue;
        // The part before the suffix counts as ours when it is one of the three fixed files or
        // ends in zik, ord or tvt in any case; "品目Mas.txt.a7Kq2Z" is removed, "notes.doc.a7Kq2Z"
        // stays.
        const QString saved = m.captured(1);
        const QString ext = ExtensionPart(saved).toLower();
        const bool ours = fixed.contains(saved) || ext == QStringLiteral("zik") || ext == QStringLiteral("ord") || ext == QStringLiteral("tvt");
        // Only names actually removed are returned; one that cannot be removed is left without a
        // report.
        if (ours && dir.remove(name))
            removed << name;
    }
    return removed;
}

bool FolderHoldsData(const QString& folder)
{
    // Hidden and system files count as data, subfolders do not; an empty or missing folder gives
    // false.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        if (name != DataFolderLock::FileName())
            return true;
    return false;
}
