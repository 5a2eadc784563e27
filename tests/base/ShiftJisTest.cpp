#include "base/ShiftJis.h"
#include "base/TextConv.h"

#include "support/TestProgramDir.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <gtest/gtest.h>

namespace {

QString S(const char16_t* s) { return QString::fromUtf16(s); }

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Cp932Codec, MicrosoftTableForTheCharactersThatDiffer)
{
    const struct { const char16_t* text; QByteArray bytes; } cases[] = {
        {u"－", QByteArray("\x81\x7C")}, {u"㎏", QByteArray("\x87\x73")}, {u"①", QByteArray("\x87\x40")},
        {u"～", QByteArray("\x81\x60")}, {u"ｱ", QByteArray("\xB1")}, {u"\\", QByteArray("\x5C")},
        {u"∥", QByteArray("\x81\x61")}, {u"￢", QByteArray("\x81\xCA")}, {u"㍑", QByteArray("\x87\x67")},
    };
    for (const auto& c : cases) {
        bool ok = false;
        EXPECT_EQ(EncodeCp932(S(c.text), &ok), c.bytes) << QString::fromUtf16(c.text).toStdString();
        EXPECT_TRUE(ok);
        EXPECT_EQ(DecodeCp932(c.bytes, &ok), S(c.text));
        EXPECT_TRUE(ok);
    }
}

TEST(Cp932Codec, ControlCodesMapToThemselves)
{
    for (char b : {'\x1A', '\x1C', '\x7F', '\x09'}) {
        bool ok = false;
        const QString s = DecodeCp932(QByteArray(1, b), &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(s, QString(QChar(char16_t(b)))) << int(b);
        EXPECT_EQ(EncodeCp932(s), QByteArray(1, b)) << int(b);
    }
    TestProgramDir dir;
    const QString p = dir.writeBytes(QStringLiteral("c.txt"), QByteArray("a\x1A\x1C\x7F" "b\r\n"));
    const TextFileResult r = ReadTextFile(p);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.lines, QStringList{QStringLiteral("a\x1A\x1C\x7F" "b")});
    ASSERT_EQ(WriteTextFile(p, r.lines), QString());
    EXPECT_EQ(ReadBytes(p), QByteArray("a\x1A\x1C\x7F" "b\r\n"));
}

TEST(Cp932Codec, SingleBytesOnlyWindowsMapsReadAndWriteAsWindowsDoes)
{
    const struct { char byte; char16_t u; } cases[] = {
        {'\x80', 0x0080}, {'\xA0', 0xF8F0}, {'\xFD', 0xF8F1}, {'\xFE', 0xF8F2}, {'\xFF', 0xF8F3},
    };
    for (const auto& c : cases) {
        bool ok = false;
        EXPECT_EQ(DecodeCp932(QByteArray(1, c.byte), &ok), QString(QChar(c.u))) << int(uchar(c.byte));
        EXPECT_TRUE(ok) << int(uchar(c.byte));
        ok = false;
        EXPECT_EQ(EncodeCp932(QString(QChar(c.u)), &ok), QByteArray(1, c.byte)) << int(c.u);
        EXPECT_TRUE(ok) << int(c.u);
        EXPECT_TRUE(IsCp932Char(QChar(c.u))) << int(c.u);
        EXPECT_EQ(Cp932CharWidth(QChar(c.u)), 1) << int(c.u);
    }
    // 0x80 and 0xA0 are second bytes of double-byte characters too: "あ" is 0x82 0xA0, "÷" 0x81 0x80.
    const QByteArray mixed("\x82\xA0\xA0\x81\x80\x80z");
    bool ok = false;
    const QString text = DecodeCp932(mixed, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, S(u"あ\uF8F0÷\u0080z"));
    EXPECT_EQ(EncodeCp932(text), mixed);
    // A lead byte with no second byte stays broken.
    DecodeCp932(QByteArray("\x81\xFD"), &ok);
    EXPECT_FALSE(ok);

    // A file holding them opens and saves byte for byte; a broken line after them is still named.
    TestProgramDir dir;
    const QByteArray bytes("a\x80" "b\xA0\r\n\xFD\xFE\xFF\r\n\x82\xA0\r\n");
    const QString p = dir.writeBytes(QStringLiteral("w.txt"), bytes);
    const TextFileResult r = ReadTextFile(p);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.lines, (QStringList{S(u"a\u0080b\uF8F0"), S(u"\uF8F1\uF8F2\uF8F3"), S(u"あ")}));
    ASSERT_EQ(WriteTextFile(p, r.lines), QString());
    EXPECT_EQ(ReadBytes(p), bytes);
    const QString broken = dir.writeBytes(QStringLiteral("b.txt"), QByteArray("\x80\r\nok\r\n\x81\r\n"));
    const TextFileResult rb = ReadTextFile(broken);
    EXPECT_FALSE(rb.ok());
    EXPECT_TRUE(rb.lines.isEmpty());
    EXPECT_TRUE(rb.error.contains(QStringLiteral("3 行目"))) << rb.error.toStdString();
}

