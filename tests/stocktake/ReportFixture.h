#pragma once
// Empty process-wide data in a fresh temporary program folder, a fixed clock, and a small tree.
#include "support/TestProgramDir.h"
#include "base/DataFileState.h"
#include "base/DataFiles.h"
#include "base/Dates.h"
#include "data/BasicInfo.h"
#include "data/CategorySums.h"
#include "data/CategoryTree.h"
#include "data/FileOps.h"
#include "data/ItemMaster.h"
#include "data/TreeModel.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

class ReportFixture : public ::testing::Test {
protected:
    static void ResetAll()
    {
        ResetBasicInfo();
        ResetCategoryTree();
        ResetItemMaster();
        ResetCategorySums();
        SetMasterSavedHook(nullptr);
        ResetFileReadStates();
    }
    void SetUp() override
    {
        ResetAll();
        dir = std::make_unique<TestProgramDir>();
        SetClockForTests(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    }
    void TearDown() override
    {
        SetClockForTests(QDateTime());
        ResetAll();
        dir.reset();
    }
    // The tree given as (level, text) pairs becomes the category tree and its name lists.
    void useTree(std::initializer_list<std::pair<int, const char16_t*>> nodes)
    {
        tree.clear();
        for (const auto& [level, text] : nodes)
            tree.append(QString::fromUtf16(text), level);
        RefreshCategoryLists(tree);
    }
    std::unique_ptr<TestProgramDir> dir;
    TreeModel tree;
};
