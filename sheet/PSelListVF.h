#pragma once
// The confirmation list "ConfirmStockList": the lines about to be written into the master stock,
// shown in a grid where the user deletes the rows that must not be written, then asked once more.
#include "base/Interaction.h"

#include <QDialog>
#include <QStringList>

class GridModel;
class QLabel;
class RealDriver;
class TCuteButton;
class TSGridEx;

namespace Kind {
// Question: lines = the confirmation lines (comma text), extra "status" (the status bar text) and
// "mode" (1 stocktake, 2 order). Answer: button 0 = OK, value = the lines left (QStringList).
inline const QString ConfirmStockList = QStringLiteral("ConfirmStockList");
}

// What the list is confirming: the counted quantity replaces the stock, or the ordered quantity
// is added to it.
enum class StockListMode : int { Stocktake = 1, Order = 2 };

// Shows the confirmation list; on OK `lines` becomes the rows left in it (comma text, the number
// column included) and true is returned. The OK or the cancel sound follows.
bool ConfirmStockList(const QString& status, QStringList& lines, int mode);

// --- The list's rules, without a window ---------------------------------------------------------
// The grid has at least this many rows, the caption row included.
inline constexpr int StockListMinRows = 38;
// Columns, captions (by mode), widths and stripes of the list's grid.
void StockListSetup(GridModel& grid, int mode);
// Row i + 1 from line i (comma text, column 0 included), then the No column numbered 1, 2, ….
void StockListFill(GridModel& grid, const QStringList& lines);
// The comma text of rows 1 … the last non-empty row, column 0 included.
QStringList StockListLines(GridModel& grid);
// The count label: the last non-empty row as "%4d".
QString StockListCountText(const GridModel& grid);
// The question OK asks, with the count label's text.
QString StockListQuestion(int mode, const QString& countText);

// The form of the confirmation list.
class TPSelListVF : public QDialog {
    Q_OBJECT
public:
    explicit TPSelListVF(int mode, QWidget* parent = nullptr);

    QLabel* LbKensuu;
    TCuteButton* SpeedButton1; // 削除
    TCuteButton* OkBtn;        // はい
    TCuteButton* NoBtn;        // 中止
    TSGridEx* SGridEx1;
    QLabel* StatusBar1;

    void setLines(const QStringList& lines);
    QStringList lines() const;
    // LbKensuu := the last non-empty row, "%4d".
    void MaxLabelSet();
    // Deletes the selected rows.
    void SpeedButton1Click();
    // Asks the mode's question; OK closes the list with OK, NO keeps it open.
    void OkBtnClick();
    int mode() const { return mode_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    int mode_;
};

// The real driver's handler for "ConfirmStockList", and its registration.
Answer RunConfirmStockList(const Question& question);
void RegisterStockListDialog(RealDriver& driver);
