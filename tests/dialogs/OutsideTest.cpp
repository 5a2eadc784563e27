/*
 * Tests the helpers that hand work to the outside world: mailto links, web pages and external
 * programs. FakePlatform replaces the platform's online probe and URL opener and records each URL
 * that would have opened. The program tests start real processes and check their effects on disk.
 */
#include "base/Process.h"
#include "base/Settings.h"
#include "dialogs/Outside.h"

#include "support/ScriptedDriver.h"
#include "support/TestProgramDir.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// Restores the platform's online state and opener after a test.
struct FakePlatform {
    // The probe gives the same online answer on every call; the opener records into this object
    // and reports success, so the object must outlive every call it serves.
    FakePlatform(bool online)
    {
        SetOnlineProbe([online] { return online; });
        SetUrlOpener([this](const QUrl& u) { opened << u; return true; });
    }
    // Passing nullptr puts the platform's own probe and opener back.
    ~FakePlatform()
    {
        SetOnlineProbe(nullptr);
        SetUrlOpener(nullptr);
    }
    QList<QUrl> opened;
};

TEST(MailToMaker, EveryTextArrivesIntact)
{
    // Both texts hold characters with meaning in a URL (&, ?, #, +, =, %, spaces and line breaks),
    // and all must come back unchanged.
    const QString subject = QStringLiteral(u"ストックルV 1.2.0 & more? #1 +plus=equals");
    const QString body = QStringLiteral(u"質問\n2行目 a&b=c\r\n%20 と 100% ?x#y");
    const QUrl url = MailToUrl(QStringLiteral("support@stockle.example"), subject, body);
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), QStringLiteral("support@stockle.example"));
    EXPECT_FALSE(url.hasFragment());
    const QString encoded = QString::fromLatin1(url.toEncoded());
    EXPECT_FALSE(encoded.contains(u'#'));
    EXPECT_FALSE(encoded.contains(u' '));
    EXPECT_FALSE(encoded.contains(u'\n'));
    const QUrlQuery q(url);
    // Exactly two query items: no "&" or "=" from the texts splits off an extra one.
    EXPECT_EQ(q.queryItems(QUrl::FullyDecoded).size(), 2);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subject);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), body);
    // Through a round trip of its text form too.
    const QUrlQuery again(QUrl::fromEncoded(url.toEncoded()));
    EXPECT_EQ(again.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), body);
}

TEST(MailToMaker, UsesTheSupportAddressSetting)
{
    TestProgramDir dir;
    // The probe reports offline, and the mail still opens.
    FakePlatform platform(false);  // mail does not ask for a connection
    MailToMaker(QStringLiteral(u"件名"), QStringLiteral(u"質問"));
    ASSERT_EQ(platform.opened.size(), 1);
    EXPECT_EQ(platform.opened[0].path(), QStringLiteral("support@stockle.example"));
    WriteSettingText(QStringLiteral("Maker"), QStringLiteral("SupportMail"), QStringLiteral("help@example.org"));
    MailToMaker(QStringLiteral(u"件名"), QStringLiteral(u"質問"));
    // value(1) yields an empty URL if the second call opened nothing, so the check fails instead
    // of reading past the list.
    EXPECT_EQ(platform.opened.value(1).path(), QStringLiteral("help@example.org"));
}

TEST(OpenWebPage, OfflineSaysSoAndOpensNothing)
{
    ScriptedDriver driver;
    {
        FakePlatform platform(false);
        OpenWebPage(QStringLiteral("https://stockle.example/"));
        EXPECT_TRUE(platform.opened.isEmpty());
    }
    ASSERT_EQ(driver.askedCount(Kind::Info), 1);
    EXPECT_EQ(driver.last().lines, QStringList{QStringLiteral(u"残念！、ﾌﾟﾛﾊﾞｲﾀﾞ-に接続してから試してみてね。")});
    driver.clear();
    FakePlatform online(true);
    OpenWebPage(HomePageUrl());
    ASSERT_EQ(online.opened.size(), 1);
    EXPECT_EQ(online.opened[0], QUrl(QStringLiteral("https://stockle.example/")));
    EXPECT_TRUE(driver.asked.isEmpty());
}

TEST(RunProgram, MissingProgramIsQuiet)
{
    // An unknown program, a missing path, an empty line and a line of blanks all return false.
    EXPECT_FALSE(RunProgram(QStringLiteral("no-such-program-of-stockle arg")));
    EXPECT_FALSE(RunProgram(QStringLiteral("/no/such/folder/prog")));
    EXPECT_FALSE(RunProgram(QString()));
    EXPECT_FALSE(RunProgram(QStringLiteral("   ")));
}

TEST(RunProgram, NoShellBetween)
{
    QTemporaryDir dir;
    // Quotes group the words; ";" and "$" reach the program as they are.
    const QString name = dir.filePath(QStringLiteral("a b;$(x)"));
    // The quoted name reaches touch as one argument, with its semicolon and dollar sign intact.
    ASSERT_TRUE(RunProgram(QStringLiteral("touch \"%1\"").arg(name)));
    // RunProgram returns once the program has started, so the file is polled for up to five
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(name), 5000);
    // No file named "a" shows the name was not split at the space.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("a"))));
}

} // namespace
