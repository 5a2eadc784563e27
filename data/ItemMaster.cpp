#include "data/ItemMaster.h"

#include "base/DataFileState.h"
#include "base/DataFiles.h"
#include "base/Fields.h"
#include "base/Interaction.h"
#include "base/LargePages.h"
#include "base/ShiftJis.h"
#include "base/TextConv.h"
#include "data/BasicInfo.h"
#include "data/CategoryTree.h"
#include "base/RowLine.h"
#include "data/RowLineRead.h"

#include <QDir>
#include <QHash>
#include <QLocale>
#include <cmath>
#include <limits>

QStringList MasterList;
LineFieldIndex MasterNameIndex;
bool MasterReloadPending = false;

namespace {

std::function<void()>& SavedHook()
{
    static std::function<void()> hook;
    return hook;
}

// Name lookups of FindItem; valid for the MasterList it was built from.
struct NameIndex {
    QStringList builtFrom;
    QHash<QString, int> first; // case-folded name -> first line; built on the first lookup
    bool lookupsBuilt = false;
};

// The lookups of the names in MasterNameIndex. Built apart from the names, when the first lookup
// needs them: start-up and opening the master screen look nothing up.
void BuildLookups(NameIndex& index)
{
    if (index.lookupsBuilt)
        return;
    index.first.clear();
    index.first.reserve(MasterNameIndex.size());
    // From the last line up, so the first line of a name is the one that stays.
    for (qsizetype i = MasterNameIndex.size() - 1; i >= 0; --i)
        if (const QStringView name = MasterNameIndex.view(i); !name.isEmpty())
            index.first.insert(name.toString().toCaseFolded(), int(i));
    index.lookupsBuilt = true;
}

// The lines as they were last read from or written to the master file: shared with MasterList
// while nobody changed it, so the item master screen can open without reading the file again.
struct FiledMaster {
    QString path;
    QStringList lines;
    int apostrophes = 0; // lines whose apostrophes the load turned into "’"
    bool valid = false;
};

FiledMaster& Filed()
{
    static FiledMaster filed;
    return filed;
}

NameIndex& Index()
{
    static NameIndex index;
    return index;
}

// MasterNameIndex now holds the names of `lines`; the lookups follow on the first FindItem.
void IndexBuiltFor(const QStringList& lines)
{
    NameIndex& index = Index();
    index.builtFrom = lines;
    index.first = {};
    index.lookupsBuilt = false;
}

// FindItem on an index the caller has just rebuilt.
int FindIndexed(const QString& name)
{
    if (name.isEmpty())
        return -1;
    BuildLookups(Index());
    return Index().first.value(name.toCaseFolded(), -1);
}

} // namespace

// --- Loading and saving --------------------------------------------------------------------------

// From about 200,000 items the lines (two bytes a character) are worth moving onto large pages.
constexpr qsizetype LargePagesFromCharacters = 16 * 1024 * 1024;

bool LoadMasterList(QString* message)
{
    if (message)
        message->clear();
    // Each line is looked at as it is read, while it is still in the cache (a big master does not
    // fit there, and every further pass would read it from memory again): apostrophes, separators
    // and the name index.
    int adjusted = 0;
    qsizetype crowded = -1; // the first line with more separators than fields
    qsizetype characters = 0;
    LineFieldIndex names;
    TextFileResult r = ReadDataFile(MasterFile, [&](qsizetype i, QString& line) {
        if (i == 0) { // (again, when the reader starts over)
            adjusted = 0;
            crowded = -1;
            characters = 0;
            names.start(0);
        }
        characters += line.size();
        // A name like "Mac's" is kept whole, not cut at its apostrophe.
        if (KeepApostrophesAsText(line))
            ++adjusted;
        if (crowded < 0 && RowLineSeparators(line) >= FieldCount)
            crowded = i;
        names.add(line, MasterField::Name);
    });
    if (!r.ok()) {
        // The file no longer holds what was read from it before.
        Filed() = FiledMaster{};
        if (message)
            *message = r.error;
        return false;
    }
    MasterList = std::move(r.lines);
    names.finish(MasterList);
    MasterNameIndex = std::move(names);
    IndexBuiltFor(MasterList);
    // Sorting and writing a big master visit its lines in an order far from the one they were
    // read in, a different small page for nearly every line.
    if (characters >= LargePagesFromCharacters)
        KeepHeapOnLargePages();
    Filed() = FiledMaster{MasterFile, MasterList, adjusted, true};
    if (message) {
        if (crowded >= 0)
            *message = QStringLiteral("%1 の %2 行目は区切りの「,」が多すぎます。品目の項目は先頭の 13 個だけが使われます。")
                           .arg(QDir::toNativeSeparators(MasterFile))
                           .arg(crowded + 1);
        if (adjusted > 0) {
            if (!message->isEmpty())
                *message += u'\n';
            *message += ApostropheNotice(MasterFile, adjusted);
        }
    }
    return true;
}

