/*
 * Shared fixture and helpers for the data tests, which work on process-wide globals and files.
 * Each test clears every global before and after it runs, has its own TestProgramDir, and sees a
 * fixed clock, so dated text and names come out the same every run. MakeTree and Outline convert
 * between a TreeModel and "level:text" strings.
 */
#pragma once
// Every data test starts from empty process-wide state in a fresh temporary program folder.
#include "support/TestProgramDir.h"
#include "base/DataFileState.h"
#include "base/Dates.h"
#include "data/BasicInfo.h"
#include "data/CategorySums.h"
#include "data/CategoryTree.h"
#include "data/FileOps.h"
#include "data/ItemMaster.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

inline void ResetAllData()
{
    // Clears every global, drops the save hook, turns recycle-bin use off and forgets the file
    // read states. Running it in TearDown too means state left by a failed test cannot reach the
    // next one.
    ResetBasicInfo();
    ResetCategoryTree();
    ResetItemMaster();
    ResetCategorySums();
    SetMasterSavedHook(nullptr);
    SetUseRecycleBin(false);
    ResetFileReadStates();
}

class DataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAllData();
        dir = std::make_unique<TestProgramDir>();
        // A fixed clock makes the banner date and the dated folder names predictable.
        SetClockForTests(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    }
    void TearDown() override
    {
        // An empty QDateTime ends the override.
        SetClockForTests(QDateTime());
        ResetAllData();
        // Destroying the fixture's folder removes the test's files.
        dir.reset();
    }
    QByteArray fileBytes(const QString& path) const
    {
        QFile f(path);
        // A missing or unreadable file gives an empty array, which tests use to show that nothing
        // was written.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::unique_ptr<TestProgramDir> dir;
};

// A tree from "level:text" specs, e.g. {"0:全体", "1:野菜"}.
inline TreeModel MakeTree(std::initializer_list<const char16_t*> specs)
{
    TreeModel t;
    for (const char16_t* s : specs) {
        const QString spec = QString::fromUtf16(s);
        const qsizetype colon = spec.indexOf(u':');
        // The level is the text before the first colon and the rest is the node text, so texts may
        // contain colons or be empty.
        t.append(spec.mid(colon + 1), spec.left(colon).toInt());
    }
    return t;
}

inline QStringList Outline(const TreeModel& t)
{
    QStringList out;
    for (int i = 0; i < t.count(); ++i)
        out << QString::number(t.level(i)) + u':' + t.text(i);
    return out;
}
