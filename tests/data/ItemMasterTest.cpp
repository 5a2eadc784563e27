#include "DataTestSupport.h"

#include "support/ScriptedDriver.h"
#include "base/DataFiles.h"
#include "base/ShiftJis.h"
#include "base/RowLine.h"
#include "data/ItemMaster.h"

#include <functional>
#include <vector>

namespace {

class ItemMasterTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        CategoryTree = MakeTree({u"0:全体", u"1:野菜", u"2:葉物", u"1:肉"});
        RefreshCategoryLists(CategoryTree);
        MasterList = QStringList{
            u"1,キャベツ,ｷｬﾍﾞﾂ,葉物,個,1玉,198,5,10,3,青葉青果,,"_s,
            u"1,豚ロース,ﾌﾞﾀﾛｰｽ,肉,㎏,,1800,2,5,1.5,山田精肉,,冷蔵"_s,
            u"0,ＰＥＰＰＥＲ,ﾍﾟｯﾊﾟｰ,調味料,本,,300,,,,"_s,
        };
    }
};

TEST_F(ItemMasterTest, FindItem)
{
    EXPECT_EQ(FindItem(u"豚ロース"_s), 1);
    EXPECT_EQ(FindItem(u"ｐｅｐｐｅｒ"_s), 2); // letter case ignored
    EXPECT_EQ(FindItem(u"ない"_s), -1);
    EXPECT_EQ(FindItem(QString()), -1);
    MasterList << u"1,キャベツ,2つ目"_s << u",,,"_s;
    EXPECT_EQ(FindItem(u"キャベツ"_s), 0); // the first of two
    EXPECT_EQ(FindItem(QString()), -1);   // an empty name is no item
    MasterList.prepend(u"1,白菜"_s);       // a changed list is looked up afresh
    EXPECT_EQ(FindItem(u"キャベツ"_s), 1);
    RebuildMasterNameIndex();
    EXPECT_EQ(MasterNameIndex.value(1), u"キャベツ"_s);
    EXPECT_EQ(MasterNameIndex.size(), MasterList.size());
}

TEST_F(ItemMasterTest, ItemRecords)
{
    const ItemRecord r = GetItemRecord(0);
    EXPECT_EQ(r.ItemName, u"キャベツ"_s);
    EXPECT_EQ(r.Reading, u"ｷｬﾍﾞﾂ"_s);
    EXPECT_EQ(r.Category, u"葉物"_s);
    EXPECT_EQ(r.CategoryNo, u"2"_s);
    EXPECT_EQ(r.Level, 2);
    EXPECT_EQ(r.Unit, u"個"_s);
    EXPECT_EQ(r.Price, u"198"_s);
    EXPECT_EQ(r.Stock, u"3"_s);
    EXPECT_EQ(r.LineIndex, 0);
    EXPECT_EQ(r.Spare, QString());
    // A category not in the tree: the last node.
    EXPECT_EQ(GetItemRecord(2).CategoryNo, u"3"_s);
    EXPECT_EQ(GetItemRecord(2).Level, 1);
    EXPECT_EQ(GetItemRecord(7), ItemRecord{});

    // Byte limits, cut at whole characters.
    MasterList << (u"1,"_s + QString(25, u'あ') + u",ｱｲｳｴｵｶｷｸｹｺｻｼｽ,葉物,ケース入り,1ケース12本入,12345678901, ,, 12.5 ,"_s);
    const ItemRecord c = GetItemRecord(3);
    EXPECT_EQ(c.ItemName, QString(20, u'あ'));
    EXPECT_EQ(c.Reading, u"ｱｲｳｴｵｶｷｸｹｺ"_s);
    EXPECT_EQ(c.Unit, u"ケース入"_s);
    EXPECT_EQ(c.Spec, u"1ケース1"_s);
    EXPECT_EQ(c.Price, u"12345678"_s);
    EXPECT_EQ(c.Stock, u"12.5"_s);
}