TEST(Cp932Codec, WhatCanBeWrittenIsWhatTheCharacterCheckAccepts)
{
    // One answer everywhere: the converter's one-way fallback (U+F86F to the code of "№") is not
    // a stored character, so neither the check, nor the encoder, nor a file takes it.
    const QChar f86f(char16_t(0xF86F));
    EXPECT_FALSE(IsCp932Char(f86f));
    bool ok = true;
    EncodeCp932(QString(f86f), &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(FirstNonCp932Char(QStringLiteral("ab") + f86f), 2);
    TestProgramDir dir;
    const QString p = dir.writeData(QStringLiteral("k.txt"), {QStringLiteral("old")});
    const QByteArray before = ReadBytes(p);
    const QString err = WriteTextFile(p, {QStringLiteral("x") + f86f});
    EXPECT_TRUE(err.contains(QStringLiteral("U+F86F"))) << err.toStdString();
    EXPECT_EQ(ReadBytes(p), before);

    for (char32_t u = 1; u < 0x10000; ++u) {
        const QChar c{char16_t(u)};
        if (c.isSurrogate())
            continue;
        bool encoded = false;
        EncodeCp932(QString(c), &encoded);
        ASSERT_EQ(IsCp932Char(c), encoded) << std::hex << int(u);
    }
}

TEST(Cp932Codec, FoldsLookAlikesFromOtherJapaneseEncodings)
{
    // Input methods and other programs produce these; they are stored as their code page 932 twins.
    const struct { char16_t from; QByteArray bytes; } cases[] = {
        {0x301C, QByteArray("\x81\x60")}, {0x2212, QByteArray("\x81\x7C")}, {0x2016, QByteArray("\x81\x61")},
        {0x00A5, QByteArray("\x5C")}, {0x00A2, QByteArray("\x81\x91")}, {0x2014, QByteArray("\x81\x5C")},
    };
    for (const auto& c : cases) {
        bool ok = false;
        EXPECT_EQ(EncodeCp932(QString(QChar(c.from)), &ok), c.bytes) << int(c.from);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(IsCp932Char(QChar(c.from)));
    }
}

TEST(Cp932Codec, EveryCharacterRoundTrips)
{
    int characters = 0;
    for (int b = 0x01; b <= 0xDF; ++b) {
        if (b >= 0x80 && b < 0xA1)
            continue;
        const QByteArray one(1, char(b));
        bool ok = false;
        const QString s = DecodeCp932(one, &ok);
        ASSERT_TRUE(ok) << b;
        EXPECT_EQ(EncodeCp932(s), one) << b;
        ++characters;
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead > 0x9F && lead < 0xE0)
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F)
                continue;
            QByteArray two;
            two.append(char(lead)).append(char(trail));
            bool ok = false;
            const QString s = DecodeCp932(two, &ok);
            if (!ok || s.size() != 1 || s[0] == QChar(0xFFFD))
                continue; // unassigned code
            ++characters;
            bool encOk = false;
            const QByteArray back = EncodeCp932(s, &encOk);
            ASSERT_TRUE(encOk) << std::hex << lead << trail;
            // A few codes are duplicates of one character (NEC and IBM extension rows); those come
            // back as the preferred code of the same character. Everything else byte for byte.
            if (back != two) {
                EXPECT_EQ(DecodeCp932(back), s) << std::hex << lead << " " << trail;
            }
        }
    }
    EXPECT_GT(characters, 9000);
}

