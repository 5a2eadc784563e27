#pragma once
// Empty process-wide data in a fresh temporary program folder, a clock that moves one second per
// call of tick(), and the scripted seam driver.
#include "base/Backups.h"
#include "base/DataFileState.h"
#include "base/DataFiles.h"
#include "base/Dates.h"
#include "data/BasicInfo.h"
#include "data/CategorySums.h"
#include "data/CategoryTree.h"
#include "data/FileOps.h"
#include "data/ItemMaster.h"
#include "support/ScriptedDriver.h"
#include "support/TestProgramDir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

class HistoryTest : public ::testing::Test {
protected:
    static void ResetAll()
    {
        ResetBasicInfo();
        ResetCategoryTree();
        ResetItemMaster();
        ResetCategorySums();
        SetMasterSavedHook(nullptr);
        SetUseRecycleBin(false);
        ResetFileReadStates();
    }
    void SetUp() override
    {
        ResetAll();
        dir = std::make_unique<TestProgramDir>();
        tick();
    }
    void TearDown() override
    {
        SetClockForTests(QDateTime());
        ResetAll();
        dir.reset();
    }
    // The next second of the test's clock.
    void tick()
    {
        SetClockForTests(QDateTime(QDate(2026, 12, 14), QTime(10, 0)).addSecs(seconds_++));
    }
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The contents of the versions of a data file, newest first.
    static QList<QByteArray> versions(const QString& fileName)
    {
        QList<QByteArray> out;
        for (const BackupInfo& b : ListBackups(fileName))
            out << bytes(b.path);
        return out;
    }
    std::unique_ptr<TestProgramDir> dir;
    ScriptedDriver driver;

private:
    int seconds_ = 0;
};
