#pragma once
// The order file: per partner its order rows and memo lines, in blocks
//   取引先=<name>
//   <order rows, comma text>
//   Memo*****
//   <memo lines>
// Blocks are found by partner name (letter case ignored), so their order in the file does not
// matter. Widget-free: the order screen keeps its rows in OrderSheetData and shows them.
#include <QList>
#include <QString>
#include <QStringList>

// The rows and memo lines of every partner; index i is partner i of the basic information.
struct OrderSheetData {
    QList<QStringList> PartnerRows;   // OrderRow texts (comma text of the eight grid cells)
    QList<QStringList> PartnerMemos;  // 発注メモ lines, carried from file to file as they are

    // One empty row list and one empty memo list per partner (torGrListArraySet).
    void reset(qsizetype partnerCount);
    qsizetype rowCount() const;
    bool operator==(const OrderSheetData&) const = default;
};

// A block of the file that no partner of the basic information took: its rows would be dropped by
// the next registration, so the screen tells the user about them.
struct SkippedOrderBlock {
    QString name;      // the name in the header line
    int rowCount = 0;
    int line = 0;      // the header line (1-based)
    bool duplicate = false; // a second block of a partner that already had one
    bool operator==(const SkippedOrderBlock&) const = default;
};

struct OrderLoadResult {
    QString error;     // empty on success; otherwise names the file and the line
    int line = 0;      // the line the error is about (0: the file as a whole)
    int first = 0;     // the partner to show: the first one (in partner order) that got a block
    QList<SkippedOrderBlock> skipped;
    bool ok() const { return error.isEmpty(); }
};

// The two fixed texts of the format.
inline constexpr char16_t OrderHeaderPrefix[] = u"取引先=";
inline constexpr char16_t OrderMemoSeparator[] = u"Memo*****";

// The partner names of the basic information in partner (tree node) order.
QStringList OrderPartnerNames();

// One OrderRow text from its grid cells (column 0 included): comma text, cells with a blank, a
// comma, a double quote or a control character between double quotes.
QString OrderRowText(const QStringList& cells);
// The row number as column 0 shows it: right-aligned in three characters.
QString OrderRowNumber(int row);

// The lines of the file: a block for every partner with rows, in partner order. A row or memo line
// that would read back as a header or separator is refused: `error` names the partner and line,
// and nothing is returned.
QStringList OrderFileLines(const QStringList& partnerNames, const OrderSheetData& data,
                           QString* error = nullptr);
// Writes the order file (ORD_SaveSGrid) through a temporary file; empty on success, else the
// reason (and the old file is left as it was).
QString ORD_SaveSGrid(const QString& path, const QStringList& partnerNames, const OrderSheetData& data);

// Takes lines apart into `data` for the given partners. On an error `data` is left untouched.
// `fileName` only names the file in the messages.
OrderLoadResult ParseOrderLines(const QString& fileName, const QStringList& lines,
                                const QStringList& partnerNames, OrderSheetData& data);
// Reads the order file (ORD_LoadSGrid): replaces `data` when the whole file could be read; a file
// that cannot be read, is not code page 932 or has lost a separator leaves `data` as it was, is
// never written over until read again, and is reported naming the file and the line.
OrderLoadResult ORD_LoadSGrid(const QString& path, const QStringList& partnerNames, OrderSheetData& data);

// The notice about blocks no partner took (empty when there are none): each with its name, row
// count and line, and that registering drops them.
QString SkippedBlocksMessage(const QString& fileName, const QList<SkippedOrderBlock>& skipped);
