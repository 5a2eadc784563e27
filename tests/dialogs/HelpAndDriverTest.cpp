#include "base/DataFiles.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/RealDriver.h"
#include "dialogs/SoundPlayer.h"

#include "support/ScriptedDriver.h"

#include <QDialog>
#include <QCoreApplication>
#include <QFile>
#include <QFuture>
#include "support/WhenModal.h"
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

QString binDir()
{
    // Empty when the variable is unset, so every delivered path then starts at "/" and the file
    // checks fail.
    return qEnvironmentVariable("STOCKLE_BIN_DIR");
}

// The topics the delivered help must have a section for.
const QStringList OpenedTopics{
    QStringLiteral("HLP000001"), QStringLiteral("HLP000005"), QStringLiteral("HLP000011"), QStringLiteral("HLP000012"),
    QStringLiteral("HLP000013"), QStringLiteral("HLP000015"), QStringLiteral("HLP000020"), QStringLiteral("HLP000023"),
    QStringLiteral("HLP000028"), QStringLiteral("HLP000029"), QStringLiteral("HLP000030"), QStringLiteral("HLP000033"),
    QStringLiteral("HLP000039"), QStringLiteral("HLP000056"), QStringLiteral("HLP000072"), QStringLiteral("HLP000074"),
};

QString writeHelp(const QTemporaryDir& dir)
{
    // Each topic heading gets an anchor named HLP000001 to HLP000003 and sixty paragraphs after
    // it, so later anchors lie far enough down that jumping to one moves the scroll bar.
    QString html = QStringLiteral("<html><body><h1>contents</h1>");
    for (int i = 1; i <= 3; ++i) {
        html += QStringLiteral("<h2><a name=\"HLP00000%1\"></a>topic %1</h2>").arg(i);
        for (int p = 0; p < 60; ++p)
            html += QStringLiteral("<p>line %1</p>").arg(p);
    }
    html += QStringLiteral("</body></html>");
    const QString path = dir.filePath(QStringLiteral("TANAPJHP.HLP"));
    QFile f(path);
    // If the file cannot be written the path is still returned, and the help window then meets a
    // missing file.
    if (f.open(QIODevice::WriteOnly))
        f.write(html.toUtf8());
    return path;
}

