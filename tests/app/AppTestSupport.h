/*
 * Each test gets empty shared data (basic info, category tree, item master), no recycle bin,
 * cleared file-read states and a fresh program folder holding the placement file. The menu's
 * closing wait is set to zero, and every detached program start is recorded in started instead of
 * being run. TearDown puts the hook and the 1000 ms wait back, empties the shared data again and
 * removes the folder.
 */
#pragma once
// A program folder of its own, a scripted seam and the menu's settings file for each test.
#include "support/ScriptedDriver.h"
#include "support/TestProgramDir.h"
#include "app/VtMenuF.h"
#include "base/DataFileState.h"
#include "base/Settings.h"
#include "controls/WinPlace.h"
#include "data/BasicInfo.h"
#include "data/CategoryTree.h"
#include "data/FileOps.h"
#include "data/ItemMaster.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetBasicInfo();
        ResetCategoryTree();
        ResetItemMaster();
        SetUseRecycleBin(false);
        ResetFileReadStates();
        dir = std::make_unique<TestProgramDir>();
        TWinPlace::SetStoreFileForTests(dir->path() + u"/placements.ini"_s);
        // No waiting on close, so tests that end the menu do not pause.
        TVtMenuF::ClosingWaitMs() = 0;
        started.clear();
        // Each start appends the program and then its arguments, so one restart adds three entries
        // when it has two arguments. The hook always reports success.
        TVtMenuF::StartDetachedHook() = [this](const QString& program, const QStringList& args) {
            started << program << args;
            return true;
        };
    }
    void TearDown() override
    {
        TVtMenuF::StartDetachedHook() = nullptr;
        TVtMenuF::ClosingWaitMs() = 1000;
        ResetBasicInfo();
        ResetCategoryTree();
        ResetItemMaster();
        dir.reset();
    }
    // Copies a delivered sample folder of the built program beside the test program.
    void copySample(const QString& name) const
    {
        // The sample folder is looked up under the STOCKLE_BIN_DIR environment variable; when that
        // folder is missing, the test stops with its path.
        const QString from = qEnvironmentVariable("STOCKLE_BIN_DIR") + u'/' + name;
        ASSERT_TRUE(QDir(from).exists()) << from.toStdString();
        QDir(dir->path()).mkpath(name);
        const QStringList files = QDir(from).entryList(QDir::Files);
        for (const QString& f : files)
            ASSERT_TRUE(QFile::copy(from + u'/' + f, dir->path() + u'/' + name + u'/' + f));
    }
    // The scripted seam that answers the program's questions and records the sounds, help topics
    // and pointer moves.
    ScriptedDriver driver;
    std::unique_ptr<TestProgramDir> dir;
    QStringList started;
};