TEST(ReadTextFile, SplitsLinesOfEveryEnding)
{
    TestProgramDir dir;
    const QString p = dir.writeBytes(QStringLiteral("a.txt"), QByteArray("one\r\ntwo\nthree\rfour\r\n\r\nlast"));
    const TextFileResult r = ReadTextFile(p);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.lines, (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"),
                                    QStringLiteral("four"), QString(), QStringLiteral("last")}));
}

TEST(ReadTextFile, LongLinesAcrossTheReadingPieces)
{
    TestProgramDir dir;
    // Lines far longer than one reading piece, with double-byte characters at every offset.
    const QStringList lines = {QString(300001, u'あ'), QStringLiteral("x") + QString(200000, u'ｱ'),
                               QString(70000, u'漢') + QStringLiteral("\u3000end"), QString(), QStringLiteral("tail")};
    const QString p = dir.dataPath(QStringLiteral("long.txt"));
    ASSERT_EQ(WriteTextFile(p, lines), QString());
    const TextFileResult r = ReadTextFile(p);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.lines, lines);
    // The same without the final line end, and with CR-only line ends falling on piece borders.
    QByteArray bytes;
    for (int i = 0; i < 50000; ++i)
        bytes += "abcdef\r";
    bytes += "last";
    const TextFileResult cr = ReadTextFile(dir.writeBytes(QStringLiteral("cr.txt"), bytes));
    ASSERT_TRUE(cr.ok());
    ASSERT_EQ(cr.lines.size(), 50001);
    EXPECT_EQ(cr.lines.count(QStringLiteral("abcdef")), 50000);
    EXPECT_EQ(cr.lines.last(), QStringLiteral("last"));
}

TEST(ReadTextFile, TheVisitorSeesEachLineAsItIsReadAndMayChangeIt)
{
    TestProgramDir dir;
    // Lines over several reading pieces, with every line end, a line running across a piece
    // border and a last line without an end; then the same with a single byte only Windows maps,
    // which makes the reader start over line by line.
    QByteArray many;
    QStringList expected;
    for (int i = 0; i < 6000; ++i) {
        const QByteArray n = QByteArray::number(i);
        many += "line " + n + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
        expected << QStringLiteral("line %1").arg(i);
    }
    many += QByteArray(150000, 'x') + "\r\ntail";
    expected << QString(150000, u'x') << QStringLiteral("tail");
    QByteArray windows = many; // (in the last piece: the lines before it were seen once already)
    windows[windows.size() - 1] = '\x80';
    QStringList windowsExpected = expected;
    windowsExpected.last() = S(u"tai\u0080");

    const struct { const char* name; const QByteArray* bytes; const QStringList* lines; int starts; } cases[] = {
        {"many.txt", &many, &expected, 1},
        {"windows.txt", &windows, &windowsExpected, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qsizetype next = 0;
        int starts = 0;
        bool inOrder = true;
        const TextFileResult r = ReadTextFile(dir.writeBytes(QString::fromLatin1(c.name), *c.bytes),
                                              [&](qsizetype index, QString& line) {
                                                  if (index == 0) {
                                                      ++starts;
                                                      next = 0;
                                                  }
                                                  inOrder = inOrder && index == next++;
                                                  line += u'*';
                                              });
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_TRUE(inOrder);
        EXPECT_EQ(next, c.lines->size()); // every line of the last start, once
        EXPECT_EQ(starts, c.starts);
        QStringList marked = *c.lines;
        for (QString& line : marked)
            line += u'*';
        EXPECT_EQ(r.lines, marked); // changed once, as the visitor left them
    }
}

TEST(ReadTextFile, EmptyAndMissingFiles)
{
    TestProgramDir dir;
    const TextFileResult empty = ReadTextFile(dir.writeBytes(QStringLiteral("e.txt"), QByteArray()));
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.lines.isEmpty());
    const TextFileResult missing = ReadTextFile(dir.dataPath(QStringLiteral("none.txt")));
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error.contains(QStringLiteral("none.txt")));
}

