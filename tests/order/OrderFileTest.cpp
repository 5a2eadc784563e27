// The order file: blocks per partner, looked up by name, memo lines carried along, broken files
// reported without touching what the screen holds.
#include "order/OrderFile.h"

#include "support/TestProgramDir.h"
#include "base/DataFileState.h"
#include "base/ShiftJis.h"
#include "data/BasicInfo.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// An unopenable or missing file gives an empty array, the same as an empty file.
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Three partners; rows in the form the sheet stores them (quoted row numbers, empty quantity B).
const QStringList Partners = {u"青果の山田"_s, u"Marine Foods"_s, u"丸三商店"_s};

// The quantity fills both the fourth and the sixth cell, and the fifth is left empty. A default
// empty remark still leaves a trailing comma.
QString Row(int no, const QString& date, const QString& name, const QString& qty, const QString& unit,
            const QString& remark = {})
{
    return OrderRowText({OrderRowNumber(no), date, name, qty, {}, qty, unit, remark});
}

// Load failures are remembered per file and affect later saves, so the state is cleared before and
// after each test.
class OrderFileTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFileReadStates(); }
    void TearDown() override { ResetFileReadStates(); }
    TestProgramDir dir;

    // reset(n) gives PartnerRows and PartnerMemos n empty entries, so tests can index them by
    // partner.
    OrderSheetData sheet(qsizetype partners = 3) const
    {
        OrderSheetData d;
        d.reset(partners);
        return d;
    }
};

TEST_F(OrderFileTest, RowTextQuotesTheRightAlignedNumber)
{
    // Numbers are right-aligned to three characters. 1 gets two leading blanks, and those blanks
    // make the row text quote the cell.
    EXPECT_EQ(OrderRowNumber(1), u"  1"_s);
    EXPECT_EQ(OrderRowNumber(123), u"123"_s);
    EXPECT_EQ(Row(1, u"12/14(月)"_s, u"キャベツ"_s, u"3"_s, u"個"_s),
              u"\"  1\",12/14(月),キャベツ,3,,3,個,"_s);
    // A comma, a double quote or a blank inside a cell keep the cell whole.
    EXPECT_EQ(OrderRowText({{}, {}, u"A, B"_s, u"say \"hi\""_s, {}, {}, {}, u"x y"_s}),
              u",,\"A, B\",\"say \"\"hi\"\"\",,,,\"x y\""_s);
}

// A block is the line 取引先= followed by the name, then the rows, the line Memo*****, and the memo
// lines. The memo of partner 0 is dropped because that partner has no rows.
TEST_F(OrderFileTest, OnlyPartnersWithRowsGetABlock)
{
    OrderSheetData d = sheet();
    d.PartnerRows[2] = {Row(1, u"12/14(月)"_s, u"米"_s, u"10"_s, u"kg"_s), Row(2, {}, u"塩"_s, u"2"_s, u"袋"_s)};
    d.PartnerMemos[0] = {u"memo of a partner without rows"_s}; // not written: no rows
    d.PartnerMemos[2] = {u"午前中に納品"_s};
    const QStringList lines = OrderFileLines(Partners, d);
    EXPECT_EQ(lines, (QStringList{u"取引先=丸三商店"_s, d.PartnerRows[2][0], d.PartnerRows[2][1], u"Memo*****"_s,
                                  u"午前中に納品"_s}));

    const QString path = dir.dataPath(u"a.ord"_s);
    // An empty string from ORD_SaveSGrid means the save succeeded. Any other text is the error.
    ASSERT_EQ(ORD_SaveSGrid(path, Partners, d), QString());
    OrderSheetData back;
    const OrderLoadResult r = ORD_LoadSGrid(path, Partners, back);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    // Partner 2 is the first in partner order that has a block.
    EXPECT_EQ(r.first, 2);
    EXPECT_EQ(back.PartnerRows, d.PartnerRows);
    EXPECT_EQ(back.PartnerMemos[2], d.PartnerMemos[2]);
    EXPECT_TRUE(back.PartnerMemos[0].isEmpty());
    EXPECT_TRUE(r.skipped.isEmpty());
}

