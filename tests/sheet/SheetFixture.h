/*
 * Sets up what every sheet frame test needs: a temporary program folder, a scripted driver that
 * answers dialogs, the six-node category tree below written as the stocktake category file, and an
 * 8-column grid captioned like a stocktake sheet. SetUp builds the category lists from that tree,
 * and TearDown resets the shared category, basic-info and sum state so that no test leaks into the
 * next. Line builds the row lines the tests load and expect. Sorted turns a list of lines into a
 * sorted multiset that drops blank rows, so two sheets can be compared regardless of order.
 */
#pragma once
// A small category tree, its lists and a stocktake-like grid for the sheet frame tests.
#include "support/ScriptedDriver.h"
#include "support/TestProgramDir.h"
#include "base/DataFiles.h"
#include "data/BasicInfo.h"
#include "data/CategorySums.h"
#include "data/CategoryTree.h"
#include "data/TreeModel.h"
#include "sheet/GridModel.h"
#include "sheet/GridUtils.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

// 0 全体 / 1 野菜 / 2 葉物 / 3 根菜 / 4 肉 / 5 調味料 (the last node)
inline QStringList FixtureTreeLines()
{
    // Leading tabs give each node's depth, so 野菜 and its two tab-deeper children form one subtree.
    return {QStringLiteral(u"全体"), QStringLiteral(u"\t野菜"), QStringLiteral(u"\t\t葉物"),
            QStringLiteral(u"\t\t根菜"), QStringLiteral(u"\t肉"), QStringLiteral(u"\t調味料")};
}

// Row lines of 7 fields: check, name, category, quantity, unit, unit price, amount.
inline QString Line(const QString& name, const QString& category, int amount = 0)
{
    // An amount of 0 leaves the last field empty. For example, Line("塩", "調味料", 7) gives
    // "1,塩,調味料,1,kg,10,7", and Line("a", "肉") gives "1,a,肉,1,kg,10,".
    return QStringLiteral("1,") + name + u',' + category + QStringLiteral(",1,kg,10,") +
           (amount ? QString::number(amount) : QString());
}

class SheetFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::make_unique<TestProgramDir>();
        driver = std::make_unique<ScriptedDriver>();
        ResetCategorySums();
        dir->writeData(QStringLiteral(u"棚卸分類.txt"), FixtureTreeLines());
        TreeModel t;
        // The tree is a local one, used only to fill the category lists; the editor's own tree is
        // built later by the frame.
        ReadTreeLines(t, FixtureTreeLines());
        RefreshCategoryLists(t);
        grid.setColCount(8);
        grid.setRowCount(MinRows + 1);
        const QStringList captions{QStringLiteral("No"), QStringLiteral(u"Ck"), QStringLiteral(u"品目名"),
                                   QStringLiteral(u"分類"), QStringLiteral(u"数量"), QStringLiteral(u"単位"),
                                   QStringLiteral(u"単価"), QStringLiteral(u"金額")};
        for (int c = 0; c < captions.size(); ++c)
            grid.GridColumns()[c].setCaption(captions.at(c));
    }
    void TearDown() override
    {
        // Shared state is reset before the folder goes, and the folder is removed last.
        driver.reset();
        ResetCategoryTree();
        ResetBasicInfo();
        ResetCategorySums();
        dir.reset();
    }

    QStringList gridLines()
    {
        QStringList l;
        GridToList(grid, l);
        return l;
    }

    std::unique_ptr<TestProgramDir> dir;
    std::unique_ptr<ScriptedDriver> driver;
    GridModel grid;
};

inline QStringList Sorted(QStringList l)
{
    // Drops rows made only of commas, as blank grid rows read back. An empty string is dropped
    // too, because all_of is true on an empty range.
    l.removeIf([](const QString& s) {
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c == u','; });
    });
    std::sort(l.begin(), l.end());
    return l;
}
