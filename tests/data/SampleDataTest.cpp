// The delivered sample sets, as the build encodes them into the program folder, read with the
// program's own readers and checked against each other.
#include "DataTestSupport.h"

#include "base/DataFiles.h"
#include "base/Fields.h"
#include "base/ShiftJis.h"
#include "base/TextConv.h"

#include <QDir>
#include <QSet>

namespace {

// The environment variable wins, and the compile-time folder is used only when it is empty. For
// example, a bin of "/b" and a name of 食材T give "/b/食材T".
QString SampleFolder(const QString& name)
{
    QString bin = qEnvironmentVariable("STOCKLE_BIN_DIR");
#ifdef STOCKLE_SAMPLE_BIN_DIR
    if (bin.isEmpty())
        bin = QStringLiteral(STOCKLE_SAMPLE_BIN_DIR);
#endif
    return bin + u'/' + name;
}

// True only for a non-empty text whose characters are all ASCII (below 0x80) or in U+FF61 to
// U+FF9F, the half-width katakana block. An empty text fails because the loop never runs.
bool IsReading(const QString& s)
{
    for (QChar c : s)
        if (!(c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F)))
            return false;
    return !s.isEmpty();
}

class SampleDataTest : public DataTest, public ::testing::WithParamInterface<const char16_t*> {};