// The cases covered are a blank row, commas and quotes in cells, an empty memo line, leading
// blanks, and a memo line equal to the separator. Saving what was loaded gives the same bytes
// again.
TEST_F(OrderFileTest, FullRoundTripIsByteForByte)
{
    OrderSheetData d = sheet();
    d.PartnerRows[0] = {Row(1, u"12/14(月)"_s, u"キャベツ"_s, u"3"_s, u"個"_s),
                        OrderRowText({OrderRowNumber(2), {}, {}, {}, {}, {}, {}, {}}), // blank row in between
                        Row(3, {}, u"トマト, 大"_s, u"1.5"_s, u"kg"_s, u"*2"_s)};
    d.PartnerRows[1] = {OrderRowText({{}, u"12/20(日)"_s, u"Salmon \"A\""_s, u"4"_s, {}, u"4"_s, u"尾"_s, {}})};
    d.PartnerRows[2] = {Row(1, {}, u"－①～"_s, u"1"_s, u"本"_s)};
    d.PartnerMemos[0] = {u"午前中に納品"_s, QString(), u"  字下げ　と 空行"_s, u"Memo*****"_s};
    d.PartnerMemos[2] = {u"a,b,\"c\""_s};

    const QString first = dir.dataPath(u"first.ord"_s);
    const QString second = dir.dataPath(u"second.ord"_s);
    ASSERT_EQ(ORD_SaveSGrid(first, Partners, d), QString());
    OrderSheetData back;
    ASSERT_TRUE(ORD_LoadSGrid(first, Partners, back).ok());
    EXPECT_EQ(back, d);
    ASSERT_EQ(ORD_SaveSGrid(second, Partners, back), QString());
    const QByteArray bytes = FileBytes(first);
    EXPECT_EQ(FileBytes(second), bytes);
    // The file is code page 932 with CRLF line ends, and the blocks follow partner order.
    EXPECT_TRUE(bytes.startsWith(EncodeCp932(u"取引先=青果の山田\r\n\"  1\",12/14(月),キャベツ,3,,3,個,\r\n"_s)));
    EXPECT_TRUE(bytes.endsWith("Memo*****\r\na,b,\"c\"\r\n"));
}

// Headers are matched to partners without regard to case, so MARINE FOODS fills Marine Foods. The
// order of blocks in the file does not matter.
TEST_F(OrderFileTest, BlocksAreFoundByNameWhateverTheirOrderAndCase)
{
    const QStringList lines = {u"取引先=丸三商店"_s, u"r3"_s, u"Memo*****"_s, u"m3"_s,
                               u"取引先=MARINE FOODS"_s, u"r2a"_s, u"r2b"_s, u"Memo*****"_s,
                               u"取引先=青果の山田"_s, u"Memo*****"_s, u"m1"_s};
    OrderSheetData d;
    const OrderLoadResult r = ParseOrderLines(u"x.ord"_s, lines, Partners, d);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(d.PartnerRows, (QList<QStringList>{{}, {u"r2a"_s, u"r2b"_s}, {u"r3"_s}}));
    EXPECT_EQ(d.PartnerMemos, (QList<QStringList>{{u"m1"_s}, {}, {u"m3"_s}}));
    // The first partner in partner order that has a block, even an empty one.
    EXPECT_EQ(r.first, 0);
}

