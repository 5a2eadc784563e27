#pragma once
// The restore dialog: the data files that have versions on the left, the versions of the file
// chosen on the right (newest first), and the buttons 元に戻す and 閉じる.
#include "base/Interaction.h"

#include <QDialog>

class QListWidget;
class QTreeWidget;
class RealDriver;
class TCuteButton;

class TRestoreF : public QDialog {
    Q_OBJECT
public:
    // Built from the RestoreBackup question (see RunRestore).
    explicit TRestoreF(const Question& q, QWidget* parent = nullptr);

    // The path of the version chosen, empty when none is.
    QString chosenPath() const;
    // Shows the versions of the file at index (of the question's lines).
    void showFile(int index);

    QListWidget* FileList = nullptr;
    QTreeWidget* VersionList = nullptr;
    TCuteButton* RestoreBtn = nullptr;
    TCuteButton* CloseBtn = nullptr;

private:
    void updateButtons();
    QVariantList rows_;
};

// The real dialog of the RestoreBackup question.
Answer RunRestoreDialog(const Question& q);
// Registers it with the real driver.
void RegisterHistoryDialogs(RealDriver& driver);
