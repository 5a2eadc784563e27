#pragma once
// TVSysnewF: the partner entry form "取引先情報". A two-column grid of labels with six input
// controls laid over the value cells: the order flag, name, telephone, fax, mail address and the
// order categories (with the "e" button that opens the category choice).
#include "base/Interaction.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QStatusBar;
class QTableWidget;
class QToolButton;
class QPushButton;
class TCuteButton;
class TEditEx;

class TVSysnewF : public QDialog {
    Q_OBJECT
public:
    explicit TVSysnewF(QWidget* parent = nullptr);

    QLabel* InpHyouTaitLb;     // the title
    QTableWidget* Dg;          // labels in column 0, the controls over column 1
    QCheckBox* CheckBox1;      // 取引ﾌﾗｸﾞ
    TEditEx* Edit1;            // 取引先名
    TEditEx* Edit2;            // TEL
    TEditEx* Edit3;            // Fax
    TEditEx* Edit4;            // ﾒ-ﾙｱﾄﾞﾚｽ
    TEditEx* Edit5;            // 発注分類
    QPushButton* BitBtn1;      // "e": choose the order categories
    QToolButton* ClearBtn1;    // empty every field
    QToolButton* HelpBtn;
    TCuteButton* InpOkBtn;     // "O K"
    TCuteButton* InpAbortBtn;  // "中止"
    QStatusBar* StatusBar1;

    // The fields by index 1 … 6 (index 0 is unused, as row 0 of the grid is "No").
    QWidget* field(int index) const { return fields_.value(index); }
    int fieldCount() const { return int(fields_.size()) - 1; }

    // Title and labels at creation, then the controls laid over the grid.
    void InpHyouFmInit1(const QString& title, const QString& labels);
    void InpDataSet();
    // Title and the six values; the flag is ticked exactly for "1".
    void DataSet(const QString& title, const QStringList& values);
    // The six values, trimmed; the flag as "1" or "0".
    QStringList DataValues() const;
    // The line the form gives back (see PartnerLineOfFields).
    QString DataGet() const;
    void DataClear();

    void BitBtn1Click();
    void HelpBtnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    // Enter, Down, Up and Esc on a field; true when the key was used.
    bool Edit1Keydown(QWidget* fieldWidget, int key);
    void focusButton(TCuteButton* button);
    void paintField(QWidget* w, const QColor& c);

    QList<QWidget*> fields_;
    bool activated_ = false;
};

// The real driver's handler for "EditPartnerLine".
Answer RunPartnerEntryDialog(const Question& question);
