// The restore: the versions listed per file, the question, the bytes back, the replaced file kept,
// and the restart asked for after the files read only at start.
#include "HistoryFixture.h"

#include "base/ShiftJis.h"
#include "controls/CuteButton.h"
#include "history/RestoreDialog.h"
#include "history/RestoreRules.h"

#include <QListWidget>
#include <QTreeWidget>

namespace {

class Restore : public HistoryTest {
protected:
    // The n-th registration of the file: one line "name n".
    void registerFile(const QString& name, int n)
    {
        // Ticks before writing, so each registration has its own second. After the fixture's first
        // tick at 10:00:00, the registrations fall at 10:00:01, 10:00:02 and so on.
        tick();
        ASSERT_EQ(WriteDataFile(DataPath(name), {u"%1 %2"_s.arg(name).arg(n)}), QString());
    }
    // Answers the list with the version at index of the file at fileIndex.
    void choose(int fileIndex, int index)
    {
        // `extra["rows"]` holds one list per file, each a list of version maps with a "path". An
        // index out of range yields an empty path.
        driver.answerKind(Kind::RestoreBackup, [fileIndex, index](const Question& q) {
            const QVariantList rows = q.extra.value(u"rows"_s).toList().value(fileIndex).toList();
            return Answer{0, rows.value(index).toMap().value(u"path"_s).toString(), {}};
        });
    }
    // Answers the question that follows the list.
    void confirm(bool ok)
    {
        // Button 0 accepts and button 1 declines.
        driver.answerKind(Kind::Confirm, [ok](const Question&) { return Answer{ok ? 0 : 1, {}, {}}; });
    }
};

TEST_F(Restore, WithoutVersionsTheUserIsTold)
{
    // With no versions kept, the list is never shown and only a notice is given.
    EXPECT_EQ(RunRestore(), RestoreOutcome::NothingKept);
    EXPECT_EQ(driver.last().kind, Kind::Notice);
    EXPECT_EQ(driver.askedCount(Kind::RestoreBackup), 0);
}

TEST_F(Restore, TheListShowsEveryFileWithItsVersionsNewestFirst)
{
    // The master registrations run at :01, :02 and :03, the sheet's at :04 and :05, and the
    // master's fourth at :06. A version's time is that of the registration that replaced it: the
    // bytes of registration 1 show 10:00:02.
    for (int n = 1; n <= 3; ++n)
        registerFile(u"品目Mas.txt"_s, n);
    registerFile(u"061214.zik"_s, 1);
    registerFile(u"061214.zik"_s, 2);
    {
        // The version kept while this scope is open carries the stock-update label rather than the
        // registration one.
        BackupLabelScope label(StockUpdateLabel());
        registerFile(u"品目Mas.txt"_s, 4);
    }
    // Button 1 closes the list without choosing.
    driver.answerButton(1);
    EXPECT_EQ(RunRestore(), RestoreOutcome::Closed);
    const Question q = driver.last();
    EXPECT_EQ(q.kind, Kind::RestoreBackup);
    // One entry per file, in name order; the sheet was registered twice and so has one version.
    EXPECT_EQ(q.lines, (QStringList{u"061214.zik"_s, u"品目Mas.txt"_s}));
    const QVariantList rows = q.extra.value(u"rows"_s).toList();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toList().size(), 1);
    const QVariantList master = rows[1].toList();
    // Four master registrations leave three versions: the bytes of registrations 3, 2 and 1,
    // newest first.
    ASSERT_EQ(master.size(), 3);
    EXPECT_EQ(master[0].toMap().value(u"columns"_s).toStringList(),
              (QStringList{u"2026/12/14 10:00:06"_s, u"15 バイト"_s, u"1 品目"_s, u"在庫更新の前"_s}));
    EXPECT_EQ(master[2].toMap().value(u"columns"_s).toStringList(),
              (QStringList{u"2026/12/14 10:00:02"_s, u"15 バイト"_s, u"1 品目"_s, u"登録の前"_s}));
    EXPECT_EQ(ReadTextFile(master[2].toMap().value(u"path"_s).toString()).lines, QStringList{u"品目Mas.txt 1"_s});
}

