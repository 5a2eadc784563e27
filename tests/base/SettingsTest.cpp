/*
 * Tests the settings store, an INI file named stockle.INI beside the program that is read and
 * written through the Shift-JIS text reader and writer. Every test first creates a TestProgramDir,
 * which points SettingsFilePath into a fresh folder, so no file or cached value leaks between
 * tests. Plain writes go to disk at once, while a SettingsBatch holds them in memory until the
 * outermost batch ends. Reads reload the file when it changed on disk. The error reporter and the
 * write watcher are process-wide hooks, and each test that replaces one resets it with an empty
 * function before it ends.
 */
#include "base/Settings.h"

#include "base/ShiftJis.h"
#include "support/ScriptedDriver.h"
#include "support/TestProgramDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <climits>
#include <gtest/gtest.h>

namespace {

QString S(const char16_t* s) { return QString::fromUtf16(s); }

// An empty returned string means the write succeeded; ASSERT_EQ here only leaves this helper, not
// the calling test.
void WriteIni(const QStringList& lines)
{
    ASSERT_EQ(WriteTextFile(SettingsFilePath(), lines), QString());
}

// Reads the file back through the same decoder the settings use, so whole-file expectations
// compare decoded lines rather than bytes.
QStringList IniLines()
{
    return ReadTextFile(SettingsFilePath()).lines;
}

TEST(Settings, FileSitsBesideTheProgram)
{
    TestProgramDir dir;
    EXPECT_EQ(SettingsFilePath(), dir.path() + QStringLiteral("/stockle.INI"));
}

TEST(Settings, MissingFileSectionOrKeyReadsTheDefault)
{
    TestProgramDir dir;
    EXPECT_FALSE(ReadSettingBool(QStringLiteral("MainMenu"), QStringLiteral("SoundOnFlg")));
    EXPECT_EQ(ReadSettingInt(QStringLiteral("MainMenu"), QStringLiteral("TBarBtn"), 0), 0);
    EXPECT_EQ(ReadSettingText(QStringLiteral("MainMenu"), QStringLiteral("BackGrp"), QStringLiteral("d")), QStringLiteral("d"));
    WriteIni({QStringLiteral("[MainMenu]"), QStringLiteral("TBarBtn=1")});
    // Section and key names match regardless of case, and a section that is absent gives the
    // caller's default (7 here).
    EXPECT_EQ(ReadSettingInt(QStringLiteral("mainmenu"), QStringLiteral("tbarbtn"), 0), 1);
    EXPECT_EQ(ReadSettingInt(QStringLiteral("VtMasF"), QStringLiteral("TBarBtn"), 7), 7);
}

TEST(Settings, IntegerEncodings)
{
    TestProgramDir dir;
    WriteIni({QStringLiteral("[S]"), QStringLiteral("hex=0x10"), QStringLiteral("dollar=$1F"), QStringLiteral("neg=-1"),
              QStringLiteral("text=abc"), QStringLiteral("big=99999999999"), QStringLiteral("colour=0xFFFFFFFF"),
              QStringLiteral("spaced=  42  "), QStringLiteral("empty=")});
    // Hex with 0x or $, a sign, and blanks around digits are accepted, so "  42  " reads as 42.
    // 0xFFFFFFFF wraps to -1 in 32 bits. Non-numeric, empty, missing, and out-of-range values
    // (99999999999) all give the default 5.
    const struct { const char* key; int value; } cases[] = {
        {"hex", 16}, {"dollar", 31}, {"neg", -1}, {"text", 5}, {"big", 5}, {"colour", -1}, {"spaced", 42},
        {"empty", 5}, {"missing", 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadSettingInt(QStringLiteral("S"), QString::fromLatin1(c.key), 5), c.value) << c.key;
    // Booleans read as integers: hex=16 is nonzero, so true; a non-number falls back to false.
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("S"), QStringLiteral("hex")));
    EXPECT_FALSE(ReadSettingBool(QStringLiteral("S"), QStringLiteral("text")));
}