TEST(ReadTextFile, InvalidBytesNameFileAndLine)
{
    TestProgramDir dir;
    const struct { QByteArray bytes; int line; } cases[] = {
        {QByteArray("ok\r\n\x82\r\nmore"), 2},          // lead byte cut by the line end
        {QByteArray("a\r\nb\r\nc\x85\x40"), 3},          // unassigned code
        {QByteArray("\x81"), 1},                         // truncated at the end of the file
        {QByteArray("x\r\ny\0z", 6), 2},                 // NUL inside a line
    };
    for (const auto& c : cases) {
        const QString p = dir.writeBytes(QStringLiteral("bad.txt"), c.bytes);
        const TextFileResult r = ReadTextFile(p);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.lines.isEmpty());
        EXPECT_TRUE(r.error.contains(QStringLiteral("bad.txt"))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QStringLiteral("%1 行目").arg(c.line))) << r.error.toStdString();
    }
}

TEST(WriteTextFile, AFileIsEveryCharacterAsTheConverterWritesIt)
{
    // Every code unit that can be stored, folded ones and the five single bytes only Windows maps
    // included, in lines of 64: the file's bytes are each line's bytes from the converter with
    // CR LF; and a line holding any other character refuses the file, naming it.
    QStringList lines;
    QString line;
    QList<QChar> refused;
    for (char32_t u = 1; u < 0x10000; ++u) {
        const QChar c{char16_t(u)};
        if (c == u'\r' || c == u'\n')
            continue;
        if (!IsCp932Char(c)) {
            refused << c;
            continue;
        }
        line += c;
        if (line.size() == 64) {
            lines << line;
            line.clear();
        }
    }
    lines << line;
    QByteArray expected;
    for (const QString& l : lines) {
        bool ok = false;
        expected += EncodeCp932(l, &ok) + "\r\n";
        ASSERT_TRUE(ok) << l.toStdString();
    }
    TestProgramDir dir;
    const QString p = dir.dataPath(QStringLiteral("all.txt"));
    ASSERT_EQ(WriteTextFile(p, lines), QString());
    EXPECT_EQ(ReadBytes(p), expected);

    ASSERT_GT(refused.size(), 50000);
    for (qsizetype i = 0; i < refused.size(); i += 97) { // (a spread of them: surrogates, Hangul, U+F86F, ...)
        const QChar c = refused[i];
        const QString error = WriteTextFile(p, {QStringLiteral("ok"), QStringLiteral("a") + c});
        EXPECT_TRUE(error.contains(QStringLiteral("2 行目"))) << std::hex << int(c.unicode()) << " " << error.toStdString();
    }
}

TEST(WriteTextFile, WritesShiftJisWithCrLfAndReadsBack)
{
    TestProgramDir dir;
    const QString p = dir.dataPath(QStringLiteral("out.txt"));
    const QStringList lines = {S(u"玉ねぎ,ﾀﾏﾈｷﾞ,野菜,㎏"), QString(), S(u"①～－")};
    ASSERT_EQ(WriteTextFile(p, lines), QString());
    EXPECT_EQ(ReadBytes(p), QByteArray("\x8B\xCA\x82\xCB\x82\xAC,\xC0\xCF\xC8\xB7\xDE,\x96\xEC\x8D\xD8,\x87\x73\r\n\r\n"
                                       "\x87\x40\x81\x60\x81\x7C\r\n"));
    const TextFileResult r = ReadTextFile(p);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.lines, lines);
    // Write, read, write again gives the same bytes.
    const QByteArray first = ReadBytes(p);
    ASSERT_EQ(WriteTextFile(p, r.lines), QString());
    EXPECT_EQ(ReadBytes(p), first);
}

TEST(WriteTextFile, UnencodableCharacterWritesNothing)
{
    TestProgramDir dir;
    const QString p = dir.writeData(QStringLiteral("keep.txt"), {QStringLiteral("old")});
    const QByteArray before = ReadBytes(p);
    for (const QString& bad : {S(u"ok,🍅"), S(u"한국어"), QString(QChar(0))}) {
        const QString err = WriteTextFile(p, {QStringLiteral("first"), bad});
        EXPECT_FALSE(err.isEmpty());
        EXPECT_TRUE(err.contains(QStringLiteral("2 行目"))) << err.toStdString();
        EXPECT_EQ(ReadBytes(p), before);
    }
    EXPECT_TRUE(WriteTextFile(p, {S(u"한")}).contains(S(u"「한」(U+D55C)")));
    // A line break inside a line would make two records of one.
    for (const QString& broken : {QStringLiteral("a\nb"), QStringLiteral("a\rb")}) {
        const QString err = WriteTextFile(p, {QStringLiteral("x"), broken});
        EXPECT_TRUE(err.contains(QStringLiteral("2 行目"))) << err.toStdString();
        EXPECT_EQ(ReadBytes(p), before);
    }
}

