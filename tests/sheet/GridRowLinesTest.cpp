// A grid filled from row lines keeps each line until its cells are needed. Whatever is read from
// such a row (its row line, whether it is blank, its cells, its number) must be exactly what
// cutting the line into cells at once gives, on any line and under any column shape.
#include "sheet/CellText.h"
#include "sheet/GridModel.h"
#include "sheet/GridUtils.h"

#include "base/Fields.h"
#include "base/TextConv.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>
#include <functional>
#include <random>

using namespace Qt::StringLiterals;

namespace {

struct Shape {
    int fixedCols;
    int colCount;
};

// How a grid took a row line when every line was cut at once: the fields of SplitToFields into
// the data cells, those past the columns dropped; the first fixed column numbered.
QStringList CutCells(const QString& line, const Shape& s, int number)
{
    QStringList cells(s.colCount);
    if (s.fixedCols > 0)
        cells[0] = QString::number(number);
    const int seps = SplitToFields(u',', line);
    const int n = std::min(s.colCount - s.fixedCols, std::min(seps + 1, FieldCount));
    for (int j = 0; j < n; ++j)
        cells[s.fixedCols + j] = Fields[size_t(j)];
    return cells;
}

QString JoinedLine(const QStringList& cells, int fixedCols)
{
    QStringList parts;
    for (qsizetype c = fixedCols; c < cells.size(); ++c)
        parts << LineBreaksToBlanks(TrimControls(cells.at(c)));   // a row line is one line
    return parts.join(u',');
}

bool BlankCells(const QStringList& cells, int fixedCols)
{
    for (qsizetype c = fixedCols; c < cells.size(); ++c)
        if (!cells.at(c).isEmpty())
            return false;
    return true;
}

void Prepare(GridModel& g, const Shape& s)
{
    g.setColCount(s.colCount);
    g.setFixedCols(s.fixedCols);
}

QString Printable(const QString& s)
{
    QString out;
    for (QChar c : s)
        out += c.unicode() < 32 ? QStringLiteral("\\x%1").arg(int(c.unicode()), 2, 16, QChar(u'0')) : QString(c);
    return u'[' + out + u']';
}

// Fills a fresh grid with the lines and checks every reading against cutting at once: first the
// readings that leave the lines alone, then the cells themselves, then the readings once more on
// the rows that are now cut.
void ExpectSameAsCut(const QStringList& lines, const Shape& s)
{
    SCOPED_TRACE(QStringLiteral("fixed %1, columns %2").arg(s.fixedCols).arg(s.colCount).toStdString());
    GridModel g;
    Prepare(g, s);
    ListToGrid(g, lines);
    const int r0 = g.FixedRows();
    QList<QStringList> cut;
    int lastUsed = r0 - 1;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        cut << CutCells(lines.at(k), s, r0 + int(k));
        if (!BlankCells(cut.last(), s.fixedCols))
            lastUsed = r0 + int(k);
    }

    for (qsizetype k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE(Printable(lines.at(k)).toStdString());
        const int r = r0 + int(k);
        EXPECT_EQ(RowLine(g, r), JoinedLine(cut.at(k), s.fixedCols));
        EXPECT_EQ(IsBlankRow(g, r), BlankCells(cut.at(k), s.fixedCols));
    }
    EXPECT_EQ(LastUsedRow(g), lastUsed);
    QStringList back, expected;
    GridToList(g, back);
    for (int k = 0; k <= lastUsed - r0; ++k)
        expected << JoinedLine(cut.at(k), s.fixedCols);
    EXPECT_EQ(back, expected);

    for (qsizetype k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE(Printable(lines.at(k)).toStdString());
        const int r = r0 + int(k);
        EXPECT_EQ(g.headerData(r - r0, Qt::Vertical).toString(), cut.at(k).mid(0, s.fixedCols).join(u' '));
        EXPECT_EQ(g.Rows(r), cut.at(k));
        EXPECT_EQ(RowLine(g, r), JoinedLine(cut.at(k), s.fixedCols));
        EXPECT_EQ(IsBlankRow(g, r), BlankCells(cut.at(k), s.fixedCols));
    }
    EXPECT_EQ(LastUsedRow(g), lastUsed);
}

const QList<Shape> Shapes{{1, 2}, {1, 4}, {1, 8}, {0, 3}, {2, 5}, {1, FieldCount + 5}};

} // namespace

