#include "order/OrderFile.h"

#include "base/DataFileState.h"
#include "base/ShiftJis.h"
#include "base/TextConv.h"
#include "data/BasicInfo.h"

#include <QDir>

namespace {

const QString& HeaderPrefix()
{
    static const QString s = QString::fromUtf16(OrderHeaderPrefix);
    return s;
}

const QString& MemoSeparator()
{
    static const QString s = QString::fromUtf16(OrderMemoSeparator);
    return s;
}

bool IsHeader(const QString& line)
{
    return line.startsWith(HeaderPrefix());
}

QString ShownName(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

// One block of the file as it stands, before it is given to a partner.
struct Block {
    QString name;
    int line = 0;
    QStringList rows;
    QStringList memos;
};

bool SameNameHasRowsLater(const QStringList& partnerNames, const OrderSheetData& data, qsizetype i)
{
    for (qsizetype j = i + 1; j < partnerNames.size() && j < data.PartnerRows.size(); ++j)
        if (!data.PartnerRows.at(j).isEmpty() &&
            QString::compare(partnerNames.at(j), partnerNames.at(i), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

void OrderSheetData::reset(qsizetype partnerCount)
{
    PartnerRows = QList<QStringList>(partnerCount);
    PartnerMemos = QList<QStringList>(partnerCount);
}

qsizetype OrderSheetData::rowCount() const
{
    qsizetype n = 0;
    for (const QStringList& rows : PartnerRows)
        n += rows.size();
    return n;
}

QStringList OrderPartnerNames()
{
    const int n = BuildPartnerRecords();
    QStringList names;
    names.reserve(n);
    for (int i = 0; i < n && i < PartnerRecords.size(); ++i)
        names << PartnerRecords.at(i).Name;
    return names;
}

QString OrderRowText(const QStringList& cells)
{
    return ListToCommaText(cells);
}

QString OrderRowNumber(int row)
{
    return QStringLiteral("%1").arg(row, 3);
}

QStringList OrderFileLines(const QStringList& partnerNames, const OrderSheetData& data, QString* error)
{
    if (error)
        error->clear();
    QStringList lines;
    for (qsizetype i = 0; i < partnerNames.size() && i < data.PartnerRows.size(); ++i) {
        const QStringList& rows = data.PartnerRows.at(i);
        const QString& name = partnerNames.at(i);
        // A partner without rows gets no block, unless a later partner of the same name has rows:
        // blocks are found by name in partner order, so the later one's rows would else be read
        // into this partner.
        if (rows.isEmpty() && !SameNameHasRowsLater(partnerNames, data, i))
            continue;
        lines << HeaderPrefix() + name;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            // Such a row would end the block or start another when the file is read back.
            if (IsHeader(rows.at(r)) || rows.at(r) == MemoSeparator()) {
                if (error)
                    *error = QStringLiteral(u"取引先「%1」の %2 行目「%3」は発注表の区切りと同じ形のため登録できません。")
                                 .arg(name, QString::number(r + 1), rows.at(r));
                return {};
            }
            lines << rows.at(r);
        }
        lines << MemoSeparator();
        if (i < data.PartnerMemos.size()) {
            const QStringList& memos = data.PartnerMemos.at(i);
            for (qsizetype m = 0; m < memos.size(); ++m) {
                if (IsHeader(memos.at(m))) {
                    if (error)
                        *error = QStringLiteral(u"取引先「%1」の発注メモ %2 行目「%3」は「%4」で始まるため登録できません。")
                                     .arg(name, QString::number(m + 1), memos.at(m), HeaderPrefix());
                    return {};
                }
                lines << memos.at(m);
            }
        }
    }
    return lines;
}

QString ORD_SaveSGrid(const QString& path, const QStringList& partnerNames, const OrderSheetData& data)
{
    QString error;
    const QStringList lines = OrderFileLines(partnerNames, data, &error);
    if (!error.isEmpty())
        return QStringLiteral(u"%1 に書き込めません。\n%2").arg(ShownName(path), error);
    return WriteDataFile(path, lines);
}

OrderLoadResult ParseOrderLines(const QString& fileName, const QStringList& lines,
                                const QStringList& partnerNames, OrderSheetData& data)
{
    OrderLoadResult result;
    const auto fail = [&](int line, const QString& what) {
        result.line = line;
        result.error = QStringLiteral(u"%1 の %2 行目：%3").arg(ShownName(fileName), QString::number(line), what);
        return result;
    };

    // The whole file is taken apart first, so that a broken block is found before anything moves.
    QList<Block> blocks;
    enum class In { Nothing, Rows, Memo } in = In::Nothing;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const int lineNo = int(i + 1);
        if (IsHeader(line)) {
            if (in == In::Rows)
                return fail(blocks.last().line,
                            QStringLiteral(u"取引先「%1」の表に「%2」の行がありません（%3 行目に次の取引先があります）。")
                                .arg(blocks.last().name, MemoSeparator(), QString::number(lineNo)));
            blocks.append(Block{line.mid(HeaderPrefix().size()), lineNo, {}, {}});
            in = In::Rows;
            continue;
        }
        switch (in) {
        case In::Nothing:
            // Blank lines before the first block are harmless; anything else is not an order file.
            if (!TrimBlanks(line).isEmpty())
                return fail(lineNo, QStringLiteral(u"「%1」で始まる取引先の行がありません。発注表のファイルではないようです。")
                                        .arg(HeaderPrefix()));
            break;
        case In::Rows:
            if (line == MemoSeparator())
                in = In::Memo;
            else
                blocks.last().rows << line;
            break;
        case In::Memo:
            blocks.last().memos << line;
            break;
        }
    }
    if (in == In::Rows)
        return fail(blocks.last().line, QStringLiteral(u"取引先「%1」の表に「%2」の行がありません（ファイルの終わりまで）。")
                                            .arg(blocks.last().name, MemoSeparator()));

    // Each partner takes the first block of its name. A block written under exactly its name comes
    // first, so that two partners whose names differ only in letter case keep their own blocks;
    // then the letter case is ignored. Every block no partner took is reported.
    OrderSheetData out;
    out.reset(partnerNames.size());
    QList<bool> taken(blocks.size(), false);
    QList<bool> served(partnerNames.size(), false);
    for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (qsizetype p = 0; p < partnerNames.size(); ++p) {
            if (served.at(p))
                continue;
            const QString header = HeaderPrefix() + partnerNames.at(p);
            for (qsizetype b = 0; b < blocks.size(); ++b) {
                if (taken.at(b) || QString::compare(HeaderPrefix() + blocks.at(b).name, header, cs) != 0)
                    continue;
                taken[b] = served[p] = true;
                out.PartnerRows[p] = blocks.at(b).rows;
                out.PartnerMemos[p] = blocks.at(b).memos;
                break;
            }
        }
    }
    result.first = int(served.indexOf(true));
    if (result.first < 0)
        result.first = 0;
    for (qsizetype b = 0; b < blocks.size(); ++b) {
        if (taken.at(b))
            continue;
        bool duplicate = false;
        for (qsizetype e = 0; e < b && !duplicate; ++e)
            duplicate = taken.at(e) && QString::compare(blocks.at(e).name, blocks.at(b).name, Qt::CaseInsensitive) == 0;
        result.skipped.append(SkippedOrderBlock{blocks.at(b).name, int(blocks.at(b).rows.size()),
                                                blocks.at(b).line, duplicate});
    }
    data = std::move(out);
    return result;
}

OrderLoadResult ORD_LoadSGrid(const QString& path, const QStringList& partnerNames, OrderSheetData& data)
{
    TextFileResult file = ReadDataFile(path);
    if (!file.ok()) {
        OrderLoadResult r;
        r.error = file.error;
        r.line = file.badLine;
        return r;
    }
    OrderLoadResult r = ParseOrderLines(path, file.lines, partnerNames, data);
    if (!r.ok()) {
        // A file with a broken block holds rows the screen could not take: keep it from being
        // written over by what the screen shows.
        TextFileResult broken;
        broken.error = r.error;
        broken.badLine = r.line;
        NoteFileRead(path, broken);
    }
    return r;
}

QString SkippedBlocksMessage(const QString& fileName, const QList<SkippedOrderBlock>& skipped)
{
    if (skipped.isEmpty())
        return {};
    QStringList lines;
    lines << QStringLiteral(u"%1 の次の取引先の表は読み込んでいません。").arg(ShownName(fileName));
    for (const SkippedOrderBlock& b : skipped)
        lines << (b.duplicate ? QStringLiteral(u"　%1（%2 件、%3 行目、同じ取引先の二つ目の表）")
                              : QStringLiteral(u"　%1（%2 件、%3 行目、基本情報に無い取引先）"))
                     .arg(b.name, QString::number(b.rowCount), QString::number(b.line));
    lines << QStringLiteral(u"登録するとこれらの行は無くなります。");
    return lines.join(u'\n');
}
