/*
 * Reads and writes the inventory's basic-information file and keeps its contents in process-wide
 * globals. TanaBase holds the company, department and settings values; PartnerLines holds the raw
 * lines of the partner block; PartnerNames and PartnerNamesText hold the names taken from those
 * lines. ParseBasicInfoLines fills the globals from lines, and BasicInfoLines writes them back in
 * the same key order. BuildPartnerRecords turns PartnerLines into PartnerRecords, so it must run
 * after a parse to reflect it. ResetBasicInfo empties all six globals.
 */
#include "data/BasicInfo.h"

#include "base/DataFileState.h"
#include "base/DataFiles.h"
#include "base/Dates.h"
#include "base/Fields.h"
#include "base/ShiftJis.h"
#include "base/TextConv.h"

#include <QFileInfo>

TTanaBase TanaBase;
QStringList PartnerLines;
QStringList PartnerNames;
QString PartnerNamesText;
QList<TJigyouSha> PartnerRecords;
int PartnerRecordCount = 0;

namespace {

const QString KeyCompany = QStringLiteral("本社=");
const QString KeyDepartment = QStringLiteral("事業=");
const QString KeyOffices = QStringLiteral("事業所");
const QString KeyManagers = QStringLiteral("棚卸責任者=");
const QString KeyCategories = QStringLiteral("群別名称=");
const QString KeyUnits = QStringLiteral("単位=");
const QString KeyReportName = QStringLiteral("棚卸報告書名=");
const QString KeyQtyFormat = QStringLiteral("発注量Fmt=");
const QString KeyPrintRows = QStringLiteral("印刷行数=");

// The value of the first line after the banner that begins with the key, with every occurrence of
// the key removed; empty when no line has the key.
QString KeyValue(const QStringList& lines, const QString& key)
{
    // The search starts at 1, so the banner line is never taken as a value.
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (lines[i].startsWith(key))
            return RemoveAll(lines[i], key);
    return {};
}

TJigyouSha EntityFrom(const QString& value)
{
    TJigyouSha e;
    // SplitToFields leaves its result in the shared Fields list, which the next split overwrites,
    // so the three values are taken at once.
    SplitToFields(u',', value);
    // Blanks around a value would not survive the next write and read; the screens trim them too.
    e.Name = TrimBlanks(Fields[0]);
    e.Tel = TrimBlanks(Fields[1]);
    e.Fax = TrimBlanks(Fields[2]);
    return e;
}

// A partner block whose closing separator is missing must not swallow the settings after it
// (a later write would then duplicate them): it also ends at the first line with a settings key.
bool EndsPartnerBlock(const QString& line)
{
    if (line.contains(u"***"))
        return true;
    for (const QString* key : {&KeyManagers, &KeyCategories, &KeyUnits, &KeyReportName, &KeyQtyFormat,
                               &KeyPrintRows})
        if (line.startsWith(*key))
            return true;
    return false;
}

QStringList PartnerBlock(const QStringList& lines)
{
    QStringList block;
    bool hasOffices = false;
    // The block is read only when some line after the banner begins with the offices key.
    for (qsizetype i = 1; i < lines.size() && !hasOffices; ++i)
        hasOffices = lines[i].startsWith(KeyOffices);
    if (!hasOffices)
        return block;
    qsizetype i = 1;
    // The search starts after the banner, whose own asterisks therefore do not count as the
    // opening separator.
    while (i < lines.size() && !lines[i].startsWith(u"***"))
        ++i;
    // The ++i steps past the opening separator, so the block holds only the lines between it and
    // the block's end.
    for (++i; i < lines.size() && !EndsPartnerBlock(lines[i]); ++i)
        block << lines[i];
    return block;
}

QString EntityLine(const QString& key, const TJigyouSha& e)
{
    return key + e.Name + u',' + e.Tel + u',' + e.Fax;
}

} // namespace