TEST_F(Restore, AChosenVersionComesBackAndTheReplacedOneIsKept)
{
    registerFile(u"061214.zik"_s, 1);
    registerFile(u"061214.zik"_s, 2);
    registerFile(u"061214.zik"_s, 3);
    const QString path = DataPath(u"061214.zik"_s);
    const QByteArray current = bytes(path);
    // `ListBackups` is newest first, so `last()` holds registration 1's bytes.
    const QByteArray oldest = bytes(ListBackups(u"061214.zik"_s).last().path);

    // Declined: nothing changes.
    choose(0, 1);
    confirm(false);
    EXPECT_EQ(RunRestore(), RestoreOutcome::Declined);
    EXPECT_EQ(bytes(path), current);
    // The no-argument listing counts versions of every file, and it is unchanged by the declined
    // restore.
    EXPECT_EQ(ListBackups().size(), 2);
    const Question asked = driver.last();
    EXPECT_EQ(asked.kind, Kind::Confirm);
    // No has the focus.
    EXPECT_EQ(asked.defaultButton, 1);
    EXPECT_TRUE(asked.lines.join(u' ').contains(u"061214.zik"_s));

    // Confirmed: the bytes come back, the file it replaced is the newest version.
    driver.clear();
    choose(0, 1);
    confirm(true);
    QString restored;
    // Ticks so the version the restore keeps has its own second.
    tick();
    EXPECT_EQ(RunRestore(&restored), RestoreOutcome::Restored);
    EXPECT_EQ(restored, u"061214.zik"_s);
    EXPECT_EQ(bytes(path), oldest);
    const QList<BackupInfo> kept = ListBackups(u"061214.zik"_s);
    // The current bytes are now on top, followed by registrations 2 and 1.
    ASSERT_EQ(kept.size(), 3);
    EXPECT_EQ(kept[0].label, RestoreLabel());
    EXPECT_EQ(bytes(kept[0].path), current);
    // A sheet is read when opened: no restart, the user is told.
    EXPECT_FALSE(RestoreNeedsRestart(restored));
    EXPECT_EQ(driver.last().kind, Kind::Notice);

    // And undone by restoring what the restore kept.
    choose(0, 0);
    EXPECT_EQ(RunRestore(), RestoreOutcome::Restored);
    EXPECT_EQ(bytes(path), current);
}

TEST_F(Restore, AFailedRestoreSaysWhyAndChangesNothing)
{
    registerFile(u"品目Mas.txt"_s, 1);
    registerFile(u"品目Mas.txt"_s, 2);
    const QByteArray current = bytes(MasterFile);
    // The chosen version is deleted inside the answer, so the restore cannot read it and must fail
    // with the master untouched.
    driver.answerKind(Kind::RestoreBackup, [](const Question& q) {
        const QString path = q.extra.value(u"rows"_s).toList().value(0).toList().value(0).toMap().value(u"path"_s).toString();
        QFile::remove(path); // gone before it could be read
        return Answer{0, path, {}};
    });
    confirm(true);
    EXPECT_EQ(RunRestore(), RestoreOutcome::Failed);
    EXPECT_EQ(bytes(MasterFile), current);
    EXPECT_EQ(driver.last().kind, Kind::Notice);
}

TEST_F(Restore, TheFilesReadAtStartAskForARestart)
{
    struct Case {
        QString file;
        bool restart;
    };
    // Only the master, the basic information and the category file ask for a restart; the tree
    // file and the sheets do not.
    const Case cases[] = {{u"品目Mas.txt"_s, true}, {u"Prg基本.txt"_s, true}, {u"棚卸分類.txt"_s, true},
                          {u"分類AB.tvt"_s, false}, {u"061214.zik"_s, false}, {u"061214.ord"_s, false}};
    for (const Case& c : cases)
        EXPECT_EQ(RestoreNeedsRestart(c.file), c.restart) << c.file.toStdString();

    // Button 0 is yes, which asks for the restart.
    driver.answerButton(0);
    EXPECT_TRUE(AskRestartAfterRestore(u"品目Mas.txt"_s));
    EXPECT_EQ(driver.last().kind, Kind::Confirm);
    EXPECT_EQ(driver.last().defaultButton, 0);
    EXPECT_TRUE(driver.last().lines.join(u' ').contains(u"再起動"_s));
    driver.answerButton(1);
    EXPECT_FALSE(AskRestartAfterRestore(u"品目Mas.txt"_s));
}

TEST_F(Restore, TheDialogListsTheVersionsOfTheFileChosen)
{
    registerFile(u"061214.zik"_s, 1);
    registerFile(u"061214.zik"_s, 2);
    registerFile(u"品目Mas.txt"_s, 1);
    registerFile(u"品目Mas.txt"_s, 2);
    Question q;
    // Captures the question and closes the list, so the dialog below can be built from the same
    // data.
    driver.answerKind(Kind::RestoreBackup, [&q](const Question& asked) {
        q = asked;
        return Answer{};
    });
    RunRestore();
    // The dialog opens on the first file, the sheet, with its one version selected.
    TRestoreF dialog(q);
    EXPECT_EQ(dialog.FileList->count(), 2);
    EXPECT_EQ(dialog.VersionList->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.chosenPath(), ListBackups(u"061214.zik"_s).value(0).path);
    EXPECT_TRUE(dialog.RestoreBtn->isEnabled());
    // Choosing another file reloads the version list and the chosen path.
    dialog.FileList->setCurrentRow(1);
    EXPECT_EQ(dialog.chosenPath(), ListBackups(u"品目Mas.txt"_s).value(0).path);
    EXPECT_EQ(dialog.VersionList->topLevelItem(0)->text(3), u"登録の前"_s);
    // With no version selected there is nothing to restore, so the button is disabled.
    dialog.VersionList->setCurrentItem(nullptr);
    EXPECT_FALSE(dialog.RestoreBtn->isEnabled());
}

} // namespace