TEST(WriteTextFile, LongFileIsTheSameAsItsLinesEncodedOneByOne)
{
    TestProgramDir dir;
    const QString p = dir.dataPath(QStringLiteral("long.txt"));
    // Many lines of mixed text (single bytes that only Windows maps, full-width, half-width kana,
    // folded look-alikes), so that the file is encoded in several pieces with every kind of
    // character near the borders.
    const QStringList kinds = {S(u"玉ねぎ,ﾀﾏﾈｷﾞ,野菜,㎏,①～－"), QString(), S(u"\u00A6x\u2225"),
                               QStringLiteral("plain,ascii,1234.5"), S(u"漢字ばかりの長い行") .repeated(40)};
    QStringList lines;
    for (int i = 0; i < 6000; ++i)
        lines << kinds[i % kinds.size()] + QString::number(i);
    QByteArray expected;
    for (const QString& line : lines) {
        bool ok = false;
        expected += EncodeCp932(line, &ok);
        ASSERT_TRUE(ok) << line.toStdString();
        expected += "\r\n";
    }
    ASSERT_GT(expected.size(), 200000);
    ASSERT_EQ(WriteTextFile(p, lines), QString());
    EXPECT_EQ(ReadBytes(p), expected);

    // A character without a code deep in the file is named by its line; nothing is written.
    for (const QString& bad : {S(u"ok,🍅"), S(u"한"), QStringLiteral("a\nb")}) {
        QStringList broken = lines;
        broken[4999] += bad;
        const QString err = WriteTextFile(p, broken);
        EXPECT_TRUE(err.contains(QStringLiteral("5000 行目"))) << err.toStdString();
        EXPECT_EQ(ReadBytes(p), expected);
        EXPECT_EQ(QDir(QFileInfo(p).path()).entryList(QDir::Files), QStringList{QStringLiteral("long.txt")});
    }

    // A line longer than the piece the encoder fills before it writes.
    const QStringList huge{S(u"前"), S(u"漢").repeated(400000), S(u"後")};
    ASSERT_EQ(WriteTextFile(p, huge), QString());
    EXPECT_EQ(ReadBytes(p), EncodeCp932(huge.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

TEST(WriteTextFile, FailedWriteSaysWhyAndChangesNothing)
{
    TestProgramDir dir;
    // The target is a folder: the rename at the end fails and the folder stays as it was.
    const QString folder = dir.dataPath(QStringLiteral("taken.txt"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(WriteTextFile(folder, {QStringLiteral("new")}).isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    const QString err = WriteTextFile(dir.path() + QStringLiteral("/no/such/folder/x.txt"), {QStringLiteral("x")});
    EXPECT_TRUE(err.contains(QStringLiteral("x.txt"))) << err.toStdString();
}

TEST(Cp932Codec, CharacterTableAgreesWithTheConverter)
{
    // IsCp932Char answers from a table; the converter that writes the files must agree on every
    // character of the basic plane.
    for (char32_t u = 1; u < 0x10000; ++u) {
        const QChar c{char16_t(u)};
        if (c.isSurrogate())
            continue;
        bool ok = false;
        const QByteArray b = EncodeCp932(QString(c), &ok);
        const bool encodable = ok && !b.isEmpty() && DecodeCp932(b) == QString(FoldCharToCp932(c));
        ASSERT_EQ(IsCp932Char(c), encodable) << std::hex << int(u);
    }
}

TEST(FirstNonCp932Char, FindsTheCharacter)
{
    EXPECT_EQ(FirstNonCp932Char(S(u"あいう")), -1);
    EXPECT_EQ(FirstNonCp932Char(S(u"あ한う")), 1);
    EXPECT_EQ(FirstNonCp932Char(S(u"a〜b")), -1); // wave dash folds
}

} // namespace