TEST(Settings, WritesEveryKindAndKeepsTheRestOfTheFile)
{
    TestProgramDir dir;
    WriteIni({QStringLiteral("; my notes"), QStringLiteral("[VtMasF]"), QStringLiteral("BkColor=255"),
              QStringLiteral("garbage line without equals"), QString(), QStringLiteral("[Other]"), QStringLiteral("x=1")});
    WriteSettingInt(QStringLiteral("VtMasF"), QStringLiteral("SgKSelV"), 3);
    WriteSettingBool(QStringLiteral("MainMenu"), QStringLiteral("SoundOnFlg"), true);
    WriteSettingText(QStringLiteral("vtmasf"), QStringLiteral("bkcolor"), QStringLiteral("65280"));
    WriteSettingText(QStringLiteral("VtOrosiF"), QStringLiteral("TanaOrsiTname"), S(u"棚卸 12月.zik"));
    // An existing key is replaced in place with the spelling of the new write (bkcolor). A new key
    // goes after the last non-blank line of its section, here the garbage line, ahead of the blank
    // line. New sections are appended at the end in the order written, and the comment and garbage
    // lines survive.
    EXPECT_EQ(IniLines(), (QStringList{QStringLiteral("; my notes"), QStringLiteral("[VtMasF]"), QStringLiteral("bkcolor=65280"),
                                       QStringLiteral("garbage line without equals"), QStringLiteral("SgKSelV=3"), QString(),
                                       QStringLiteral("[Other]"), QStringLiteral("x=1"), QStringLiteral("[MainMenu]"),
                                       QStringLiteral("SoundOnFlg=1"), QStringLiteral("[VtOrosiF]"),
                                       S(u"TanaOrsiTname=棚卸 12月.zik")}));
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("MainMenu"), QStringLiteral("SoundOnFlg")));
    EXPECT_EQ(ReadSettingText(QStringLiteral("VtOrosiF"), QStringLiteral("TanaOrsiTname")), S(u"棚卸 12月.zik"));
}