TEST(GridRowLines, HostileLinesReadAsIfCut)
{
    const QString many = QStringLiteral("f,").repeated(FieldCount + 3) + u"end"_s;
    const QStringList lines{
        QString(),
        u""_s,
        u","_s,
        u",,,"_s,
        u",,,,,,,,,,,,"_s,
        u" "_s,
        u"\u3000"_s,
        u" \u3000 "_s,
        u"a"_s,
        u"a,b"_s,
        u"a,b,c"_s,
        u"a,b,c,d,e,f,g,h,i,j,k"_s,
        u" a , b ,c "_s,
        u"\u3000a,b\u3000"_s,
        u"a\u3000,\u3000b"_s,
        u"\u3000 \u3000a,b \u3000"_s,
        u"a,b\u3000 "_s,
        u" ,"_s,
        u"\u3000,"_s,
        u",\u3000"_s,
        u", "_s,
        u"a,b'comment,c"_s,
        u"'all comment"_s,
        u"a,'b"_s,
        u"a, ' b"_s,
        u"a,b,c'"_s,
        u"''"_s,
        u"\t a\t,\u0001b\u001f,c\r"_s,
        u"\u0001,\u0002"_s,
        u"x\u0000,y"_s,
        u"\u0000"_s,
        u"!,!"_s,
        u"a,,"_s,
        u",a"_s,
        u",,x"_s,
        u",,,x"_s,
        u",,,,,,,x"_s,
        u"a,b,c,"_s,
        u"全角,ｶﾀｶﾅ,漢字 ,\u3000混在\u3000,x"_s,
        u"1,品名,分類,3,kg,100,300"_s,
        many,
        QStringLiteral(",").repeated(FieldCount + 2) + u"x"_s,
    };
    for (const Shape& s : Shapes)
        ExpectSameAsCut(lines, s);
}

TEST(GridRowLines, RandomLinesReadAsIfCut)
{
    // Mostly the characters that take part in cutting and trimming.
    const QString alphabet = u"ab,,, \u3000'\t\u0001\u001f!\r漢"_s;
    std::mt19937 rng(20240607);
    std::uniform_int_distribution<int> length(0, 24), pick(0, int(alphabet.size()) - 1);
    QStringList lines;
    for (int i = 0; i < 3000; ++i) {
        QString line;
        for (int n = length(rng); n > 0; --n)
            line += alphabet.at(pick(rng));
        lines << line;
    }
    for (const Shape& s : Shapes)
        ExpectSameAsCut(lines, s);
}

