/*
 * RunDataReset asks for the marks and a confirmation, then ApplyDataReset changes the files. It
 * resets the category tree from the template, copies the item master aside and writes it empty,
 * and moves the stocktake and order sheets out of the data folder. Every file taken out goes into
 * one AsideFolder beside the data folder, which is created on first use and handed to
 * RecycleFolder at the end. A failing step adds its message to the report's errors, and the marked
 * steps after it still run. The marks travel through the dialog as text with one digit per box, in
 * Order's sequence.
 */
#include "baseinfo/DataReset.h"

#include "base/Backups.h"
#include "base/DataFiles.h"
#include "data/CategoryTree.h"
#include "data/FileOps.h"
#include "data/ItemMaster.h"
#include "data/TreeModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// This sequence fixes which digit of the marks text belongs to which member, and it matches the
// captions of DataResetCaptions. For example, the third digit is partners and the sixth is master.
QList<bool DataResetMarks::*> Order()
{
    return {&DataResetMarks::company,  &DataResetMarks::managers, &DataResetMarks::partners,
            &DataResetMarks::categories, &DataResetMarks::units,  &DataResetMarks::master,
            &DataResetMarks::stocktakeFiles, &DataResetMarks::orderFiles};
}

// A free name in folder for name: name, then name-1, name-2 …
QString FreeName(const QString& folder, const QString& name)
{
    // A number is appended after the whole name, extension included. If "a.zik" and "a.zik-1"
    // already exist, the loop yields "a.zik-2".
    QString candidate = name;
    for (int n = 1; QFileInfo::exists(folder + u'/' + candidate); ++n)
        candidate = name + u'-' + QString::number(n);
    return candidate;
}

// Collects the files taken out of the data folder in one folder beside it, which goes to the
// trash at the end.
class AsideFolder {
public:
    // The folder is a sibling of the data folder: a data folder "Data" gives "Data.reset".
    AsideFolder() : path_(QDir(DataDir).absolutePath() + QStringLiteral(".reset")) {}

    // mkpath also succeeds when the folder already exists, so ensure can run before every file.
    // used_ tells finish that there is something to send to the trash.
    bool ensure(QString& error)
    {
        if (!QDir().mkpath(path_)) {
            error = QStringLiteral("Cannot create ") + QDir::toNativeSeparators(path_);
            return false;
        }
        used_ = true;
        return true;
    }
    // The free name keeps files of the same name, from several steps or earlier resets, from
    // overwriting each other. When the rename fails, the file stays in the data folder and only
    // the message is returned.
    QString moveIn(const QString& file)
    {
        QString error;
        if (!ensure(error))
            return error;
        const QString name = QFileInfo(file).fileName();
        if (!QFile::rename(file, path_ + u'/' + FreeName(path_, name)))
            return QStringLiteral(u"%1 を移せません。").arg(QDir::toNativeSeparators(file));
        return {};
    }
    // The original stays in place, because ResetMaster goes on to overwrite it with an empty
    // master.
    QString copyIn(const QString& file)
    {
        QString error;
        if (!ensure(error))
            return error;
        const QString name = QFileInfo(file).fileName();
        if (!QFile::copy(file, path_ + u'/' + FreeName(path_, name)))
            return QStringLiteral(u"%1 の控えを作れません。").arg(QDir::toNativeSeparators(file));
        return {};
    }
    // Sends the folder to the trash (or keeps it dated beside the data folder).
    QString finish(QString* keptAt)
    {
        // If no file was moved or copied, the folder was never created and there is nothing to
        // recycle.
        if (!used_)
            return {};
        if (!RecycleFolder(path_, keptAt))
            return QStringLiteral(u"%1 をごみ箱へ移せません。").arg(QDir::toNativeSeparators(path_));
        return {};
    }

private:
    QString path_;
    bool used_ = false;
};

// The template is loaded into a separate model, so a failed load leaves tree untouched. Only a
// good load gets the root above it, level 1 shown and item 0 selected, and then it replaces tree.
void ResetCategories(TreeModel& tree, DataResetReport& report)
{
    TreeModel read;
    const QString error = LoadTree(read, DataPath(CategoryTemplateName()), false);
    if (!error.isEmpty()) {
        // A broken template changes nothing: the user still has the tree as it was.
        report.errors << error;
        ErrorBox(QStringLiteral(u"分類名称"), error, QStringLiteral(u"分類のひな形を読み込めません。"));
        return;
    }
    read.AddRootAbove(QStringLiteral(u"全体"));
    read.ShowLevel(1);
    read.select(0);
    tree = read;
    RefreshCategoryLists(tree);
}