TEST_P(SampleDataTest, InstallsAndIsConsistent)
{
    const QString folder = SampleFolder(QString::fromUtf16(GetParam()));
    ASSERT_TRUE(QFileInfo(folder).isDir()) << "build the sample_data target first: " << folder.toStdString();

    // Every file is Shift-JIS with CR LF line ends and no byte-order mark.
    QStringList files;
    ListFilesDeep(folder, QString(), files);
    ASSERT_GE(files.size(), 6);
    for (const QString& f : std::as_const(files)) {
        const TextFileResult r = ReadTextFile(f);
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        const QByteArray bytes = fileBytes(f);
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << f.toStdString();
        // Equal counts of '\n' and "\r\n" mean no line ends in a bare LF.
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << f.toStdString();
        EXPECT_TRUE(bytes.endsWith("\r\n")) << f.toStdString();
    }

    // Installed into an empty data folder, everything loads without error.
    ASSERT_EQ(CopyFolderFiles(folder, DataDir, true), QString());
    QString error;
    ASSERT_TRUE(ReadBasicInfo(&error)) << error.toStdString();
    // The names are taken before LoadCategoryTree, which may set them again, so the check after it
    // shows the file's list matches the tree.
    const QString namesInFile = TanaBase.CategoryNames;
    ASSERT_EQ(LoadCategoryTree(CategoryTree), QString());
    EXPECT_EQ(TanaBase.CategoryNames, namesInFile); // the file's list matches the tree
    ASSERT_TRUE(LoadMasterList(&error)) << error.toStdString();
    EXPECT_EQ(error, QString());

    // Basic information.
    EXPECT_FALSE(TanaBase.Company.Name.isEmpty());
    EXPECT_FALSE(TanaBase.Department.Name.isEmpty());
    EXPECT_GE(CommaTextToList(TanaBase.Managers).size(), 2);
    const QStringList units = CommaTextToList(TanaBase.Units);
    for (const QString& u : {u"㎏"_s, u"㌘"_s, u"㍑"_s})
        EXPECT_TRUE(units.contains(u));
    EXPECT_FALSE(TanaBase.ReportName.isEmpty());
    EXPECT_FALSE(TanaBase.OrderQtyFormat.isEmpty());
    for (const TPrintRows& p : TanaBase.PrintRows)
        EXPECT_GT(p.Portrait, p.Landscape);
    ASSERT_GE(BuildPartnerRecords(), 6);
    // Counts the checked partners; the two checks below require some but not all of them.
    int ordering = 0;
    for (int i = 0; i < PartnerRecordCount; ++i) {
        const TJigyouSha& p = PartnerRecords[i];
        ordering += p.Checked;
        EXPECT_TRUE(p.Tel.startsWith(u'0') && p.Fax.startsWith(u'0')) << p.Name.toStdString();
        EXPECT_TRUE(p.Mail.endsWith(u"example.jp")) << p.Mail.toStdString();
        for (const QString& c : CommaTextToList(p.OrderCategories, true))
            EXPECT_TRUE(CategoryList.contains(c)) << c.toStdString();
    }
    EXPECT_GT(ordering, 0);
    EXPECT_LT(ordering, PartnerRecordCount);

    // Category tree: root 全体 and categories at least three levels below it.
    ASSERT_FALSE(CategoryTree.isEmpty());
    EXPECT_EQ(CategoryTree.text(0), u"全体"_s);
    EXPECT_EQ(CategoryTree.topCount(), 1);
    int depth = 0;
    for (int i = 0; i < CategoryTree.count(); ++i)
        depth = std::max(depth, CategoryTree.level(i));
    EXPECT_GE(depth, 3);
    // A set as large as the list means CategoryList holds no name twice.
    EXPECT_EQ(QSet<QString>(CategoryList.begin(), CategoryList.end()).size(), CategoryList.size());

    // Item master: realistic size, every supplier a partner, every category a node, every unit offered,
    // in tree order, about a tenth of the items below their reorder point.
    ASSERT_GE(MasterList.size(), 150);
    int below = 0, remarks = 0, surveyed = 0, lastPosition = 0;
    QSet<QString> names;
    for (int i = 0; i < MasterList.size(); ++i) {
        const QString& line = MasterList[i];
        SCOPED_TRACE(line.toStdString());
        // Fields is filled by the split and overwritten by the next one, so its first 13 entries,
        // 0 to 12, are copied out at once.
        ASSERT_EQ(SplitToFields(u',', line), 12);
        const QStringList f(Fields.begin(), Fields.begin() + 13);
        EXPECT_FALSE(f[1].isEmpty());
        EXPECT_FALSE(names.contains(f[1]));
        names << f[1];
        EXPECT_TRUE(IsReading(f[2]));
        // A position above 0 excludes both the root at index 0 and -1 for an unknown category.
        // Requiring positions never to fall keeps the items in tree order.
        const int position = int(CategoryList.indexOf(f[3]));
        EXPECT_GT(position, 0);
        EXPECT_GE(position, lastPosition);
        lastPosition = position;
        EXPECT_TRUE(units.contains(f[4]));
        EXPECT_GT(ParseFloat(f[6]), 0);
        EXPECT_GT(ParseFloat(f[8]), 0);
        EXPECT_TRUE(PartnerNames.contains(f[10]));
        EXPECT_TRUE(f[11].isEmpty() || PartnerNames.contains(f[11]));
        // An item counts when its field 7 is positive and its stock, field 9, is lower. For
        // example, 5 and 3 count; 0 and anything does not.
        below += ParseFloat(f[7]) > 0 && ParseFloat(f[9]) < ParseFloat(f[7]);
        remarks += !f[12].isEmpty();
        surveyed += f[0] == u"1";
    }
    // Integer form of between 6% and 15% of the items, with no division and no rounding.
    EXPECT_GE(below * 100, MasterList.size() * 6);
    EXPECT_LE(below * 100, MasterList.size() * 15);
    EXPECT_GE(remarks, 10);
    EXPECT_GT(surveyed, MasterList.size() / 2);

    // The template of the data reset is the tree below the root.
    TreeModel tmpl;
    ASSERT_EQ(LoadTree(tmpl, DataPath(u"分類AB.tvt"_s), false), QString());
    // With the root added above the file's tree, its texts must equal the loaded CategoryList in
    // the same order.
    tmpl.AddRootAbove(u"全体"_s);
    EXPECT_EQ(tmpl.texts(), CategoryList);

    // The earlier stocktake sheet: surveyed master items with their categories, units and amounts.
    QStringList zik;
    ASSERT_EQ(ListFiles(DataDir, u"zik"_s, QString(), false, zik), 1);
    const TextFileResult sheet = ReadTextFile(DataPath(zik[0]));
    ASSERT_TRUE(sheet.ok());
    EXPECT_EQ(sheet.lines.size(), surveyed);
    for (const QString& row : sheet.lines) {
        SCOPED_TRACE(row.toStdString());
        // The row's fields are copied before SplitToFields runs on the master line, which
        // overwrites Fields. AmountText pads to a fixed width, so the row's amount is compared
        // with the trimmed text.
        ASSERT_EQ(SplitToFields(u',', row), 7);
        const QStringList f(Fields.begin(), Fields.begin() + 8);
        const int item = FindItem(f[1]);
        ASSERT_GE(item, 0);
        SplitToFields(u',', MasterList[item]);
        EXPECT_EQ(f[2], Fields[3]);
        EXPECT_EQ(f[4], Fields[4]);
        EXPECT_EQ(f[5], Fields[6]);
        EXPECT_EQ(f[6], AmountText(f[5], f[3]).trimmed());
    }

    // The order sheet: blocks of partners, items below their reorder point, quantities from the master.
    QStringList ord;
    ASSERT_EQ(ListFiles(DataDir, u"ord"_s, QString(), false, ord), 1);
    const TextFileResult order = ReadTextFile(DataPath(ord[0]));
    ASSERT_TRUE(order.ok());
    int rows = 0;
    QString partner;
    bool inMemo = false;
    // Lines of the form 取引先= start a partner block, and mid(4) drops those four characters.
    // Memo***** starts a memo that is skipped until the next partner line.
    for (const QString& line : order.lines) {
        SCOPED_TRACE(line.toStdString());
        if (line.startsWith(u"取引先=")) {
            partner = line.mid(4);
            EXPECT_TRUE(PartnerNames.contains(partner));
            inMemo = false;
        } else if (line == u"Memo*****") {
            inMemo = true;
        } else if (!inMemo) {
            const QStringList f = CommaTextToList(line);
            ASSERT_EQ(f.size(), 8);
            const int item = FindItem(f[2]);
            ASSERT_GE(item, 0);
            SplitToFields(u',', MasterList[item]);
            // Each order row's item must be below its reorder point and supplied by the block's
            // partner. Its fields 3 and 5 both equal master field 8, and field 6 equals the unit.
            EXPECT_LT(ParseFloat(Fields[9]), ParseFloat(Fields[7]));
            EXPECT_EQ(Fields[10], partner);
            EXPECT_EQ(f[3], Fields[8]);
            EXPECT_EQ(f[5], Fields[8]);
            EXPECT_EQ(f[6], Fields[4]);
            ++rows;
        }
    }
    // The number of order rows must equal the items counted below their reorder point.
    EXPECT_EQ(rows, below);

    // The readers and writers reproduce the delivered files.
    const QByteArray tree = fileBytes(CategoryFile);
    ASSERT_EQ(SaveTree(CategoryTree, CategoryFile), QString());
    EXPECT_EQ(fileBytes(CategoryFile), tree);
    const QByteArray master = fileBytes(MasterFile);
    ASSERT_EQ(SaveMasterList(), QString());
    EXPECT_EQ(fileBytes(MasterFile), master);
    const QStringList basic = ReadTextFile(BasicInfoFile).lines;
    ASSERT_EQ(WriteBasicInfo(), QString());
    // Only the lines after the first must match.
    EXPECT_EQ(ReadTextFile(BasicInfoFile).lines.mid(1), basic.mid(1));
}

// Each sample folder runs the whole check once.
INSTANTIATE_TEST_SUITE_P(Sets, SampleDataTest, ::testing::Values(u"食材T", u"医材T"));

} // namespace
