/*
 * Tests how WriteBasicInfo and ReadBasicInfo turn the process-wide TanaBase settings and
 * PartnerLines into Prg基本.txt and back. The file has a banner line, then the company and
 * department lines, then the 事業所 line. A partner block framed by PartnerSeparator lines follows,
 * and after it come keyed settings lines with CRLF endings. Reading also derives PartnerNames and
 * PartnerNamesText, and BuildPartnerRecords turns the partner lines into PartnerRecords. The tests
 * check the lenient parsing rules, byte-for-byte round trips, and which state is kept when reading
 * or writing fails.
 */
#include "DataTestSupport.h"

#include "base/DataFiles.h"
#include "base/ShiftJis.h"

namespace {

class BasicInfoTest : public DataTest {
protected:
    void fillSample()
    {
        // The fields are a checked flag, name, phone, fax, mail and categories. Only the first
        // four appear in the company line.
        TanaBase.Company = TJigyouSha{false, u"株式会社みどり食堂"_s, u"03-1111-2222"_s, u"03-1111-2223"_s, {}, {}};
        TanaBase.Department = TJigyouSha{false, u"厨房部"_s, u"03-1111-2230"_s, {}, {}, {}};
        TanaBase.Managers = u"森田一郎,川村次郎"_s;
        TanaBase.CategoryNames = u"全体,野菜,肉"_s;
        TanaBase.Units = u"個,本,㎏,㌘,㍑"_s;
        TanaBase.ReportName = u"棚卸報告書"_s;
        TanaBase.OrderQtyFormat = u".1f"_s;
        // Three pairs of print row counts. They are written flattened as 40,30,45,32,38,28.
        TanaBase.PrintRows = {TPrintRows{40, 30}, TPrintRows{45, 32}, TPrintRows{38, 28}};
        // Partner lines are CSV: number, checked flag, name, phone, fax, mail and a quoted
        // category list. The third line has no name, so it yields no record or partner name.
        PartnerLines = QStringList{
            uR"("  1",1,青葉青果,03-1234-5678,03-1234-5679,aoba@example.jp,"野菜,果物,")"_s,
            uR"("  2",0,"山田 精肉店",03-2222-3333,,,)"_s,
            uR"("  3",,,,,,)"_s,
        };
    }
    static QString u8(const char16_t* s) { return QString::fromUtf16(s); }
};

TEST_F(BasicInfoTest, WritesTheLinesInTheirOrder)
{
    fillSample();
    // An empty string means the write succeeded.
    ASSERT_EQ(WriteBasicInfo(), QString());
    const TextFileResult r = ReadTextFile(BasicInfoFile);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const QString sep = QString::fromUtf16(PartnerSeparator);
    // The separator is three asterisks followed by 45 dashes.
    EXPECT_EQ(sep, u"***"_s + QString(45, u'-'));
    const QStringList expected{
        r.lines.value(0),
        u"本社=株式会社みどり食堂,03-1111-2222,03-1111-2223"_s,
        u"事業=厨房部,03-1111-2230,"_s,
        u"事業所"_s,
        sep,
        PartnerLines[0], PartnerLines[1], PartnerLines[2],
        sep,
        u"棚卸責任者=森田一郎,川村次郎"_s,
        u"群別名称=全体,野菜,肉"_s,
        u"単位=個,本,㎏,㌘,㍑"_s,
        u"棚卸報告書名=棚卸報告書"_s,
        u"発注量Fmt=.1f"_s,
        u"印刷行数=40,30,45,32,38,28"_s,
    };
    EXPECT_EQ(r.lines, expected);
    EXPECT_TRUE(r.lines[0].startsWith(u"***** ")) << r.lines[0].toStdString();
    EXPECT_TRUE(r.lines[0].endsWith(u" *****"));
    // The banner carries the date of the fixed test clock set in DataTest::SetUp, which is why a
    // rewrite in the next test gives identical bytes.
    EXPECT_TRUE(r.lines[0].contains(u"2026/12/14"));
    EXPECT_TRUE(fileBytes(BasicInfoFile).endsWith("\r\n"));
}

TEST_F(BasicInfoTest, RoundTripsByteForByte)
{
    fillSample();
    const TTanaBase written = TanaBase;
    const QStringList lines = PartnerLines;
    ASSERT_EQ(WriteBasicInfo(), QString());
    const QByteArray first = fileBytes(BasicInfoFile);
    // Clears memory so that everything compared below must come from the file.
    ResetBasicInfo();
    ASSERT_TRUE(ReadBasicInfo());
    EXPECT_EQ(TanaBase, written);
    EXPECT_EQ(PartnerLines, lines);
    EXPECT_EQ(PartnerNames, (QStringList{u"青葉青果"_s, u"山田 精肉店"_s}));
    // A name containing a blank is quoted in the joined text but not in the list.
    EXPECT_EQ(PartnerNamesText, uR"(青葉青果,"山田 精肉店")"_s);
    ASSERT_EQ(WriteBasicInfo(), QString());
    EXPECT_EQ(fileBytes(BasicInfoFile), first);
}

TEST_F(BasicInfoTest, PartnerRecordsSkipRowsWithoutName)
{
    fillSample();
    ASSERT_EQ(BuildPartnerRecords(), 2);
    EXPECT_EQ(PartnerRecordCount, 2);
    // The checked flag comes from "1", and the category field is kept with its quotes removed and
    // its trailing comma intact.
    const TJigyouSha a{true, u"青葉青果"_s, u"03-1234-5678"_s, u"03-1234-5679"_s, u"aoba@example.jp"_s, u"野菜,果物,"_s};
    EXPECT_EQ(PartnerRecords[0], a);
    EXPECT_FALSE(PartnerRecords[1].Checked);
    EXPECT_EQ(PartnerRecords[1].Name, u"山田 精肉店"_s);
    EXPECT_EQ(PartnerRecords[1].Mail, QString());
}

TEST_F(BasicInfoTest, WithoutPartnersTheSeparatorsMeet)
{
    TanaBase.Company.Name = u"A"_s;
    ASSERT_EQ(WriteBasicInfo(), QString());
    const QStringList lines = ReadTextFile(BasicInfoFile).lines;
    const qsizetype at = lines.indexOf(u"事業所"_s);
    ASSERT_GE(at, 0);
    // With no partners the two separator lines sit next to each other.
    EXPECT_EQ(lines[at + 1], QString::fromUtf16(PartnerSeparator));
    EXPECT_EQ(lines[at + 2], QString::fromUtf16(PartnerSeparator));
    // A stale partner line must be dropped, because reading an empty block replaces the list.
    PartnerLines << u"old"_s;
    ASSERT_TRUE(ReadBasicInfo());
    EXPECT_TRUE(PartnerLines.isEmpty());
    EXPECT_TRUE(PartnerNames.isEmpty());
}

// One reading scenario: the file lines to write, then a check run after ReadBasicInfo.
struct ReadCase {
    const char* name;
    QStringList lines;
    std::function<void()> check;
};

TEST_F(BasicInfoTest, ReadsOddFilesAsDocumented)
{
    const QString sep = QString::fromUtf16(PartnerSeparator);
    const QList<ReadCase> cases{
        {"first line is data, never read",
         {u"本社=先頭,1,2"_s, u"単位=個"_s},
         [] {
             EXPECT_EQ(TanaBase.Company.Name, QString());
             EXPECT_EQ(TanaBase.Units, u"個"_s);
         }},
        {"first line with a key, key repeated later",
         {u"本社=先頭,1,2"_s, u"本社=二番目,3,4"_s},
         [] { EXPECT_EQ(TanaBase.Company, (TJigyouSha{false, u"二番目"_s, u"3"_s, u"4"_s, {}, {}})); }},
        {"commas in the company line: only three fields",
         {u"banner"_s, u"本社=a,b,c,d"_s},
         [] {
             EXPECT_EQ(TanaBase.Company.Fax, u"c"_s);
             // A fourth comma field is dropped, and no field spills over into the department.
             EXPECT_EQ(TanaBase.Department, TJigyouSha{});
         }},
        {"blanks around company values are trimmed, so a rewrite reads the same",
         {u"banner"_s, u"本社=Ａ食堂 ,03-1 , 04 ,x"_s},
         [] { EXPECT_EQ(TanaBase.Company, (TJigyouSha{false, u"Ａ食堂"_s, u"03-1"_s, u"04"_s, {}, {}})); }},
        {"print rows with two numbers",
         {u"banner"_s, u"印刷行数=40,30"_s},
         [] {
             EXPECT_EQ(TanaBase.PrintRows[0], (TPrintRows{40, 30}));
             EXPECT_EQ(TanaBase.PrintRows[1], TPrintRows{});
             EXPECT_EQ(TanaBase.PrintRows[2], TPrintRows{});
         }},
        {"print rows with garbage read leniently",
         {u"banner"_s, u"印刷行数=４０,abc,12行,,7"_s},
         [] {
             EXPECT_EQ(TanaBase.PrintRows[0], TPrintRows{});
             EXPECT_EQ(TanaBase.PrintRows[1], (TPrintRows{12, 0}));
             EXPECT_EQ(TanaBase.PrintRows[2], (TPrintRows{7, 0}));
         }},
        {"no 事業所 line: no partner block",
         {u"banner"_s, sep, u"x,1,名前"_s, sep},
         [] { EXPECT_TRUE(PartnerLines.isEmpty()); }},
        {"partner block without closing separator stops at the settings",
         {u"banner"_s, u"事業所"_s, sep, u"1,1,甲商店"_s, u"2,0,乙商店"_s, u"棚卸責任者=森田"_s, u"単位=個"_s},
         [] {
             EXPECT_EQ(PartnerLines, (QStringList{u"1,1,甲商店"_s, u"2,0,乙商店"_s}));
             EXPECT_EQ(PartnerNames, (QStringList{u"甲商店"_s, u"乙商店"_s}));
             EXPECT_EQ(TanaBase.Managers, u"森田"_s);
         }},
        {"partner block up to the end of the file",
         {u"banner"_s, u"事業所"_s, sep, u"1,1,甲商店"_s},
         [] { EXPECT_EQ(PartnerLines, QStringList{u"1,1,甲商店"_s}); }},
        {"key text inside the value is removed everywhere",
         {u"banner"_s, u"単位=個単位=本"_s},
         [] { EXPECT_EQ(TanaBase.Units, u"個本"_s); }},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from cleared memory.
        ResetBasicInfo();
        dir->writeData(u"Prg基本.txt"_s, c.lines);
        ASSERT_TRUE(ReadBasicInfo());
        c.check();
    }
}

TEST_F(BasicInfoTest, ABrokenPartnerBlockDoesNotGrowOnRewrite)
{
    const QString sep = QString::fromUtf16(PartnerSeparator);
    // A partner block that has no closing separator.
    dir->writeData(u"Prg基本.txt"_s, {u"banner"_s, u"事業所"_s, sep, u"1,1,甲商店"_s, u"棚卸責任者=森田"_s});
    ASSERT_TRUE(ReadBasicInfo());
    ASSERT_EQ(WriteBasicInfo(), QString());
    const QStringList once = ReadTextFile(BasicInfoFile).lines;
    ASSERT_TRUE(ReadBasicInfo());
    ASSERT_EQ(WriteBasicInfo(), QString());
    EXPECT_EQ(ReadTextFile(BasicInfoFile).lines, once);
    // The settings line that ended the broken block must not end up inside the block on rewrite,
    // which would duplicate it.
    EXPECT_EQ(once.count(u"棚卸責任者=森田"_s), 1);
}

TEST_F(BasicInfoTest, EmptyAndMissingFiles)
{
    fillSample();
    const QStringList lines = PartnerLines;
    QString error;
    // When the file is missing the read fails and the error names the file. TanaBase is reset to
    // its defaults, but PartnerLines is left as it was.
    EXPECT_FALSE(ReadBasicInfo(&error));
    EXPECT_TRUE(error.contains(u"Prg基本.txt")) << error.toStdString();
    EXPECT_EQ(TanaBase, TTanaBase{});
    EXPECT_EQ(PartnerLines, lines);

    fillSample();
    // An empty file fails in the same way as a missing one.
    dir->writeData(u"Prg基本.txt"_s, {});
    EXPECT_FALSE(ReadBasicInfo(&error));
    EXPECT_EQ(TanaBase, TTanaBase{});
    EXPECT_EQ(PartnerLines, lines);
}

TEST_F(BasicInfoTest, InvalidShiftJisKeepsMemory)
{
    fillSample();
    const TTanaBase before = TanaBase;
    const QStringList lines = PartnerLines;
    dir->writeBytes(u"Prg基本.txt"_s, QByteArray("banner\r\n\x96{\x8e\xd0=ok\r\n\x81\x20\xff\r\n"));
    QString error;
    // A decoding failure leaves both TanaBase and PartnerLines exactly as they were, unlike a
    // missing file.
    EXPECT_FALSE(ReadBasicInfo(&error));
    EXPECT_TRUE(error.contains(u"Prg基本.txt")) << error.toStdString();
    EXPECT_TRUE(error.contains(u'3')) << error.toStdString();
    EXPECT_EQ(TanaBase, before);
    EXPECT_EQ(PartnerLines, lines);
}

TEST_F(BasicInfoTest, UnsavableCharacterWritesNothing)
{
    fillSample();
    ASSERT_EQ(WriteBasicInfo(), QString());
    const QByteArray before = fileBytes(BasicInfoFile);
    // An emoji cannot be encoded in Shift JIS.
    TanaBase.ReportName = u"報告😀"_s;
    const QString error = WriteBasicInfo();
    EXPECT_FALSE(error.isEmpty());
    // A failed encoding leaves the existing file untouched.
    EXPECT_EQ(fileBytes(BasicInfoFile), before);
}

} // namespace