TEST(HelpWindow, OpensAtTheTopicOrAtTheContents)
{
    QTemporaryDir dir;
    const QString path = writeHelp(dir);
    HelpWindow help;
    help.showTopic(path, QStringLiteral("HLP000003"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    EXPECT_TRUE(help.hasTopic(QStringLiteral("HLP000003")));
    // A found anchor scrolls the view away from the top.
    EXPECT_GT(help.browser()->verticalScrollBar()->value(), 0);
    help.showTopic(path, QStringLiteral("HLP000099"));
    EXPECT_FALSE(help.hasTopic(QStringLiteral("HLP000099")));
    // An unknown topic leaves the view at the contents at the top.
    EXPECT_EQ(help.browser()->verticalScrollBar()->value(), 0);
}

TEST(HelpWindow, MissingFileShowsAMessageNotABox)
{
    ScriptedDriver driver;
    HelpWindow help;
    help.showTopic(QStringLiteral("/no/such/TANAPJHP.HLP"), QStringLiteral("HLP000001"));
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(help.browser()->toPlainText().contains(QStringLiteral("TANAPJHP.HLP")));
    // The missing file is reported in the window itself, not through a question to the driver.
    EXPECT_TRUE(driver.asked.isEmpty());
}

TEST(DeliveredHelp, HasARealSectionForEveryTopic)
{
    const QString path = binDir() + QStringLiteral("/TANAPJHP.HLP");
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    HelpWindow help;
    help.showTopic(path, QString());
    // Taken once from the view opened with no topic, before the loop opens each topic in turn.
    const QString text = help.browser()->toPlainText();
    for (const QString& topic : OpenedTopics) {
        EXPECT_TRUE(help.hasTopic(topic)) << topic.toStdString();
        help.showTopic(path, topic);
    }
    // The delivered text must exceed 3000 characters, so a near-empty help file fails.
    EXPECT_GT(text.size(), 3000);
}

TEST(RealDriver, RegisteredDialogsAnswer)
{
    RealDriver driver;
    for (const QString& kind : {Kind::Confirm, Kind::Notice, Kind::Info, Kind::YesNo, Kind::SaveFile,
                                Kind::OpenFile, QStringLiteral("ChooseFromList"), QStringLiteral("WorkModeAsk"),
                                QStringLiteral("ChooseColor"), QStringLiteral("AssignClipboardColumns")})
        EXPECT_TRUE(driver.hasDialog(kind)) << kind.toStdString();
    // A registered handler takes over its kind: ask passes the question to it and returns its
    // answer as given.
    driver.RegisterDialog(QStringLiteral("EditItemRow"), [](const Question& q) {
        return Answer{0, q.lines.join(u'|'), 42};
    });
    Question q;
    q.kind = QStringLiteral("EditItemRow");
    q.lines = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    const Answer a = driver.ask(q);
    EXPECT_EQ(a.text, QStringLiteral("a|b"));
    EXPECT_EQ(a.value.toInt(), 42);
    q.kind = QStringLiteral("NobodyKnowsMe");
    // A kind with no handler answers with button -1.
    EXPECT_EQ(driver.ask(q).button, -1);
}

TEST(RealDriver, SoundsAreQuietWhenMissing)
{
    QTemporaryDir dir;
    SetProgramDir(dir.path());
    RealDriver driver;
    driver.playSound(Sound::Ok, QStringLiteral("wOK.wav"));
    // With no file in the program folder nothing plays.
    EXPECT_EQ(driver.playingFile(), QString());
    // With the file beside the program it plays; a sound without a file stops it.
    ASSERT_TRUE(QFile::copy(binDir() + QStringLiteral("/wOK.wav"), dir.filePath(QStringLiteral("wOK.wav"))));
    driver.playSound(Sound::Ok, QStringLiteral("wOK.wav"));
    EXPECT_EQ(driver.playingFile(), QStringLiteral("wOK.wav"));
    // Sound::Cancelled with no file name stops the current sound.
    driver.playSound(Sound::Cancelled, QString());
    EXPECT_EQ(driver.playingFile(), QString());
    // A missing file also stops the one playing.
    driver.playSound(Sound::Ok, QStringLiteral("wOK.wav"));
    driver.playSound(Sound::Refused, QStringLiteral("missing.wav"));
    EXPECT_EQ(driver.playingFile(), QString());
    // Paired with the SetProgramDir at the start of the test.
    ResetDataFiles();
}

// This test program lives apart from the program: it finds the sound module in the program's
// folder of the build, told before any test plays a sound.
const bool soundModuleFolderSet = [] {
    // Runs during static initialisation, before main and so before gtest starts any test; the bool
    // only exists to make the call happen there.
    AddSoundModuleFolder(qEnvironmentVariable("STOCKLE_BIN_DIR"));
    return true;
}();

TEST(RealDriver, TheWavePlayerModuleLoadsForTheFirstSoundWithAFile)
{
    QTemporaryDir dir;
    SetProgramDir(dir.path());
    ASSERT_TRUE(QFile::copy(binDir() + QStringLiteral("/wOK.wav"), dir.filePath(QStringLiteral("wOK.wav"))));
    {
        RealDriver driver;
        // The first file counts as playing at once, even while the module is still loading in the
        // background.
        driver.playSound(Sound::Ok, QStringLiteral("wOK.wav"));
        EXPECT_EQ(driver.playingFile(), QStringLiteral("wOK.wav"));
        QFuture<CreateSoundPlayerFn> loading = SoundModuleLoading();
        // Waits for the background load, whose result is the player's factory function; a null one
        // fails the test with the module's error text.
        loading.waitForFinished();
        ASSERT_TRUE(loading.result()) << SoundModuleError().toStdString();
        // Lets queued work from the finished load run; the sound must still count as playing
        // afterwards.
        QCoreApplication::processEvents();
        EXPECT_EQ(driver.playingFile(), QStringLiteral("wOK.wav"));
        // Linux only: the list of files mapped into this process must name the module once it is
        // loaded.
        QFile maps(QStringLiteral("/proc/self/maps"));
        ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
        EXPECT_TRUE(maps.readAll().contains(SoundModuleName));
    }
    // A driver made once the module is there plays at once, and a second one as well.
    RealDriver later;
    later.playSound(Sound::Ok, QStringLiteral("wOK.wav"));
    later.playSound(Sound::Ok, QStringLiteral("wOK.wav"));
    EXPECT_EQ(later.playingFile(), QStringLiteral("wOK.wav"));
    later.playSound(Sound::Cancelled, QString());
    EXPECT_EQ(later.playingFile(), QString());
    ResetDataFiles();
}

TEST(RealDriver, InstallAndHelp)
{
    // Clears the installed driver so InstallRealDriver installs a new real one; the previous
    // driver is kept and put back at the end.
    InteractionDriver* before = SetInteractionDriver(nullptr);
    RealDriver& real = InstallRealDriver();
    EXPECT_EQ(&Driver(), &real);
    // Installing again returns the same driver rather than a second one.
    EXPECT_EQ(&InstallRealDriver(), &real);
    SetProgramDir(binDir());
    real.showHelp(QStringLiteral("HLP000020"));
    ASSERT_NE(real.helpWindow(), nullptr);
    EXPECT_TRUE(real.helpWindow()->isVisible());
    // Help is read from TANAPJHP.HLP in the program folder.
    EXPECT_EQ(real.helpWindow()->currentFile(), binDir() + QStringLiteral("/TANAPJHP.HLP"));
    real.helpWindow()->close();
    ResetDataFiles();
    SetInteractionDriver(before);
}

// Counts the mouse presses that reach a widget.
class PressCounter : public QObject {
public:
    int presses = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress)
            ++presses;
        // Returning false lets every press go on to the widget.
        return false;
    }
};

