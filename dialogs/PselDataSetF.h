#pragma once
// The clipboard data assignment dialog: the grid's columns on the left, the values of the first
// clipboard line on the right; the user decides which clipboard column goes into which grid column.
#include "base/Interaction.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QToolButton;

// The question kind of the dialog. Question: title; lines = the headings of the grid's columns;
// extra "sources" = the source entries ("000･value" …), "lineCount" = the number of clipboard lines.
// Answer: button 0 on OK; value = the assignment of every grid column (a QStringList, an empty text
// where nothing is assigned).
inline QString AssignClipboardKind() { return QStringLiteral("AssignClipboardColumns"); }

class TPselDataSetF : public QDialog {
    Q_OBJECT
public:
    explicit TPselDataSetF(QWidget* parent = nullptr);

    // Fills both lists: the title heads the target column, one target row per grid column heading,
    // one source row per entry; both lists select their first row.
    void setup(const QString& title, const QStringList& targets, const QStringList& sources, int lineCount);

    // The source entry assigned to target i (grid column i); empty when none.
    QString Assignment(int i) const;
    QStringList Assignments() const;

    // Assigns the selected source to the selected target and moves both selections one row down
    // (each stays on its last row).
    void SgFrom2SgToDSet();

    QTableWidget* SgTo;
    QTableWidget* SgFrom;
    QLineEdit* LabeledEdit1;
    QPushButton* BitBtn1;
    QToolButton* SpeedButton1;
    QPushButton* ClearBtn;
    QPushButton* AllClearBtn;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QStatusBar* StatusBar1;

private:
    void SgFromDblClick();
    void SpeedButton1Click();
    void ClearBtnClick();
    void AllClearBtnClick();
};

// The real driver's handler for the kind above.
Answer RunDataSetDialog(const Question& question);