// A block must come back to the partner it was written from, even when an earlier partner of the
// same name, or the same name in another case, has no block.
TEST_F(OrderFileTest, PartnersOfTheSameNameKeepTheirOwnRows)
{
    struct Case {
        const char* what;
        QStringList partners;
        QList<QStringList> rows;
    };
    const QList<Case> cases = {
        {"names differing in case", {u"abc"_s, u"ABC"_s}, {{u"lower"_s}, {u"upper"_s}}},
        {"only the later one has rows", {u"丸三"_s, u"x"_s, u"丸三"_s}, {{}, {}, {u"second"_s}}},
        {"only the later one has rows, other case", {u"abc"_s, u"ABC"_s}, {{}, {u"upper"_s}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The data is sized to the case's partner count before its rows are assigned.
        OrderSheetData d = sheet(c.partners.size());
        d.PartnerRows = c.rows;
        OrderSheetData back;
        const OrderLoadResult r = ParseOrderLines(u"x.ord"_s, OrderFileLines(c.partners, d), c.partners, back);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(back.PartnerRows, d.PartnerRows);
        EXPECT_TRUE(r.skipped.isEmpty());
    }
}

TEST_F(OrderFileTest, BlocksNoPartnerTakesAreReported)
{
    // "青果の山田" was renamed; 丸三商店 appears twice.
    const QStringList renamed = {u"青果の山田商店"_s, u"Marine Foods"_s, u"丸三商店"_s};
    const QStringList lines = {u"取引先=青果の山田"_s, u"r1"_s, u"r1b"_s, u"Memo*****"_s,
                               u"取引先=丸三商店"_s, u"r3"_s, u"Memo*****"_s,
                               u"取引先=丸三商店"_s, u"again"_s, u"Memo*****"_s};
    OrderSheetData d;
    const OrderLoadResult r = ParseOrderLines(u"x.ord"_s, lines, renamed, d);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(d.PartnerRows[0].isEmpty());
    EXPECT_EQ(d.PartnerRows[2], QStringList{u"r3"_s});
    EXPECT_EQ(r.first, 2);
    // Each skipped block gives its name, its row count, the 1-based line of its header, and
    // whether its name matched a partner that already has a block. Memo lines are not counted as
    // rows.
    EXPECT_EQ(r.skipped, (QList<SkippedOrderBlock>{{u"青果の山田"_s, 2, 1, false}, {u"丸三商店"_s, 1, 8, true}}));
    const QString message = SkippedBlocksMessage(u"x.ord"_s, r.skipped);
    EXPECT_TRUE(message.contains(u"青果の山田（2 件、1 行目"_s)) << message.toStdString();
    // With nothing skipped the message is empty, so there is nothing to show.
    EXPECT_TRUE(SkippedBlocksMessage(u"x.ord"_s, {}).isEmpty());
}

TEST_F(OrderFileTest, NoBlockShowsTheFirstPartner)
{
    OrderSheetData d;
    // The cases are no lines, one empty line, and a block for an unknown partner. All of them
    // load, with partner 0 first and no rows. The data is reused across cases, yet it comes back
    // sized to three partners each time.
    for (const QStringList& lines : {QStringList{}, QStringList{u""_s}, QStringList{u"取引先=誰か"_s, u"Memo*****"_s}}) {
        const OrderLoadResult r = ParseOrderLines(u"x.ord"_s, lines, Partners, d);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.first, 0);
        EXPECT_EQ(d.PartnerRows.size(), 3);
        EXPECT_EQ(d.rowCount(), 0);
    }
}

TEST_F(OrderFileTest, MemoLinesEndOnlyAtAHeader)
{
    // A memo that mentions "取引先=" inside stays a memo line; nothing after it is lost.
    const QStringList lines = {u"取引先=丸三商店"_s, u"r"_s, u"Memo*****"_s, u"連絡は 取引先=本店 へ"_s, u"次の行"_s};
    OrderSheetData d;
    ASSERT_TRUE(ParseOrderLines(u"x.ord"_s, lines, Partners, d).ok());
    EXPECT_EQ(d.PartnerMemos[2], (QStringList{u"連絡は 取引先=本店 へ"_s, u"次の行"_s}));
}

// line is the 1-based line the error must report, both in r.line and in the message.
struct BrokenCase {
    const char* what;
    QStringList lines;
    int line;
};

TEST_F(OrderFileTest, BrokenBlocksAreReportedAndChangeNothing)
{
    const QList<BrokenCase> cases = {
        {"separator lost before the next block", {u"取引先=丸三商店"_s, u"r"_s, u"取引先=Marine Foods"_s, u"Memo*****"_s}, 1},
        {"separator lost at the end", {u"取引先=青果の山田"_s, u"Memo*****"_s, u"取引先=丸三商店"_s, u"r"_s}, 3},
        {"header as the last line", {u"取引先=丸三商店"_s}, 1},
        {"not an order file", {u"1,キャベツ,ｷｬﾍﾞﾂ,野菜"_s}, 1},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        OrderSheetData d = sheet();
        d.PartnerRows[1] = {u"kept"_s};
        // A failed load must leave the screen's data exactly as it was, including the kept row of
        // partner 1.
        const OrderSheetData before = d;
        const QString path = dir.writeData(u"broken.ord"_s, c.lines);
        const QByteArray bytes = FileBytes(path);
        const OrderLoadResult r = ORD_LoadSGrid(path, Partners, d);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.line, c.line);
        EXPECT_TRUE(r.error.contains(u"broken.ord"_s)) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(u"%1 行目"_s.arg(c.line))) << r.error.toStdString();
        EXPECT_EQ(d, before);
        // Never written over until it was read whole again.
        EXPECT_FALSE(ORD_SaveSGrid(path, Partners, d).isEmpty());
        EXPECT_EQ(FileBytes(path), bytes);
        // The remembered failure is cleared, so the next case loads and saves from a fresh state.
        ResetFileReadStates();
    }
}