TEST(RealDriver, HelpOpenedFromAModalScreenCanBeUsed)
{
    // Installs the real driver and keeps the one it replaced for the end of the test.
    InteractionDriver* before = SetInteractionDriver(&InstallRealDriver());
    RealDriver& real = InstallRealDriver();
    SetProgramDir(binDir());
    QWidget menu;
    menu.show();
    QDialog screen(&menu);
    PressCounter counter;
    bool reached = false;
    bool inFront = false;
    // Runs while the dialog is modal; if the help window never appears, reached and inFront stay
    // false and the expectations fail.
    WhenModal([&](QWidget* modal) {
        ShowHelpTopic(QStringLiteral("HLP000030"));
        HelpWindow* help = real.helpWindow();
        if (help && help->isVisible() && help->windowHandle()) {
            help->browser()->viewport()->installEventFilter(&counter);
            // Through the window system, where a window behind a modal screen gets nothing.
            const QPoint at = help->browser()->viewport()->mapTo(help, QPoint(20, 20));
            // Sent to the window, not the widget, so Qt's modal blocking applies to the press.
            QTest::mousePress(help->windowHandle(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(help->windowHandle(), Qt::LeftButton, {}, at);
            reached = counter.presses > 0;
            // It lies above the screen that asked for it.
            inFront = help->windowHandle()->transientParent() == modal->windowHandle();
            help->close();
        }
        // Closing the modal dialog ends exec.
        modal->close();
    });
    screen.exec();
    EXPECT_TRUE(reached);
    EXPECT_TRUE(inFront);
    ResetDataFiles();
    SetInteractionDriver(before);
}

TEST(DeliveredSounds, EveryWaveFileOfTheTable)
{
    QSet<QByteArray> contents;
    // Sound values 0 to 8: nine lookups, with the shared file read twice.
    for (int n = 0; n <= 8; ++n) {
        const QString file = SoundFile(static_cast<Sound>(n));
        QFile f(binDir() + u'/' + file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        const QByteArray bytes = f.readAll();
        // Each file must open as a RIFF file with "WAVEfmt " at bytes 8 to 15, a wave file with
        // its format chunk first.
        EXPECT_TRUE(bytes.startsWith("RIFF")) << file.toStdString();
        EXPECT_EQ(bytes.mid(8, 8), QByteArray("WAVEfmt ")) << file.toStdString();
        // Sizes must lie between 1000 bytes and 120 KiB.
        EXPECT_LT(bytes.size(), 120 * 1024) << file.toStdString();
        EXPECT_GT(bytes.size(), 1000) << file.toStdString();
        contents.insert(bytes);
    }
    EXPECT_EQ(contents.size(), 8);  // sound 0 and 2 share "wNO.wav"; the others differ
}

TEST(FileFilter, DesignFormBecomesQtForm)
{
    // Each "description|pattern" pair becomes "description (pattern)", the pairs are joined with
    // ";;" and ";" inside a pattern becomes a space; a filter already in Qt form passes unchanged.
    EXPECT_EQ(QtFileFilter(QStringLiteral(u"棚卸表|*.zik|全て|*.*")), QStringLiteral(u"棚卸表 (*.zik);;全て (*.*)"));
    EXPECT_EQ(QtFileFilter(QStringLiteral("Pictures|*.jpg;*.jpeg")), QStringLiteral("Pictures (*.jpg *.jpeg)"));
    EXPECT_EQ(QtFileFilter(QStringLiteral("Text (*.txt)")), QStringLiteral("Text (*.txt)"));
}

} // namespace