// The copy comes before the emptying. When there is no master file, nothing is copied and the
// master is still emptied and written.
void ResetMaster(AsideFolder& aside, DataResetReport& report)
{
    if (QFileInfo::exists(MasterFile)) {
        const QString error = aside.copyIn(MasterFile);
        if (!error.isEmpty()) {
            // Without a copy of the old master it is not emptied.
            report.errors << error;
            ErrorBox(QStringLiteral(u"品目マスタ－"), error);
            return;
        }
        report.setAside << FileNamePart(MasterFile);
    }
    const QStringList before = MasterList;
    MasterList.clear();
    const QString error = SaveMasterList();
    // When the write fails, MasterList is restored, so memory keeps the entries that were there
    // before the reset. The copy stays in the aside folder and is already listed in setAside.
    if (!error.isEmpty()) {
        MasterList = before;
        report.errors << error;
        ErrorBox(QStringLiteral(u"品目マスタ－"), error, QStringLiteral(u"品目マスタ－を書き込めません。"));
    }
}

// Each matching file of the data folder is moved on its own. A file that cannot be moved is
// reported and does not stop the others.
void SetAsideSheets(const QString& ext, AsideFolder& aside, DataResetReport& report)
{
    QStringList names;
    ListFiles(DataDir, ext, QString(), false, names);
    for (const QString& name : std::as_const(names)) {
        const QString error = aside.moveIn(DataPath(name));
        if (error.isEmpty())
            report.setAside << name;
        else
            report.errors << error;
    }
}

} // namespace

// The default marks give "00010111": categories, master and both kinds of sheet files.
QString DataResetMarks::toText() const
{
    QString text;
    for (bool DataResetMarks::*m : Order())
        text += this->*m ? u'1' : u'0';
    return text;
}

// Any position that is missing or not '1' stays unmarked, and characters after the eighth are
// ignored. For example, "1" marks only company, and the empty text gives none().
DataResetMarks DataResetMarks::fromText(const QString& text)
{
    DataResetMarks marks;
    const QList<bool DataResetMarks::*> order = Order();
    for (qsizetype i = 0; i < order.size(); ++i)
        marks.*order[i] = i < text.size() && text[i] == u'1';
    return marks;
}

QStringList DataResetCaptions()
{
    return {QStringLiteral(u"会社情報"),
            QStringLiteral(u"担当責任者"),
            QStringLiteral(u"取引先情報"),
            QStringLiteral(u"分類名称"),
            QStringLiteral(u"単位"),
            QStringLiteral(u"ｻﾝﾌﾟﾙ品目デ－タを全てクリア－"),
            QStringLiteral(u"棚卸で使用した作業ﾌｧｲﾙを全て削除"),
            QStringLiteral(u"発注で使用した作業ﾌｧｲﾙを全て削除")};
}

QString CategoryTemplateName()
{
    return QStringLiteral(u"分類AB.tvt");
}

DataResetReport ApplyDataReset(const DataResetMarks& marks, TreeModel& tree)
{
    DataResetReport report;
    // The item master written empty is kept as it was, named after the reset.
    BackupLabelScope label(QStringLiteral(u"クリアの前"));
    // All four steps share this one folder, so everything removed by one reset ends up together.
    // The steps run in a fixed order: categories, master, stocktake sheets, order sheets.
    AsideFolder aside;
    if (marks.categories)
        ResetCategories(tree, report);
    if (marks.master)
        ResetMaster(aside, report);
    if (marks.stocktakeFiles)
        SetAsideSheets(StocktakeExt, aside, report);
    if (marks.orderFiles)
        SetAsideSheets(OrderExt, aside, report);
    const QString error = aside.finish(&report.keptAt);
    if (!error.isEmpty())
        report.errors << error;
    return report;
}

bool RunDataReset(TreeModel& tree, DataResetMarks* screenClears)
{
    // The marks are cleared first, so every false return leaves *screenClears unmarked.
    if (screenClears)
        *screenClears = DataResetMarks::none();
    Question q;
    q.kind = Kind::DataReset;
    q.title = QStringLiteral(u"ストックルをｸﾘｱ-し、新たに始める。");
    q.lines = DataResetCaptions();
    q.buttons = {QStringLiteral(u"実行"), QStringLiteral(u"中止")};
    // The dialog starts from the default marks, and the answer's text comes back as the user's
    // marks.
    q.extra.insert(QStringLiteral("marks"), DataResetMarks().toText());
    const Answer a = Ask(q);
    if (!a.accepted())
        return false;
    const DataResetMarks marks = DataResetMarks::fromText(a.text);
    if (!ConfirmBox(QStringLiteral(u"確　認"),
                    QStringLiteral(u"時間をかけて、準備された,デ－タを一瞬で失いかねません。,,"
                                   u"マ－クされたデ－タをクリアして,よろしいですか。"),
                    false))
        return false;
    ApplyDataReset(marks, tree);
    // The marks reach the caller only after the files were changed, and the screen clears company,
    // managers, partners and units from them.
    if (screenClears)
        *screenClears = marks;
    return true;
}
