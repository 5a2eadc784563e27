#pragma once
// The stock summary report window: counts, quantities and values per category node, remarks typed
// by the user, a copy of chosen columns to the clipboard and a one-page printout.
#include "stocktake/StockReport.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QMenu;
class TCuteButton;
class TFormChFm;
class TreeModel;
class TSGridEx;
class TWinPlace;

class TVtReportF : public QDialog {
    Q_OBJECT
public:
    explicit TVtReportF(QWidget* parent = nullptr);
    ~TVtReportF() override;

    TFormChFm* TFormChFm1;
    QLabel* CompLb;
    QComboBox* tanaTukiCBox;
    QLabel* LbGoukei2;
    TCuteButton* PrintBtn;
    TSGridEx* SGridEx1;
    QLabel* StatusBar1;
    QMenu* PopupMenu1;

    // Fills the report from the tree and the rows of a kind (1 stocktake rows, 2 master lines);
    // an empty total or month text takes the root's value or the current month.
    void FormInit(const TreeModel& tree, const QStringList& rows, const QString& total,
                  const QString& month, int kind);
    // Prints the report on one page with the orientation chosen last.
    bool DenPrin();
    // The printer dialog, then DenPrin.
    void PrintBtnClick();
    // The chosen columns of the selected rows to the clipboard.
    void N1Click();
    void TFormChFm1BkColorCgBtnClick();

    const StockReportTable& table() const { return table_; }
    int printOrientation() const { return orientation_; }
    void setPrintOrientation(int flag) { orientation_ = flag == 1 ? 1 : 0; }
    // The settings kept in "VtReportF" (written when the window goes).
    int columnChoice() const { return columnBits_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();
    void FormDestroy();
    void applyColor(int color);

    StockReportTable table_;
    int orientation_ = 0;
    int columnBits_ = 0;
    bool activated_ = false;
    TWinPlace* place_ = nullptr;
};

// Opens the report over the tree and the rows (kind 1 stocktake rows, 2 item master lines), with
// the total and month texts or, when empty, the root's value and the current month; shows it
// modally and releases it. Returns whether it was closed with OK.
bool StockReportShow(const TreeModel& tree, const QStringList& rows, int kind, const QString& total,
                     const QString& month);