TEST(Settings, OddFilesReadSafely)
{
    TestProgramDir dir;
    WriteIni({QStringLiteral("key=outside any section"), QStringLiteral("[A]"), QStringLiteral("k=first"), QStringLiteral("k=second"),
              QStringLiteral("[B"), QStringLiteral("=no key"), QStringLiteral("long=") + QString(3000, u'x'),
              QStringLiteral("quoted=\" padded \""), QStringLiteral("[a]"), QStringLiteral("k=third"), QStringLiteral("j=from duplicate")});
    // Of duplicate keys the first wins; the later [a] is a duplicate of [A] because section names
    // ignore case.
    EXPECT_EQ(ReadSettingText(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("first"));
    // Of duplicate sections the first counts.
    EXPECT_EQ(ReadSettingText(QStringLiteral("A"), QStringLiteral("j"), QStringLiteral("none")), QStringLiteral("none"));
    // A 3000-character value is cut to MaxSettingLength, and surrounding double quotes are
    // stripped while the inner spaces stay.
    EXPECT_EQ(ReadSettingText(QStringLiteral("a"), QStringLiteral("long")).size(), MaxSettingLength);
    EXPECT_EQ(ReadSettingText(QStringLiteral("A"), QStringLiteral("quoted")), QStringLiteral(" padded "));
    // A value cannot break the file into new lines.
    WriteSettingText(QStringLiteral("A"), QStringLiteral("path"), QStringLiteral("x\r\n[Evil]\r\nk=1"));
    // The CR LF inside the value must not start a section named Evil.
    EXPECT_FALSE(SettingsFile()->hasSection(QStringLiteral("Evil")));
}

TEST(Settings, FailedWriteIsReportedAndTheFileKept)
{
    TestProgramDir dir;
    ScriptedDriver driver;
    // A settings file that is not Shift-JIS is never overwritten by a write.
    QFile f(SettingsFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[A]\r\nk=\x82\r\n");
    f.close();
    // The lone 0x82 is a lead byte with no second byte, so the file does not decode and the read
    // gives the default.
    EXPECT_EQ(ReadSettingText(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("d")), QStringLiteral("d"));
    WriteSettingInt(QStringLiteral("A"), QStringLiteral("n"), 1);
    // The refused write shows one Notice naming the file, and the bytes on disk stay unchanged.
    ASSERT_EQ(driver.askedCount(Kind::Notice), 1);
    EXPECT_TRUE(driver.last().lines.join(u' ').contains(QStringLiteral("stockle.INI")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[A]\r\nk=\x82\r\n"));
    f.close();

    // A folder in the way of the file: reported, the program goes on.
    QFile::remove(SettingsFilePath());
    // mkpath at the file's own path leaves a folder where the file should be, so the next write
    // cannot replace it.
    QDir().mkpath(SettingsFilePath());
    WriteSettingBool(QStringLiteral("A"), QStringLiteral("b"), true);
    // This second failure, with a different cause, is counted as a second notice.
    EXPECT_EQ(driver.askedCount(Kind::Notice), 2);
}

TEST(Settings, AFileThatCannotBeWrittenIsReportedOncePerRun)
{
    // The screens write their keys one by one at the end: one message, not one per key.
    TestProgramDir dir;
    ScriptedDriver driver;
    QDir().mkpath(SettingsFilePath());
    for (const char* key : {"SoundOnFlg", "TBarBtn", "BkColor", "SGridEx1", "SgKSelV", "PrinSelStr"})
        WriteSettingInt(QStringLiteral("MainMenu"), QString::fromLatin1(key), 1);
    // Six failed writes in a row give a single notice.
    ASSERT_EQ(driver.askedCount(Kind::Notice), 1);
    // The reason is shown whole, as one line naming the file.
    const QStringList lines = driver.last().lines;
    ASSERT_EQ(lines.size(), 1) << lines.join(u'|').toStdString();
    // The path appears in native separators, so on Windows it uses backslashes.
    EXPECT_TRUE(lines[0].contains(QDir::toNativeSeparators(SettingsFilePath())));
}

TEST(Settings, ReporterCanBeReplaced)
{
    TestProgramDir dir;
    QStringList reported;
    // While replaced, messages go to this function instead of a dialog; the Hangul character
    // cannot be encoded, and the message quotes it.
    SetSettingsErrorReporter([&](const QString& m) { reported << m; });
    WriteSettingText(QStringLiteral("A"), QStringLiteral("k"), S(u"한"));
    SetSettingsErrorReporter({});
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(S(u"한")));
}

// Each typed setting bundles section, key and default; these constants are shared by the later
// tests, which rely on each fresh folder to start from defaults.
const Setting<bool> Flag{QStringLiteral("MainMenu"), QStringLiteral("SoundOnFlg"), false};
const Setting<int> Number{QStringLiteral("VtMasF"), QStringLiteral("BkColor"), -1};
const Setting<QString> Text{QStringLiteral("VtOrosiF"), QStringLiteral("TanaOrsiTname"), QStringLiteral("none")};

TEST(Settings, TypedKeysReadBackWhatWasWritten)
{
    TestProgramDir dir;
    EXPECT_FALSE(Flag.read());
    EXPECT_EQ(Number.read(), -1);
    EXPECT_EQ(Text.read(), QStringLiteral("none"));

    // The extremes INT_MIN and INT_MAX and a 24-bit colour must survive both the in-memory read
    // and a fresh readInt from the file.
    for (int n : {0, 1, -1, 0x00FFFFFF, INT_MAX, INT_MIN}) {
        Number.write(n);
        EXPECT_EQ(Number.read(), n);
        EXPECT_EQ(SettingsFile()->readInt(Number.section, Number.key, 7), n); // on disk as well
    }
    for (bool b : {true, false}) {
        Flag.write(b);
        EXPECT_EQ(Flag.read(), b);
    }
    // Values holding = or ; and the empty string round-trip; an empty value reads back as empty,
    // not as the default "none".
    for (const QString& t : {S(u"棚卸 12月.zik"), QStringLiteral("a=b;c"), QString()}) {
        Text.write(t);
        EXPECT_EQ(Text.read(), t);
        EXPECT_EQ(SettingsFile()->readText(Text.section, Text.key, QStringLiteral("none")), t);
    }
    // A key kept by several host screens, each in its own section.
    const SettingKey<int> width{QStringLiteral("BunruiTvWidth"), -1};
    width.in(QStringLiteral("VtMasF")).write(120);
    EXPECT_EQ(width.in(QStringLiteral("VtMasF")).read(), 120);
    EXPECT_EQ(width.in(QStringLiteral("VtOrosiF")).read(), -1);
}

TEST(Settings, ABatchWritesTheFileOnceWhenItEnds)
{
    TestProgramDir dir;
    QStringList writes;
    // The watcher receives the file path every time the file is actually written.
    SetSettingsWriteWatcher([&](const QString& path) { writes << path; });
    {
        SettingsBatch batch;
        Number.write(5);
        Flag.write(true);
        {
            SettingsBatch inner; // only the outermost batch writes
            Text.write(QStringLiteral("x"));
        }
        EXPECT_TRUE(writes.isEmpty());
        // Until the outermost batch closes, no file is created, yet reads already return the held
        // values.
        EXPECT_FALSE(QFileInfo::exists(SettingsFilePath()));
        EXPECT_EQ(Number.read(), 5); // held in memory until then
    }
    EXPECT_EQ(writes, QStringList{SettingsFilePath()});
    const auto onDisk = SettingsFile();
    EXPECT_EQ(onDisk->readInt(Number.section, Number.key, -1), 5);
    EXPECT_TRUE(onDisk->readBool(Flag.section, Flag.key, false));
    EXPECT_EQ(onDisk->readText(Text.section, Text.key, {}), QStringLiteral("x"));

    // A batch that changed nothing writes nothing; a write outside a batch is written at once.
    { SettingsBatch batch; }
    EXPECT_EQ(writes.size(), 1);
    Number.write(6);
    EXPECT_EQ(writes.size(), 2);
    SetSettingsWriteWatcher({});
}

TEST(Settings, AFileChangedOnDiskIsReadAgain)
{
    TestProgramDir dir;
    Number.write(1);
    EXPECT_EQ(Number.read(), 1);
    // Changed by another run or by hand.
    WriteIni({QStringLiteral("[VtMasF]"), QStringLiteral("BkColor=2")});
    EXPECT_EQ(Number.read(), 2);

    // What an open batch holds stays on top of a file changed meanwhile, and is written with it.
    {
        SettingsBatch batch;
        Text.write(QStringLiteral("mine"));
        // An outside change arrives while a batch is open; reads see both the new BkColor=3 and
        // the pending Text, and the file written at the end is the changed file plus the held
        // section.
        WriteIni({QStringLiteral("[VtMasF]"), QStringLiteral("BkColor=3"), QStringLiteral("[Other]"), QStringLiteral("x=1")});
        EXPECT_EQ(Number.read(), 3);
        EXPECT_EQ(Text.read(), QStringLiteral("mine"));
    }
    EXPECT_EQ(IniLines(), (QStringList{QStringLiteral("[VtMasF]"), QStringLiteral("BkColor=3"), QStringLiteral("[Other]"),
                                       QStringLiteral("x=1"), QStringLiteral("[VtOrosiF]"), QStringLiteral("TanaOrsiTname=mine")}));

    // Another program folder has a settings file of its own.
    {
        TestProgramDir other;
        // A different folder has no file yet, so the typed default -1 is read.
        EXPECT_EQ(Number.read(), -1);
    }
}

TEST(Settings, ABatchOpenWhenTheProgramFolderChangesWritesToItsOwnFile)
{
    auto first = std::make_unique<TestProgramDir>();
    const QString firstFile = SettingsFilePath();
    SettingsBatch batch;
    Number.write(8);
    {
        TestProgramDir second;
        EXPECT_EQ(Number.read(), -1);
        const auto old = std::make_unique<IniFile>(firstFile);
        old->load();
        // The batch is still open, yet the value it held is already in the first folder's file
        // once the second folder is in use, and the second folder reads its default.
        EXPECT_EQ(old->readInt(Number.section, Number.key, -1), 8);
    }
}

} // namespace
