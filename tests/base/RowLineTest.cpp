#include "base/Fields.h"
#include "base/RowLine.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Lines that stress the rule: comments, blanks of both widths at the ends and inside, empty
// fields, no field at all, more separators than the field array holds.
QStringList HostileLines()
{
    return {
        u"a,b,c"_s, u"a,,c"_s, u",a"_s, u"a, b 'note,x"_s, u"　x,y　"_s, u"x'y,z"_s, u"a ,b"_s, u"  "_s, QString(),
        u"1,品名,読み,分類 ,単位"_s, u"1,品名,読み,分類　"_s, u"'"_s, u",,,'"_s, u"a,b,c,d,e,f,g,h,i,j,k,l,m"_s,
        u" , , , "_s, u"1,2,3,4,5,6,7,8,9,10'x,11"_s, u"1"_s + QString(300, u','), u"  'all comment"_s,
        u"x"_s + QString(150, u',') + u"y"_s,
    };
}

// The loops over many lines read single fields without the shared array; they must see what the
// splitter sees.
TEST(RowLine, FieldAgreesWithTheSplitter)
{
    for (const QString& line : HostileLines())
        for (int k = 0; k < 13; ++k) {
            SplitToFields(u',', line);
            EXPECT_EQ(RowLineField(line, k).toString(), Fields[k]) << line.toStdString() << " field " << k;
        }
}

// The loops that read several fields of a row at once see each as RowLineField does.
TEST(RowLine, FirstFieldsAgreeWithFieldByField)
{
    for (const QString& line : HostileLines())
        for (int count : {1, 3, 7, 13}) {
            QStringView fields[13];
            for (QStringView& f : fields)
                f = u"stale";
            RowLineFirstFields(line, count, fields);
            for (int k = 0; k < count; ++k)
                EXPECT_EQ(fields[k].toString(), RowLineField(line, k).toString()) << line.toStdString() << " field " << k;
            for (int k = count; k < 13; ++k)
                EXPECT_EQ(fields[k], u"stale") << "field " << k << " beyond the count was written";
        }
}

// The grid cuts a row into cells field by field; every field the array holds must match it.
TEST(RowLine, FieldsInTurnAgreeWithTheSplitter)
{
    for (const QString& line : HostileLines()) {
        const int separators = SplitToFields(u',', line);
        RowLineFields fields(RowLineBody(line));
        int k = 0;
        for (; k < FieldCount && !fields.atEnd(); ++k)
            EXPECT_EQ(fields.next().toString(), Fields[k]) << line.toStdString() << " field " << k;
        EXPECT_EQ(k, std::min(separators + 1, FieldCount)) << line.toStdString();
        EXPECT_EQ(RowLineSeparators(line), separators) << line.toStdString();
    }
}

TEST(RowLine, BodyCutsTheCommentAndTrimsBothBlanks)
{
    struct Case { QString line, body; };
    const Case cases[] = {
        {u"  a,b  "_s, u"a,b"_s},
        {u"　a　,b　"_s, u"a　,b"_s},     // inner blanks stay
        {u"a,b 'x, y"_s, u"a,b"_s},
        {u"'a,b"_s, QString()},
        {u"\ta,b\t"_s, u"\ta,b\t"_s},    // tabs are not blanks here
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowLineBody(c.line).toString(), c.body) << c.line.toStdString();
}

} // namespace