TEST(GridRowLines, ShapeChangesKeepTheCellsWhereCuttingPutThem)
{
    const QStringList lines{u"a,b,c,d,e"_s, u" x ,y"_s, QString(), u"p,q,r"_s};
    // Each change on a grid whose rows still hold their lines and on one whose rows were all cut.
    struct Change {
        const char* name;
        std::function<void(GridModel&)> apply;
    };
    const QList<Change> changes{
        {"more columns", [](GridModel& g) { g.setColCount(7); }},
        {"fewer columns", [](GridModel& g) { g.setColCount(3); }},
        {"no fixed column", [](GridModel& g) { g.setFixedCols(0); }},
        {"two fixed columns", [](GridModel& g) { g.setFixedCols(2); }},
        {"column deleted", [](GridModel& g) { g.GridColumns().Delete(2); }},
        {"numbered", [](GridModel& g) { NumberRows(g); }},
        {"cleared", [](GridModel& g) { ClearGrid(g); }},
        {"row inserted", [](GridModel& g) { g.InsertRow(2); }},
        {"row deleted", [](GridModel& g) { g.DeleteRow(1); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        GridModel lazy, cut;
        for (GridModel* g : {&lazy, &cut}) {
            g->setColCount(4);
            ListToGrid(*g, lines);
        }
        for (int r = 0; r < cut.RowCount(); ++r)
            cut.Rows(r);
        change.apply(lazy);
        change.apply(cut);
        ASSERT_EQ(lazy.RowCount(), cut.RowCount());
        ASSERT_EQ(lazy.ColCount(), cut.ColCount());
        for (int r = 0; r < cut.RowCount(); ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(RowLine(lazy, r), RowLine(cut, r));
            EXPECT_EQ(IsBlankRow(lazy, r), IsBlankRow(cut, r));
            if (r >= lazy.FixedRows()) {
                EXPECT_EQ(lazy.headerData(r - lazy.FixedRows(), Qt::Vertical),
                          cut.headerData(r - cut.FixedRows(), Qt::Vertical));
            }
            EXPECT_EQ(lazy.Rows(r), cut.Rows(r));
        }
    }
}

TEST(GridRowLines, RefillingKeepsOtherFixedCellsAndLeavesTheSharedFieldsAlone)
{
    // A second fixed column is not the line's: refilling the grid leaves what it shows.
    GridModel g;
    g.setColCount(5);
    g.setFixedCols(2);
    g.setRowCount(40);
    g.setCells(1, 3, u"mark"_s);
    g.setCells(4, 3, u"old"_s);
    ListToGrid(g, {u"a,b,c"_s, u"d,e,f"_s, u"g,h"_s});
    EXPECT_EQ(g.Rows(3), (QStringList{u"3"_s, u"mark"_s, u"g"_s, u"h"_s, QString()}));
    EXPECT_EQ(g.Rows(2), (QStringList{u"2"_s, QString(), u"d"_s, u"e"_s, u"f"_s}));

    // Cutting a row on the way must not disturb a reader of SplitToFields' shared fields.
    ListToGrid(g, {u"p,q,r"_s});
    SplitToFields(u',', u"x,y,z"_s);
    EXPECT_EQ(g.Cells(3, 1), u"q"_s);
    EXPECT_EQ(Fields[1], u"y"_s);
}

TEST(GridRowLines, ModelTesterOverFillsReadsAndEdits)
{
    GridModel g;
    QAbstractItemModelTester tester(&g, QAbstractItemModelTester::FailureReportingMode::Fatal);
    g.setColCount(5);
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("%1, name %1 ,cat,%2").arg(i).arg(i % 7);
    ListToGrid(g, lines);
    EXPECT_EQ(g.data(g.cellIndex(2, 5)).toString(), u" name 4 "_s);
    EXPECT_EQ(g.headerData(4, Qt::Vertical).toString(), u"5"_s);
    g.setCells(4, 6, u"9"_s);
    g.InsertRow(3);
    g.DeleteRow(10);
    ListToGrid(g, lines.mid(0, 5));
    EXPECT_EQ(RowLine(g, 5), u"4,name 4,cat,4"_s);
    QStringList back;
    GridToList(g, back);
    EXPECT_EQ(back.size(), 5);
}

// Reading a row (painting it, looking a cell up) leaves the grid knowing it holds the very line it
// was filled with; anything that may change the row's cells or their shape ends that.
TEST(GridRowLines, ReadingKeepsTheFilledLineChangingDropsIt)
{
    struct Case {
        const char* what;
        std::function<void(GridModel&)> act;
        bool holds;
        QString rowLine; // the row's line afterwards
    };
    const QString line = u"a,b,c,d"_s;
    const QList<Case> cases{
        {"a cell read", [](GridModel& g) { (void)g.Cells(2, 1); }, true, u"a,b,c,d"_s},
        {"painted", [](GridModel& g) { (void)g.data(g.cellIndex(1, 1)); }, true, u"a,b,c,d"_s},
        {"a const row read", [](GridModel& g) { (void)std::as_const(g).rowCells(1); }, true, u"a,b,c,d"_s},
        {"read, then a cell typed", [](GridModel& g) { (void)g.Cells(2, 1); g.setCells(2, 1, u"x"_s); }, false,
         u"a,x,c,d"_s},
        {"read, then cells taken to change", [](GridModel& g) { (void)g.Cells(2, 1); g.rowCells(1)[3] = u"y"_s; },
         false, u"a,b,y,d"_s},
        {"read, then cleared", [](GridModel& g) { (void)g.Cells(2, 1); g.clearRowData(1); }, false, u",,,"_s},
        {"read, then a column more", [](GridModel& g) { (void)g.Cells(2, 1); g.setColCount(6); }, false,
         u"a,b,c,d,"_s},
        {"read, then a fixed column more", [](GridModel& g) { (void)g.Cells(2, 1); g.setFixedCols(2); }, false,
         u"b,c,d"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridModel g;
        g.setColCount(5);
        ListToGrid(g, {line});
        ASSERT_TRUE(g.holdsRowLine(1, line));
        c.act(g);
        EXPECT_EQ(g.holdsRowLine(1, line), c.holds);
        EXPECT_EQ(RowLine(g, 1), c.rowLine);
    }
}

// A grid filled with a whole list shares it instead of holding each line; a grid filled line by
// line holds each. Both must read the same through any sequence of edits, and the shared list must
// be let go once no row shows it.
TEST(GridRowLines, SharedFillReadsAsLineByLineThroughEdits)
{
    const QString alphabet = u"ab,, '\u3000x漢"_s;
    std::mt19937 rng(77);
    auto randomLines = [&](int count) {
        std::uniform_int_distribution<int> length(0, 12), pick(0, int(alphabet.size()) - 1);
        QStringList lines;
        for (int i = 0; i < count; ++i) {
            QString line;
            for (int n = length(rng); n > 0; --n)
                line += alphabet.at(pick(rng));
            lines << line;
        }
        return lines;
    };
    GridModel shared, single;
    for (GridModel* g : {&shared, &single}) {
        g->setColCount(4);
        g->setRowCount(30);
    }
    auto fill = [&](int first, const QStringList& lines) {
        shared.setRowLines(first, lines);
        for (qsizetype k = 0; k < lines.size(); ++k)
            single.setRowLine(first + int(k), lines.at(k), first + int(k));
    };
    std::uniform_int_distribution<int> op(0, 9), anyRow(1, 29), count(0, 12);
    QStringList lastFill;
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        const int row = anyRow(rng);
        switch (op(rng)) {
        case 0:
        case 1: {
            const int first = std::min(row, 29);
            lastFill = randomLines(std::min(count(rng), 30 - first));
            fill(first, lastFill);
            break;
        }
        case 2:
            for (GridModel* g : {&shared, &single})
                (void)g->Cells(2, row);
            break;
        case 3:
            for (GridModel* g : {&shared, &single})
                g->setCells(1 + row % 3, row, u"t"_s);
            break;
        case 4:
            for (GridModel* g : {&shared, &single}) {
                g->InsertRow(row);
                g->DeleteRow(29);
            }
            break;
        case 5:
            for (GridModel* g : {&shared, &single}) {
                g->DeleteRow(row);
                g->setRowCount(30);
            }
            break;
        case 6:
            for (GridModel* g : {&shared, &single})
                g->clearRowData(row);
            break;
        case 7:
            for (GridModel* g : {&shared, &single})
                g->setRowNumber(row, row * 2, row % 4);
            break;
        case 8:
            for (GridModel* g : {&shared, &single}) {
                g->setRowCount(row);
                g->setRowCount(30);
            }
            break;
        case 9:
            if (step % 5 == 0) {
                const int cols = 3 + row % 3;
                for (GridModel* g : {&shared, &single})
                    g->setColCount(cols);
            }
            break;
        }
        for (int r = 0; r < 30; ++r) {
            SCOPED_TRACE(r);
            ASSERT_EQ(RowLine(shared, r), RowLine(single, r));
            ASSERT_EQ(IsBlankRow(shared, r), IsBlankRow(single, r));
            ASSERT_EQ(shared.headerData(r - 1, Qt::Vertical), single.headerData(r - 1, Qt::Vertical));
            for (const QString& line : std::as_const(lastFill))
                ASSERT_EQ(shared.holdsRowLine(r, line), single.holdsRowLine(r, line));
        }
        if (step % 7 == 0) {
            for (int r = 0; r < 30; ++r)
                ASSERT_EQ(shared.Rows(r), single.Rows(r));
        }
    }
}

TEST(GridRowLines, FillingSharesTheSheetsListUntilTheGridLetsGo)
{
    GridModel g;
    g.setColCount(4);
    QStringList lines{u"a,b,c"_s, u"d,e,f"_s, u"g,h,i"_s};
    lines.detach();
    ListToGrid(g, lines);
    EXPECT_TRUE(g.sharesRowLines(lines));
    EXPECT_FALSE(lines.isDetached()) << "one list for the sheet and the grid";
    for (int r = 1; r <= 3; ++r)
        EXPECT_TRUE(g.holdsRowLine(r, lines.at(r - 1)));

    // The sheet changing its list does not change what the grid shows.
    lines[1] = u"x,y,z"_s;
    EXPECT_TRUE(lines.isDetached());
    EXPECT_EQ(RowLine(g, 2), u"d,e,f"_s);
    EXPECT_FALSE(g.holdsRowLine(2, lines.at(1)));

    // Rows refilled from another, shorter list: those below keep the lines they showed.
    QStringList other{u"p,q,r"_s};
    other.detach();
    g.beginBulk();
    g.setRowLines(1, other);
    g.endBulk();
    EXPECT_TRUE(g.sharesRowLines(other));
    EXPECT_EQ(RowLine(g, 1), u"p,q,r"_s);
    EXPECT_EQ(RowLine(g, 3), u"g,h,i"_s);
    EXPECT_EQ(g.headerData(2, Qt::Vertical).toString(), u"3"_s);

    // Emptied, the grid no longer holds a share of the list.
    ClearGrid(g);
    EXPECT_FALSE(g.sharesRowLines(other));
    EXPECT_TRUE(other.isDetached());
    EXPECT_EQ(g.headerData(0, Qt::Vertical).toString(), u"1"_s) << "the numbers stay";
}