TEST_F(ItemMasterTest, FindCategory)
{
    EXPECT_EQ(FindCategory(u"肉"_s).position, u"3"_s);
    EXPECT_EQ(FindCategory(u"全体"_s).position, u"0"_s);
    EXPECT_EQ(FindCategory(u"果物"_s).position, u"3"_s);
    EXPECT_EQ(FindCategory(u"にく"_s).level, 1);
    CategoryTree.clear();
    EXPECT_EQ(FindCategory(u"肉"_s).position, QString());
    EXPECT_EQ(FindCategory(u"肉"_s).level, 0);
}

TEST_F(ItemMasterTest, AmountText)
{
    // One rounding for amounts and the number formats: x + 0.5 rounded down, whatever the sign
    // and size of x.
    const struct { const char16_t* price; const char16_t* qty; const char16_t* amount; } cases[] = {
        {u"198", u"3", u"     594"},
        {u"0.5", u"5", u"       3"},   // 2.5 rounds up
        {u"-0.5", u"5", u"      -2"},  // -2.5 rounds toward +∞
        {u"-7", u"1", u"      -7"},    // a whole negative amount stays what it is
        {u"-7.5", u"1", u"      -7"},
        {u"-0.7", u"1", u"      -1"},
        {u"-0.3", u"1", u"       0"},  // rounds to nothing: a plain 0, never "-0"
        {u"0.3", u"1", u"       0"},
        {u"100", u"", u""},
        {u"abc", u"3", u""},
        {u"1234567", u"100", u"123456700"},
        // Beyond 64 bits the rounded product is printed whole, not clamped.
        {u"10000000000", u"10000000000", u"100000000000000000000"},
        {u"-10000000000", u"10000000000", u"-100000000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmountText(QString::fromUtf16(c.price), QString::fromUtf16(c.qty)), QString::fromUtf16(c.amount))
            << QString::fromUtf16(c.price).toStdString() << " x " << QString::fromUtf16(c.qty).toStdString();
}

TEST_F(ItemMasterTest, MasterStockToRows)
{
    ScriptedDriver driver;
    driver.answerButton(0); // OK: check marks
    QStringList sheet{u"0,キャベツ,野菜,,個,150,,メモ"_s, u"0,知らない品,肉,2,本,10,20,"_s, u"0,豚ロース"_s};
    MasterStockToRows(sheet, true);
    ASSERT_EQ(driver.asked.size(), 1);
    EXPECT_EQ(driver.asked[0].title, u"調査済みﾁｪｯｸﾏ-ｸ"_s);
    EXPECT_EQ(driver.asked[0].defaultButton, 1); // focus on NO
    EXPECT_EQ(sheet, (QStringList{u"1,キャベツ,葉物,3,個,198,,"_s, u"0,知らない品,肉,2,本,10,20,"_s,
                                  u"1,豚ロース,肉,1.5,㎏,1800,,"_s}));
    driver.answerButton(1);
    MasterStockToRows(sheet, true);
    EXPECT_TRUE(sheet[0].startsWith(u"0,"));
    MasterStockToRows(sheet, false);
    EXPECT_EQ(driver.asked.size(), 2);
}

TEST_F(ItemMasterTest, RowsToMasterStock)
{
    int saved = 0;
    SetMasterSavedHook([&] { ++saved; });
    TanaBase.OrderQtyFormat = u".1f"_s;
    ASSERT_EQ(RowsToMasterStock(1, {uR"(1,1,キャベツ,3)"_s, uR"(2,1,ない,9)"_s}), QString());
    EXPECT_EQ(MasterList[0], u"1,キャベツ,ｷｬﾍﾞﾂ,葉物,個,1玉,198,5,10,3.0,青葉青果,,"_s);
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(MasterReloadPending);
    EXPECT_EQ(ReadTextFile(MasterFile).lines, MasterList);

    // Mode 2 adds, an empty stock counting as 0; two lines for one item both act.
    TanaBase.OrderQtyFormat = u"g"_s;
    ASSERT_EQ(RowsToMasterStock(2, {uR"(,,ＰＥＰＰＥＲ,2)"_s, uR"(,,ｐｅｐｐｅｒ,"1.5")"_s, uR"(,,豚ロース,1)"_s}), QString());
    EXPECT_EQ(MasterList[2], u"0,ＰＥＰＰＥＲ,ﾍﾟｯﾊﾟｰ,調味料,本,,300,,,3.5,,,"_s);
    EXPECT_EQ(MasterList[1], u"1,豚ロース,ﾌﾞﾀﾛｰｽ,肉,㎏,,1800,2,5,2.5,山田精肉,,冷蔵"_s);

    // Short lines grow to the line form; text behind an apostrophe is kept.
    MasterList << u"1,短い,ﾐｼﾞｶｲ"_s << u"1,オブライエン,,肉,,,,,,1,,,O'Brien 産"_s;
    ASSERT_EQ(RowsToMasterStock(1, {uR"(,,短い,4)"_s, uR"(,,オブライエン,2)"_s}), QString());
    EXPECT_EQ(MasterList[3], u"1,短い,ﾐｼﾞｶｲ,,,,,,,4,,,"_s);
    EXPECT_EQ(MasterList[4], u"1,オブライエン,,肉,,,,,,2,,,O'Brien 産"_s);

    // A line with more separators than the field array holds loses none of its fields.
    QString tail;
    for (int k = 13; k <= 150; ++k)
        tail += u",f"_s + QString::number(k);
    MasterList << u"1,多い,,肉,,,,,,1,,,"_s + tail;
    ASSERT_EQ(RowsToMasterStock(1, {uR"(,,多い,7)"_s}), QString());
    EXPECT_EQ(MasterList[5], u"1,多い,,肉,,,,,,7,,,"_s + tail);

    // Blanks around the fields are tidied away as the line is written anew, with or without a
    // text behind an apostrophe; a stock of several characters is replaced whole.
    MasterList << u" 1,前空白,,肉,,,,,,1,,,"_s << u"1,後空白,,肉,,,,,,1,,,  'メモ"_s << u"1,長い在庫,,肉,,,,,,123.25,,,x"_s;
    ASSERT_EQ(RowsToMasterStock(1, {uR"(,,前空白,5)"_s, uR"(,,後空白,6)"_s, uR"(,,長い在庫,8)"_s}), QString());
    EXPECT_EQ(MasterList[6], u"1,前空白,,肉,,,,,,5,,,"_s);
    EXPECT_EQ(MasterList[7], u"1,後空白,,肉,,,,,,6,,,'メモ"_s);
    EXPECT_EQ(MasterList[8], u"1,長い在庫,,肉,,,,,,8,,,x"_s);
}

TEST_F(ItemMasterTest, FormatQuantity)
{
    struct Case { const char16_t* fmt; double value; const char16_t* text; };
    const Case cases[] = {
        {u".1f", 3, u"3.0"},      {u".0f", 2.5, u"3"},       {u"8.2f", 3.14159, u"    3.14"},
        {u"-6.1f", 1, u"1.0   "}, {u"g", 2.5, u"2.5"},       {u"g", 3, u"3"},
        {u"n", 1234.5, u"1,234.50"}, {u".0n", 1234567, u"1,234,567"}, {u"f", 1, u"1.00"},
        {u"", 1.5, u"1.5"},       {u"s", 1.5, u"1.5"},       {u"%n", 7, u"7"},
        {u"d", 4, u"4"},          {u".1fx", 2, u"2"},        {u"999999999999f", 1, u"1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatQuantity(QString::fromUtf16(c.fmt), c.value), QString::fromUtf16(c.text))
            << QString::fromUtf16(c.fmt).toStdString();
}

TEST_F(ItemMasterTest, ApostrophesInsideFieldsAreReadAsText)
{
    // Lines of older files hold names typed with an apostrophe; cut there, the item would lose
    // its name and every field after it.
    const struct { const char16_t* line; const char16_t* read; } cases[] = {
        {u"1,Mac's,ﾏｯｸ,肉,個,,120,,,4,,,", u"1,Mac’s,ﾏｯｸ,肉,個,,120,,,4,,,"},
        {u"1,ham,,肉,,,,,,,,,Tom's 'best'", u"1,ham,,肉,,,,,,,,,Tom’s ’best’"},
        {u"1,',,肉", u"1,’,,肉"},
        {u"'a comment line, as it was", u"'a comment line, as it was"},
        {u"\u3000 'indented comment", u"\u3000 'indented comment"},
        {u"1,plain,,肉", u"1,plain,,肉"},
    };
    QStringList lines;
    for (const auto& c : cases)
        lines << QString::fromUtf16(c.line);
    dir->writeData(u"品目Mas.txt"_s, lines);
    QString message;
    ASSERT_TRUE(LoadMasterList(&message));
    ASSERT_EQ(MasterList.size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < MasterList.size(); ++i)
        EXPECT_EQ(MasterList[i], QString::fromUtf16(cases[i].read)) << i;
    EXPECT_TRUE(message.contains(u"品目Mas.txt の 3 行で"_s)) << message.toStdString();
    const ItemRecord mac = GetItemRecord(FindItem(u"Mac’s"_s));
    EXPECT_EQ(mac.ItemName, u"Mac’s"_s);
    EXPECT_EQ(mac.Stock, u"4"_s);
    EXPECT_EQ(AmountText(u"120"_s, mac.Stock), u"     480"_s);

    // Without apostrophes inside fields there is nothing to tell.
    dir->writeData(u"品目Mas.txt"_s, {u"1,plain,,肉"_s});
    ASSERT_TRUE(LoadMasterList(&message));
    EXPECT_EQ(message, QString());
}

TEST_F(ItemMasterTest, AMasterReadOverAgainCountsWhatItFindsOnce)
{
    // A single byte only Windows maps sends the reader back to the first line: what loading
    // counts and indexes as each line goes by starts over with it.
    // (After the first reading piece, so the lines before it were seen once already.)
    QStringList lines{u"1,Mac's,,肉,,,120,,,4,,,"_s, u"1,ham"_s + QString(300, u','), u"1,Tom's,,肉"_s};
    for (int i = 0; i < 6000; ++i)
        lines << u"1,品目%1,,野菜,個,,100,1,2,3,,,"_s.arg(i);
    QByteArray bytes = EncodeCp932(lines.join(u"\r\n"_s) + u"\r\n"_s);
    bytes += "1,last,,\x80\r\n";
    dir->writeBytes(u"品目Mas.txt"_s, bytes);
    QString message;
    ASSERT_TRUE(LoadMasterList(&message));
    ASSERT_EQ(MasterList.size(), 6004);
    EXPECT_EQ(MasterList[0], u"1,Mac’s,,肉,,,120,,,4,,,"_s);
    EXPECT_EQ(MasterList.last(), u"1,last,,\u0080"_s);
    EXPECT_TRUE(message.contains(u"品目Mas.txt の 2 行で"_s)) << message.toStdString();
    EXPECT_TRUE(message.contains(u"2 行目は区切り"_s)) << message.toStdString();
    EXPECT_EQ(FindItem(u"Mac’s"_s), 0);
    EXPECT_EQ(FindItem(u"ham"_s), 1);
    EXPECT_EQ(FindItem(u"Tom’s"_s), 2);
    EXPECT_EQ(FindItem(u"品目5999"_s), 6002);
    EXPECT_EQ(FindItem(u"last"_s), 6003);
    EXPECT_EQ(MasterNameIndex.size(), 6004);
}

TEST_F(ItemMasterTest, LoadAndSave)
{
    const QStringList odd{
        u"1,十項目,ｼﾞｭｳ,野菜,個,,100,1,2,3"_s,                 // 10 fields
        u"1"_s + QString(300, u','),                              // 300 separators
        u"1,O'Brien,,肉"_s,                                       // apostrophe
        u",,,野菜,個,,,,,,,,"_s,                                   // no name
        u"1,十項目,2つ目,,,,,,,,,,"_s,                              // duplicate name
        QString(),                                                // empty line
    };
    dir->writeData(u"品目Mas.txt"_s, odd);
    QString message;
    ASSERT_TRUE(LoadMasterList(&message));
    QStringList kept = odd;
    kept[2] = u"1,O’Brien,,肉"_s; // the apostrophe is text, as typing makes it
    EXPECT_EQ(MasterList, kept); // every line whole
    EXPECT_TRUE(message.contains(u"品目Mas.txt")) << message.toStdString();
    EXPECT_TRUE(message.contains(u'2'));
    EXPECT_TRUE(message.contains(u"1 行で"_s)) << message.toStdString();
    EXPECT_EQ(FindItem(u"十項目"_s), 0);
    EXPECT_EQ(GetItemRecord(0).Stock, u"3"_s);
    EXPECT_EQ(FindItem(u"O’Brien"_s), 2);

    ASSERT_EQ(SaveMasterList(), QString());
    QByteArray bytes;
    for (const QString& line : kept)
        bytes += EncodeCp932(line) + "\r\n";
    EXPECT_EQ(fileBytes(MasterFile), bytes);

    // Invalid bytes: memory keeps the lines it had.
    dir->writeBytes(u"品目Mas.txt"_s, QByteArray("1,a\r\n1,\x83\r\n"));
    EXPECT_FALSE(LoadMasterList(&message));
    EXPECT_TRUE(message.contains(u"品目Mas.txt"));
    EXPECT_EQ(MasterList, kept);

    // A save that cannot encode a character writes nothing and does not ask for a reload.
    MasterReloadPending = false;
    MasterList << u"1,😀"_s;
    EXPECT_FALSE(SaveMasterList().isEmpty());
    EXPECT_FALSE(MasterReloadPending);
}

// The index is kept while the lines stay the same and follows every change of them, also one
// made in place after a lookup.
TEST_F(ItemMasterTest, TheNameIndexFollowsTheLinesItServes)
{
    struct Case {
        const char* what;
        std::function<void()> change;
        QString name;
        int expected;
    };
    const std::vector<Case> cases{
        {"an equal copy", [] { MasterList = QStringList(MasterList.cbegin(), MasterList.cend()); }, u"豚ロース"_s, 1},
        {"a name changed in place", [] { MasterList[1] = u"1,豚バラ,,肉"_s; }, u"豚バラ"_s, 1},
        {"the old name is gone", [] { MasterList[1] = u"1,豚バラ,,肉"_s; }, u"豚ロース"_s, -1},
        {"a line removed", [] { MasterList.removeFirst(); }, u"豚ロース"_s, 0},
        {"emptied", [] { MasterList.clear(); }, u"キャベツ"_s, -1},
    };
    const QStringList original = MasterList;
    for (const Case& c : cases) {
        MasterList = original;
        RebuildMasterNameIndex();
        ASSERT_EQ(FindItem(u"キャベツ"_s), 0) << c.what;
        c.change();
        EXPECT_EQ(FindItem(c.name), c.expected) << c.what;
        EXPECT_EQ(MasterNameIndex.size(), MasterList.size()) << c.what;
        RebuildMasterNameIndex();
        EXPECT_EQ(FindItem(c.name), c.expected) << c.what << " (rebuilt)";
    }
}

// The index keeps places in the lines, not texts: each name is the line's name field as the
// splitter reads it, and stays valid while the lines it came from are changed or dropped.
TEST_F(ItemMasterTest, TheNameIndexReadsEachLinesNameInPlace)
{
    const QStringList lines{u"1,キャベツ,,野菜"_s, u"  1,  白菜  ,,野菜"_s, u"1,末尾の名   "_s, u"1"_s, QString(),
                            u",,,"_s, u"1,Mac's,x"_s, u"1,,ﾖﾐ"_s, u"1,　全角空白　,y"_s};
    // Texts of their own, so nothing but the index keeps them once MasterList lets go.
    MasterList.clear();
    for (const QString& l : lines)
        MasterList << QString(l.constData(), l.size());
    RebuildMasterNameIndex();
    ASSERT_EQ(MasterNameIndex.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const QString expected = RowLineField(lines.at(i), MasterField::Name).toString();
        EXPECT_EQ(MasterNameIndex.at(i), expected);
        EXPECT_EQ(MasterNameIndex.view(i), expected);
    }
    EXPECT_EQ(MasterNameIndex.value(-1), QString());
    EXPECT_EQ(MasterNameIndex.value(lines.size()), QString());

    // Changing or dropping the lines leaves the index with the lines it was made from.
    MasterList[0] = u"1,別の名前,,野菜"_s;
    MasterList.clear();
    MasterList.squeeze();
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(MasterNameIndex.at(i), RowLineField(lines.at(i), MasterField::Name).toString());
    const QString before = MasterNameIndex.at(0);
    EXPECT_EQ(FindItem(before), -1); // looked up afresh
    EXPECT_TRUE(MasterNameIndex.isEmpty());
}

// The master screen may take MasterList instead of reading the file only while both are the same.
TEST_F(ItemMasterTest, TheMasterListHoldsTheFileOnlyUntilItChanges)
{
    dir->writeData(u"品目Mas.txt"_s, {u"1,Mac's,,野菜"_s, u"1,白菜,,葉物"_s});
    EXPECT_FALSE(MasterListHoldsFile()); // nothing read yet
    ASSERT_TRUE(LoadMasterList());
    int apostrophes = -1;
    EXPECT_TRUE(MasterListHoldsFile(&apostrophes));
    EXPECT_EQ(apostrophes, 1);
    MasterList = QStringList(MasterList.cbegin(), MasterList.cend()); // equal, not shared
    EXPECT_TRUE(MasterListHoldsFile());

    MasterList[1] = u"1,小松菜,,葉物"_s;
    EXPECT_FALSE(MasterListHoldsFile());
    ASSERT_EQ(SaveMasterList(), QString());
    EXPECT_TRUE(MasterListHoldsFile(&apostrophes));
    EXPECT_EQ(apostrophes, 0); // what was saved holds none

    const QString other = MasterFile;
    MasterFile = dir->dataPath(u"別Mas.txt"_s);
    EXPECT_FALSE(MasterListHoldsFile()); // another file
    MasterFile = other;

    // A file that can no longer be read no longer holds the lines kept from it.
    dir->writeBytes(u"品目Mas.txt"_s, QByteArray("1,\x83\r\n"));
    EXPECT_FALSE(LoadMasterList());
    EXPECT_FALSE(MasterListHoldsFile());
}

TEST_F(ItemMasterTest, AMasterThatFailedToLoadIsNotWrittenOverByAStockOperation)
{
    const QByteArray broken = EncodeCp932(u"1,キャベツ,ｷｬﾍﾞﾂ,葉物,個,,100,2,5,3,,,"_s) + "\r\n\x81\x20\r\n";
    dir->writeBytes(u"品目Mas.txt"_s, broken);
    QString error;
    // The lines in memory stay those held before; they did not come from this file.
    EXPECT_FALSE(LoadMasterList(&error));
    const QString refusal = RowsToMasterStock(1, {uR"(1,1,キャベツ,3)"_s});
    EXPECT_TRUE(refusal.contains(u"2 行目"_s)) << refusal.toStdString();
    EXPECT_EQ(fileBytes(MasterFile), broken);
    EXPECT_FALSE(MasterReloadPending);
}

} // namespace