QString SaveMasterList()
{
    const QString error = WriteDataFile(MasterFile, MasterList);
    if (!error.isEmpty())
        return error;
    Filed() = FiledMaster{MasterFile, MasterList, 0, true};
    MasterReloadPending = true;
    if (SavedHook())
        SavedHook()();
    return {};
}

void SetMasterSavedHook(std::function<void()> hook)
{
    SavedHook() = std::move(hook);
}

void ResetItemMaster()
{
    MasterList.clear();
    MasterNameIndex.clear();
    MasterReloadPending = false;
    Index() = NameIndex{};
    Filed() = FiledMaster{};
}

bool MasterListHoldsFile(int* apostrophes)
{
    const FiledMaster& filed = Filed();
    // Shared lines compare at once; an equal copy line by line, still far below reading the file.
    if (!filed.valid || filed.path != MasterFile || filed.lines != MasterList)
        return false;
    if (apostrophes)
        *apostrophes = filed.apostrophes;
    return true;
}

// --- Lookups -------------------------------------------------------------------------------------

void LineFieldIndex::build(const QStringList& lines, int field)
{
    start(lines.size());
    for (const QString& line : lines)
        add(line, field);
    finish(lines);
}

void LineFieldIndex::start(qsizetype count)
{
    lines_.clear();
    spans_.clear();
    spans_.reserve(count);
}

void LineFieldIndex::add(QStringView line, int field)
{
    const QStringView f = RowLineField(line, field);
    // An empty field may come back without a place in the line.
    // A line is far below 2^31 characters; a longer one is not looked up by name.
    if (f.isEmpty() || line.size() > std::numeric_limits<qint32>::max())
        spans_.append(Span{});
    else
        spans_.append(Span{qint32(f.data() - line.data()), qint32(f.size())});
}

void LineFieldIndex::finish(const QStringList& lines)
{
    Q_ASSERT(lines.size() == spans_.size());
    // Sharing the lines keeps every place valid whatever later happens to the caller's list.
    lines_ = lines;
}

void RebuildMasterNameIndex()
{
    NameIndex& index = Index();
    // The same lines (shared, or an equal copy) keep the index they have.
    if (MasterNameIndex.size() == MasterList.size() && index.builtFrom == MasterList) {
        index.builtFrom = MasterList;
        return;
    }
    MasterNameIndex.build(MasterList, MasterField::Name);
    IndexBuiltFor(MasterList);
}

int FindItem(const QString& name)
{
    if (name.isEmpty())
        return -1;
    // The index is only as good as the list it was made from.
    RebuildMasterNameIndex();
    return FindIndexed(name);
}

CategoryPlace FindCategory(const QString& name)
{
    const TreeModel& tree = CategoryTree;
    if (tree.isEmpty())
        return {};
    int found = tree.count() - 1;
    for (int i = 0; i < tree.count(); ++i)
        if (tree.text(i) == name) {
            found = i;
            break;
        }
    return {QString::number(found), tree.level(found)};
}

ItemRecord GetItemRecord(int index)
{
    if (index < 0 || index >= MasterList.size())
        return ItemRecord{};
    return ItemRecordOfLine(MasterList.at(index), index);
}

ItemRecord ItemRecordOfLine(const QString& line, int index)
{
    ItemRecord r;
    SplitToFields(u',', line);
    r.Reading = Cp932Left(Fields[MasterField::Reading], 10);
    r.ItemName = Cp932Left(Fields[MasterField::Name], 40);
    r.Category = Cp932Left(Fields[MasterField::Category], 30);
    r.Unit = Cp932Left(Fields[MasterField::Unit], 8);
    r.Spec = Cp932Left(Fields[MasterField::Spec], 8);
    r.Price = Cp932Left(Fields[MasterField::Price], 8);
    r.Stock = Cp932Left(TrimBlanks(Fields[MasterField::Stock]), 8);
    const CategoryPlace place = FindCategory(Fields[MasterField::Category]);
    r.CategoryNo = Cp932Left(place.position, 5);
    r.Level = place.level;
    r.LineIndex = index;
    return r;
}

QString AmountText(const QString& price, const QString& quantity)
{
    const double x = ParseFloat(price) * ParseFloat(quantity);
    if (x == 0)
        return {};
    // "%8.0f" of the value rounded as every number format rounds.
    return RoundedText(x).rightJustified(8);
}