TEST_F(OrderFileTest, UnreadableFilesAreReportedAndChangeNothing)
{
    QByteArray bad = EncodeCp932(u"取引先=丸三商店\r\nr\r\n"_s);
    // Decoding fails on the third line, which is the line reported.
    bad += "\x81\x20\r\nMemo*****\r\n"; // 0x81 0x20 is no code page 932 character
    const QString path = dir.writeBytes(u"bad.ord"_s, bad);
    OrderSheetData d = sheet();
    d.PartnerRows[0] = {u"kept"_s};
    const OrderSheetData before = d;
    OrderLoadResult r = ORD_LoadSGrid(path, Partners, d);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.line, 3);
    EXPECT_TRUE(r.error.contains(u"bad.ord"_s)) << r.error.toStdString();
    EXPECT_EQ(d, before);
    EXPECT_EQ(FileBytes(path), bad);

    // A missing file also fails and leaves the data unchanged.
    r = ORD_LoadSGrid(dir.dataPath(u"missing.ord"_s), Partners, d);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(d, before);
}

TEST_F(OrderFileTest, SavesThatCannotBeDoneWriteNothing)
{
    const QString path = dir.writeData(u"old.ord"_s, {u"取引先=丸三商店"_s, u"old"_s, u"Memo*****"_s});
    const QByteArray bytes = FileBytes(path);
    // A save is refused when a row reads as a header or as the separator, when a memo line reads
    // as a header, or when text has no code page 932 form. A memo line equal to the separator is
    // still allowed, as the round trip shows.
    const QList<std::function<void(OrderSheetData&)>> spoil = {
        [](OrderSheetData& d) { d.PartnerRows[0] = {u"取引先=偽物"_s}; },
        [](OrderSheetData& d) { d.PartnerRows[0] = {u"Memo*****"_s}; },
        [](OrderSheetData& d) { d.PartnerRows[0] = {u"r"_s}; d.PartnerMemos[0] = {u"取引先=偽物"_s}; },
        [](OrderSheetData& d) { d.PartnerRows[0] = {OrderRowText({{}, {}, u"\U0001F600"_s})}; }, // no cp932 form
    };
    for (qsizetype i = 0; i < spoil.size(); ++i) {
        SCOPED_TRACE(i);
        OrderSheetData d = sheet();
        spoil[i](d);
        EXPECT_FALSE(ORD_SaveSGrid(path, Partners, d).isEmpty());
        // A refused save leaves the old file's bytes as they were.
        EXPECT_EQ(FileBytes(path), bytes);
    }
}

TEST_F(OrderFileTest, PartnerNamesComeFromTheBasicInformation)
{
    ResetBasicInfo();
    // The third comma field is the name. The entry with an empty name is left out, whatever its
    // second field holds.
    PartnerLines = {u"1,1,青果の山田,03,04,,"_s, u"2,0,,,,,"_s, u"3,0,丸三商店,,,,"_s};
    EXPECT_EQ(OrderPartnerNames(), (QStringList{u"青果の山田"_s, u"丸三商店"_s}));
    // Cleared again, so these partner lines do not reach later tests.
    ResetBasicInfo();
}

} // namespace
