// The count page in a real browser: headless Chromium driven by a small Selenium script opens the
// address, picks a category and enters three counts; the sheet then holds them as Enter would
// have put them. Skipped only when Chromium, its driver or Selenium is not installed. It runs as
// its own ctest entry (phone_browser), which sets STOCKLE_PHONE_BROWSER.
#include "PhoneFixture.h"

#include "data/ItemMaster.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// The Python that has Selenium: Debian's package goes with the system's Python, which a Python
// of the user's own earlier in PATH may hide.
QString SeleniumPython()
{
    for (const QString& python : {u"/usr/bin/python3"_s, QStandardPaths::findExecutable(u"python3"_s)}) {
        if (python.isEmpty() || !QFileInfo(python).isExecutable())
            continue;
        QProcess check;
        check.start(python, {u"-c"_s, u"import selenium"_s});
        if (check.waitForFinished(20000) && check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0)
            return python;
    }
    return {};
}

QString MissingTool()
{
    if (QStandardPaths::findExecutable(u"chromium"_s).isEmpty() &&
        QStandardPaths::findExecutable(u"chromium-browser"_s).isEmpty())
        return u"chromium"_s;
    if (QStandardPaths::findExecutable(u"chromedriver"_s).isEmpty())
        return u"chromedriver"_s;
    if (SeleniumPython().isEmpty())
        return u"python3-selenium"_s;
    return {};
}

TEST_F(PhoneCount, ThePageCountsACategoryInARealBrowser)
{
    if (qEnvironmentVariableIsEmpty("STOCKLE_PHONE_BROWSER"))
        GTEST_SKIP() << "run by the phone_browser test";
    if (const QString missing = MissingTool(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << " is not installed";

    pcShows(Meat); // the PC looks at another category meanwhile
    QProcess browser;
    browser.setProcessChannelMode(QProcess::SeparateChannels);
    const QString shots = qEnvironmentVariable("STOCKLE_PHONE_SHOTS", QDir::tempPath() + u"/stockle-phone-shots"_s);
    browser.start(SeleniumPython(),
                  {QStringLiteral(STOCKLE_PHONE_SCRIPT), server->pageUrl(), u"野菜"_s, shots, u"3"_s, u"1.5"_s,
                   u"12"_s});
    ASSERT_TRUE(browser.waitForStarted(10000));
    // The server answers from this thread's event loop while the browser works.
    QEventLoop loop;
    QObject::connect(&browser, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(90000, &loop, &QEventLoop::quit);
    if (browser.state() != QProcess::NotRunning)
        loop.exec();
    if (browser.state() != QProcess::NotRunning) {
        browser.kill();
        browser.waitForFinished(5000);
        FAIL() << "the browser did not finish in time";
    }
    const QByteArray err = browser.readAllStandardError();
    ASSERT_EQ(browser.exitStatus(), QProcess::NormalExit) << err.constData();
    ASSERT_EQ(browser.exitCode(), 0) << err.constData() << browser.readAllStandardOutput().constData();

    const struct {
        QString name, count, price;
    } counted[] = {{u"キャベツ"_s, u"3"_s, u"120"_s}, {u"ほうれん草"_s, u"1.5"_s, u"150"_s}, {u"人参"_s, u"12"_s, u"99"_s}};
    for (const auto& c : counted) {
        const QString line = lineOf(c.name);
        EXPECT_EQ(line.section(u',', 0, 0), u"1"_s) << line.toStdString();
        EXPECT_EQ(line.section(u',', 3, 3), c.count) << line.toStdString();
        EXPECT_EQ(line.section(u',', 6, 6), AmountText(c.price, c.count).trimmed()) << line.toStdString();
    }
    EXPECT_TRUE(lineOf(u"大根"_s).section(u',', 3, 3).isEmpty()) << "only three items were counted";
    EXPECT_EQ(rules->total2(), YenTotalText(360 + 225 + 1188));
}

} // namespace
