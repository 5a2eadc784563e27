/*
 * Provides MasterData, the fixture the item master tests build on, and the helpers it uses. SetUp
 * resets the global basic information, category tree, item master, category sums and file read
 * states. It then creates a temporary program folder, points window placements into it, and writes
 * and reads the six-node category tree. It also fills the company, department, units, print rows
 * and partner names. Tests write the master file through writeMaster or writeBrokenMaster, which
 * record masterPath; fileLines and fileBytes read that file back, and TearDown resets the globals
 * before removing the folder.
 */
#pragma once
// The data an item master test opens on: the category tree, the basic information, a few items
// and a temporary program folder that receives the master file.
#include "support/ScriptedDriver.h"
#include "support/TestProgramDir.h"
#include "base/DataFileState.h"
#include "base/DataFiles.h"
#include "base/ShiftJis.h"
#include "controls/WinPlace.h"
#include "data/BasicInfo.h"
#include "data/CategorySums.h"
#include "data/CategoryTree.h"
#include "data/ItemMaster.h"
#include "data/TreeModel.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

// 0 全体 / 1 野菜 / 2 葉物 / 3 根菜 / 4 肉 / 5 調味料 (the last node)
inline QStringList MasterTreeLines()
{
    // Each leading tab is one level of depth below the root line.
    return {QStringLiteral(u"全体"), QStringLiteral(u"\t野菜"), QStringLiteral(u"\t\t葉物"),
            QStringLiteral(u"\t\t根菜"), QStringLiteral(u"\t肉"), QStringLiteral(u"\t調味料")};
}

// Builds a thirteen-value master line with a fixed reading, unit, spec, order point, order
// quantity, stock and partner, and two empty trailing values. For example, Item("塩", "調味料", "90")
// gives "1,塩,ﾖﾐ,調味料,個,1袋,90,2,5,3,八百屋,,".
inline QString Item(const QString& name, const QString& category, const QString& price = QStringLiteral("100"))
{
    return QStringLiteral("1,") + name + QStringLiteral(u",ﾖﾐ,") + category + QStringLiteral(u",個,1袋,") + price +
           QStringLiteral(u",2,5,3,八百屋,,");
}

class MasterData : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals are reset before anything is written, so state left by another test cannot
        // affect the file reads this test makes.
        ResetBasicInfo();
        ResetCategoryTree();
        ResetItemMaster();
        ResetCategorySums();
        ResetFileReadStates();
        dir = std::make_unique<TestProgramDir>();
        // Window placements are stored inside the temporary folder, so screens created by the
        // tests do not write them anywhere else.
        TWinPlace::SetStoreFileForTests(dir->path() + QStringLiteral("/placements.ini"));
        dir->writeData(QStringLiteral(u"棚卸分類.txt"), MasterTreeLines());
        TreeModel tree;
        // The same lines written to the tree file are read into a local model to refresh the
        // category lists, so the lists match the file from the start.
        ReadTreeLines(tree, MasterTreeLines());
        RefreshCategoryLists(tree);
        TanaBase.Company = {false, QStringLiteral(u"山の上食堂"), {}, {}, {}, {}};
        TanaBase.Department = {false, QStringLiteral(u"厨房"), QStringLiteral("03-1234-5678"),
                               QStringLiteral("03-1234-5679"), {}, {}};
        TanaBase.Units = QStringLiteral(u"個,kg,本");
        // The second value, 28, is what a printed table reports as its rows per page.
        TanaBase.PrintRows[0] = {40, 28};
        PartnerNames = QStringList{QStringLiteral(u"八百屋"), QStringLiteral(u"肉屋")};
        PartnerNamesText = QStringLiteral(u"八百屋,肉屋");
    }
    void TearDown() override
    {
        ResetBasicInfo();
        ResetCategoryTree();
        ResetItemMaster();
        ResetCategorySums();
        // The folder is removed last, after the globals that may refer to files in it have been
        // reset.
        dir.reset();
    }

    QString writeMaster(const QStringList& master)
    {
        masterPath = dir->writeData(QStringLiteral(u"品目Mas.txt"), master);
        return masterPath;
    }
    // Four good lines, a line cut inside a double-byte character, one more good line.
    QByteArray writeBrokenMaster()
    {
        QByteArray bytes;
        // Each good line is encoded in CP932 and ended with CRLF, the form the master file uses.
        for (const QString& line : {pork, cabbage, salt, carrot})
            bytes += EncodeCp932(line) + "\r\n";
        bytes += "\x81\x20" "broken\r\n";
        bytes += EncodeCp932(spinach) + "\r\n";
        masterPath = dir->writeBytes(QStringLiteral(u"品目Mas.txt"), bytes);
        return bytes;
    }
    QStringList fileLines() const { return ReadTextFile(masterPath).lines; }
    QByteArray fileBytes() const
    {
        QFile f(masterPath);
        // An unreadable or missing file yields empty bytes rather than failing the test here.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    const QString pork = Item(QStringLiteral(u"豚肉"), QStringLiteral(u"肉"), QStringLiteral("380"));
    const QString cabbage = Item(QStringLiteral(u"キャベツ"), QStringLiteral(u"葉物"));
    const QString salt = Item(QStringLiteral(u"塩"), QStringLiteral(u"調味料"), QStringLiteral("90"));
    const QString carrot = Item(QStringLiteral(u"人参"), QStringLiteral(u"根菜"));
    const QString spinach = Item(QStringLiteral(u"ほうれん草"), QStringLiteral(u"葉物"), QStringLiteral("160"));

    ScriptedDriver driver;
    std::unique_ptr<TestProgramDir> dir;
    QString masterPath;
};