// --- Stock between sheets and master -------------------------------------------------------------

void MasterStockToRows(QStringList& sheetLines, bool askCheck)
{
    QString check = QStringLiteral("0");
    if (askCheck && ConfirmBox(QStringLiteral("調査済みﾁｪｯｸﾏ-ｸ"), QStringLiteral("調査済みﾁｪｯｸﾏ-ｸをつけますか？"), false))
        check = QStringLiteral("1");
    RebuildMasterNameIndex();
    for (QString& line : sheetLines) {
        const int found = FindIndexed(RowLineField(line, 1).toString());
        if (found < 0)
            continue;
        SplitToFields(u',', MasterList.at(found));
        line = QStringList{check, Fields[MasterField::Name], Fields[MasterField::Category],
                           Fields[MasterField::Stock], Fields[MasterField::Unit], Fields[MasterField::Price],
                           QString(), QString()}
                   .join(u',');
    }
}

QString RowsToMasterStock(int mode, const QStringList& lines)
{
    RebuildMasterNameIndex();
    for (const QString& line : lines) {
        const QStringList items = CommaTextToList(line);
        const int found = FindIndexed(items.value(2));
        if (found < 0)
            continue;
        QString& master = MasterList[found];
        double stock = ParseFloat(items.value(3));
        // A line with all its fields and nothing to tidy around them: only the stock field is
        // replaced, in place; the result is the same as the general way below.
        {
            const QStringView body = RowLineBody(master);
            const qsizetype comment = master.indexOf(u'\'');
            const qsizetype bodyEnd = comment >= 0 ? comment : master.size();
            if (body.data() == master.constData() && body.size() == bodyEnd
                && body.count(u',') >= MasterField::Count - 1) {
                qsizetype begin = 0;
                for (int f = 0; f < MasterField::Stock; ++f)
                    begin = body.indexOf(u',', begin) + 1;
                qsizetype end = body.indexOf(u',', begin);
                if (mode == 2)
                    stock += ParseFloat(body.sliced(begin, end - begin).toString());
                master.replace(begin, end - begin, FormatQuantity(TanaBase.OrderQtyFormat, stock));
                continue;
            }
        }
        // Every field of the line, also those past the splitter's limit, so none is lost.
        QStringList fields = RowLineBody(master).toString().split(u',');
        while (fields.size() < MasterField::Count)
            fields << QString();
        if (mode == 2)
            stock += ParseFloat(fields[MasterField::Stock]);
        fields[MasterField::Stock] = FormatQuantity(TanaBase.OrderQtyFormat, stock);
        // What the splitter hides behind an apostrophe is kept, not dropped.
        const qsizetype comment = master.indexOf(u'\'');
        master = fields.join(u',') + (comment >= 0 ? master.mid(comment) : QString());
    }
    // Only stocks changed: the names of the index still hold.
    Index().builtFrom = MasterList;
    return SaveMasterList();
}

QString FormatQuantity(const QString& fmt, double value)
{
    // [-][width][.precision]type, nothing else: the format comes from a data file.
    qsizetype i = 0;
    const bool left = i < fmt.size() && fmt[i] == u'-';
    if (left)
        ++i;
    int width = 0;
    while (i < fmt.size() && IsAsciiDigit(fmt[i]) && width < 100)
        width = width * 10 + (fmt[i++].unicode() - u'0');
    int precision = -1;
    if (i < fmt.size() && fmt[i] == u'.') {
        ++i;
        precision = 0;
        while (i < fmt.size() && IsAsciiDigit(fmt[i]) && precision < 100)
            precision = precision * 10 + (fmt[i++].unicode() - u'0');
    }
    if (i + 1 != fmt.size() || !std::isfinite(value))
        return FloatText(value);
    precision = std::min(precision, 30);
    QLocale grouped(QLocale::C);
    grouped.setNumberOptions(QLocale::DefaultNumberOptions);
    QString text;
    switch (fmt[i].toLower().unicode()) {
    case u'f': text = QString::number(value, 'f', precision < 0 ? 2 : precision); break;
    case u'e': text = QString::number(value, 'E', precision < 0 ? 14 : std::max(0, precision - 1)); break;
    case u'g': text = precision < 0 ? FloatText(value) : QString::number(value, 'g', std::max(1, precision)); break;
    case u'n': text = grouped.toString(value, 'f', precision < 0 ? 2 : precision); break;
    case u'm': text = QChar(YenSign) + grouped.toString(value, 'f', precision < 0 ? 0 : precision); break;
    default: return FloatText(value);
    }
    if (text.size() < width)
        text = left ? text.leftJustified(width) : text.rightJustified(width);
    return text;
}
