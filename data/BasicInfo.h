#pragma once
// The basic information: company, department, partners, managers, categories, units and print
// settings, as held in memory and in the basic information file.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// One business entity: a partner, or the company or the department.
struct TJigyouSha {
    bool Checked = false;        // the partner takes part in ordering
    QString Name;
    QString Tel;
    QString Fax;
    QString Mail;                // partners only
    QString OrderCategories;     // the categories ordered from this partner

    bool operator==(const TJigyouSha&) const = default;
};

// Rows per printed page, portrait and landscape.
struct TPrintRows {
    int Portrait = 0;
    int Landscape = 0;

    bool operator==(const TPrintRows&) const = default;
};

struct TTanaBase {
    TJigyouSha Company;          // 本社=
    TJigyouSha Department;       // 事業=
    TJigyouSha SpareEntity;      // kept empty
    QString Managers;            // 棚卸責任者= (comma text)
    QString CategoryNames;       // 群別名称= (comma text, follows the category tree)
    QString Units;               // 単位= (comma text)
    QString ReportName;          // 棚卸報告書名=
    QString OrderQtyFormat;      // 発注量Fmt= (what follows "%" in a number format)
    std::array<TPrintRows, 3> PrintRows; // 印刷行数=: item master, stocktake sheet, order sheet

    bool operator==(const TTanaBase&) const = default;
};

extern TTanaBase TanaBase;
// The partner table as comma-text lines: No, Ck, 取引先名, Tel, Fax, ﾒ-ﾙ･ｱﾄﾞﾚｽ, 発注分類.
extern QStringList PartnerLines;
// Names of the partner lines whose name is not empty, in file order, and the same as comma text.
extern QStringList PartnerNames;
extern QString PartnerNamesText;
// Built on request by BuildPartnerRecords; only the first PartnerRecordCount entries are used.
extern QList<TJigyouSha> PartnerRecords;
extern int PartnerRecordCount;

// The separator line around the partner block.
inline constexpr char16_t PartnerSeparator[] = u"***---------------------------------------------";

// Loads BasicInfoFile into TanaBase and the partner lists; true when the file had at least one line.
// A missing file clears TanaBase and keeps the partner lists; a file that is not valid Shift-JIS
// changes nothing. Either way `error` (when given) receives the message naming the file.
bool ReadBasicInfo(QString* error = nullptr);
// The same from lines already read (the first line is the banner and is never looked at).
void ParseBasicInfoLines(const QStringList& lines);
// The lines WriteBasicInfo writes.
QStringList BasicInfoLines();
// Writes TanaBase and PartnerLines to BasicInfoFile; empty text on success, else the reason.
QString WriteBasicInfo();
// Rebuilds PartnerRecords from PartnerLines and returns the number of records.
int BuildPartnerRecords();
// Empties TanaBase and every partner list (tests, data reset).
void ResetBasicInfo();
