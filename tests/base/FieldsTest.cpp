/*
 * Checks SplitToFields, which fills the shared Fields array from one line and returns the number
 * of separators, and SplitCountFields, which counts fields. The table shows that a single quote
 * starts a comment, that the line ends are trimmed of ASCII and full-width spaces, and that double
 * quotes do not group. Lines with more separators than fit set FieldsOverflow instead of writing
 * past the array.
 */
#include "base/Fields.h"

#include <gtest/gtest.h>

namespace {

// result is the expected separator count; fields lists the leading fields, and every later field
// must be empty.
struct SplitCase {
    const char16_t* line;
    char16_t separator;
    int result;
    std::vector<const char16_t*> fields;
};

class SplitToFieldsTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitToFieldsTable, FillsFieldsAndCountsSeparators)
{
    const SplitCase& c = GetParam();
    // Leftovers of an earlier call must be cleared.
    SplitToFields(u',', QStringLiteral("x,x,x,x,x,x"));
    EXPECT_EQ(SplitToFields(QChar(c.separator), QString::fromUtf16(c.line)), c.result);
    for (size_t i = 0; i < c.fields.size(); ++i)
        EXPECT_EQ(Fields[i], QString::fromUtf16(c.fields[i])) << "field " << i;
    for (size_t i = c.fields.size(); i < FieldCount; ++i)
        EXPECT_TRUE(Fields[i].isEmpty()) << "field " << i;
    EXPECT_FALSE(FieldsOverflow);
}

INSTANTIATE_TEST_SUITE_P(Lines, SplitToFieldsTable, ::testing::Values(
    SplitCase{u"a,b,c", u',', 2, {u"a", u"b", u"c"}},
    SplitCase{u"a,,c", u',', 2, {u"a", u"", u"c"}},
    SplitCase{u",a", u',', 1, {u"", u"a"}},
    SplitCase{u"a, b 'note", u',', 1, {u"a", u" b"}},
    SplitCase{u"\u3000x,y\u3000", u',', 1, {u"x", u"y"}},
    SplitCase{u"x'y,z", u',', 0, {u"x"}},
    SplitCase{u"a ,b", u',', 1, {u"a ", u"b"}},
    SplitCase{u"", u',', 0, {}},
    SplitCase{u"'only a comment", u',', 0, {}},
    SplitCase{u"\"q,1\",2", u',', 2, {u"\"q", u"1\"", u"2"}},
    SplitCase{u"1.2.0.136", u'.', 3, {u"1", u"2", u"0", u"136"}},
    SplitCase{u"2006/12/14", u'/', 2, {u"2006", u"12", u"14"}},
    SplitCase{u"玉ねぎ,ﾀﾏﾈｷﾞ,野菜", u',', 2, {u"玉ねぎ", u"ﾀﾏﾈｷﾞ", u"野菜"}}));

// 100 separators fill 101 fields, 0 to 100, without setting the overflow flag.
TEST(SplitToFields, HundredSeparatorsFillEveryField)
{
    QStringList parts;
    for (int i = 0; i <= 100; ++i)
        parts << QString::number(i);
    EXPECT_EQ(SplitToFields(u',', parts.join(u',')), 100);
    for (int i = 0; i <= 100; ++i)
        EXPECT_EQ(Fields[i], QString::number(i));
    EXPECT_FALSE(FieldsOverflow);
}

TEST(SplitToFields, TooManySeparatorsAreFlaggedNotWrittenPastTheArray)
{
    // The return is capped at MaxSeparators and the flag is set; the next normal split clears the
    // flag again.
    for (int count : {101, 300, 301, 5000}) {
        const QString line = QString(count, u',');
        const int n = SplitToFields(u',', line);
        EXPECT_EQ(n, std::min(count, MaxSeparators)) << count;
        EXPECT_TRUE(FieldsOverflow) << count;
    }
    SplitToFields(u',', QStringLiteral("a,b"));
    EXPECT_FALSE(FieldsOverflow);
}

TEST(SplitToFields, HugeLineWithoutSeparator)
{
    // A line with no separator lands whole in Fields[0], a million characters here.
    const QString line(1'000'000, u'あ');
    EXPECT_EQ(SplitToFields(u',', line), 0);
    EXPECT_EQ(Fields[0].size(), 1'000'000);
}

TEST(SplitCountFields, CountsTheLastFieldOnlyWhenFilled)
{
    // A trailing empty field is not counted, so "a,b," gives 2 and an empty string gives 0.
    EXPECT_EQ(SplitCountFields(u',', QStringLiteral("a,b,c")), 3);
    EXPECT_EQ(SplitCountFields(u',', QStringLiteral("a,b,")), 2);
    EXPECT_EQ(SplitCountFields(u',', QString()), 0);
    EXPECT_EQ(SplitCountFields(u',', QStringLiteral("a")), 1);
}

} // namespace