void ParseBasicInfoLines(const QStringList& lines)
{
    // Starting from an empty TTanaBase means any key missing from the file reads as an empty
    // value.
    TanaBase = TTanaBase{};
    if (lines.isEmpty())
        return;
    TanaBase.Company = EntityFrom(KeyValue(lines, KeyCompany));
    TanaBase.Department = EntityFrom(KeyValue(lines, KeyDepartment));

    PartnerLines = PartnerBlock(lines);
    PartnerNames.clear();
    for (const QString& line : std::as_const(PartnerLines)) {
        SplitToFields(u',', line);
        // The partner's name is the line's third field, unquoted; lines without one add no name.
        const QString name = UnquoteText(Fields[2]);
        if (!name.isEmpty())
            PartnerNames << name;
    }
    PartnerNamesText = ListToCommaText(PartnerNames);

    TanaBase.Managers = KeyValue(lines, KeyManagers);
    TanaBase.CategoryNames = KeyValue(lines, KeyCategories);
    TanaBase.Units = KeyValue(lines, KeyUnits);
    TanaBase.ReportName = KeyValue(lines, KeyReportName);
    TanaBase.OrderQtyFormat = KeyValue(lines, KeyQtyFormat);

    SplitToFields(u',', KeyValue(lines, KeyPrintRows));
    // Six numbers are taken in pairs, portrait then landscape: "40,30,50,35,60,45" gives
    // PrintRows[1] = {50, 35}.
    for (int i = 0; i < 3; ++i)
        TanaBase.PrintRows[i] = TPrintRows{ParseInt(Fields[2 * i]), ParseInt(Fields[2 * i + 1])};
}

bool ReadBasicInfo(QString* error)
{
    if (error)
        error->clear();
    // Existence is checked before the read so that a failure can be told apart as a missing file
    // or a damaged one.
    const bool exists = QFileInfo::exists(BasicInfoFile);
    TextFileResult r = ReadDataFile(BasicInfoFile);
    if (!r.ok()) {
        // A missing file means "no basic information yet"; a damaged one must not wipe memory.
        if (!exists)
            TanaBase = TTanaBase{};
        if (error)
            *error = r.error;
        return false;
    }
    // An empty file clears the information and reports failure without an error text.
    if (r.lines.isEmpty()) {
        TanaBase = TTanaBase{};
        return false;
    }
    ParseBasicInfoLines(r.lines);
    return true;
}

QStringList BasicInfoLines()
{
    const TTanaBase& b = TanaBase;
    const QString date = CurrentDateTime().date().toString(QStringLiteral("yyyy/MM/dd"));
    QStringList lines;
    // The banner carries today's date; the reader skips this line.
    lines << QStringLiteral("***** ストックル 棚卸基本情報ファイル %1 DeskApp *****").arg(date);
    lines << EntityLine(KeyCompany, b.Company);
    lines << EntityLine(KeyDepartment, b.Department);
    lines << KeyOffices;
    lines << QString::fromUtf16(PartnerSeparator);
    lines << PartnerLines;
    lines << QString::fromUtf16(PartnerSeparator);
    lines << KeyManagers + b.Managers;
    lines << KeyCategories + b.CategoryNames;
    lines << KeyUnits + b.Units;
    lines << KeyReportName + b.ReportName;
    lines << KeyQtyFormat + b.OrderQtyFormat;
    QStringList rows;
    for (const TPrintRows& p : b.PrintRows)
        rows << IntText(p.Portrait) << IntText(p.Landscape);
    lines << KeyPrintRows + rows.join(u',');
    return lines;
}

QString WriteBasicInfo()
{
    return WriteDataFile(BasicInfoFile, BasicInfoLines());
}

int BuildPartnerRecords()
{
    PartnerRecords.clear();
    // The list is sized to the line count, but only the first n entries are filled. With 5 lines,
    // one of them with a blank name, 4 are filled, and PartnerRecordCount says so.
    PartnerRecords.resize(PartnerLines.size());
    int n = 0;
    for (const QString& line : std::as_const(PartnerLines)) {
        const QStringList items = CommaTextToList(line);
        const auto item = [&items](int i) { return i < items.size() ? items[i] : QString(); };
        // Lines whose name is blank are skipped. The kept name is stored untrimmed, unlike the
        // company and department names.
        if (TrimBlanks(item(2)).isEmpty())
            continue;
        TJigyouSha& r = PartnerRecords[n++];
        // Checked only when the second item is exactly "1".
        r.Checked = item(1) == u"1";
        r.Name = item(2);
        r.Tel = item(3);
        r.Fax = item(4);
        r.Mail = item(5);
        r.OrderCategories = item(6);
    }
    PartnerRecordCount = n;
    return n;
}

void ResetBasicInfo()
{
    TanaBase = TTanaBase{};
    PartnerLines.clear();
    PartnerNames.clear();
    PartnerNamesText.clear();
    PartnerRecords.clear();
    PartnerRecordCount = 0;
}
