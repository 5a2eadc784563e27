#pragma once
// TVtananewF ("Vt tana new": a new stocktake item), the item entry dialog: one item of the master in a vertical form, one labelled field
// per master column, built for keyboard entry (Enter and the arrows walk the fields, Ctrl+B opens a
// choice list, Ctrl+C clears the name and its reading, the reading fills itself from the input
// method).
#include "base/Interaction.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStatusBar;
class QTableWidget;
class QToolButton;
class TComboBoxKw;
class TCompoString;
class TCuteButton;
class TEditEx;
class GridModel;

// The kind the item master layer answers with this dialog.
inline QString EditItemRowKind() { return QStringLiteral("EditItemRow"); }

class TVtananewF : public QDialog {
    Q_OBJECT
public:
    static constexpr int FieldCount = 13;

    explicit TVtananewF(QWidget* parent = nullptr);

    // Entry-table form init: title, the label column from the captions (comma text, one per master
    // column, "No" first), the choice lists (comma texts), the field table.
    void InpHyouFmInit1(const QString& title, const QString& captions, const QString& categories,
                        const QString& units, const QString& partners);
    // Title, then the row's comma text into the fields (value i into field i; value 0 is the row
    // number and is not edited).
    void DataSet(const QString& title, const QString& rowText);
    // "," and each field's trimmed value followed by ",": an empty row number first, an empty value
    // after the last ",". The check box gives "1" or "0".
    QString DataGet() const;
    // Empties every field.
    void DataClear();
    // Opens a combo field's list: always when forced, else only when it is empty and the drop-down
    // option is on.
    void ComboBoxOpenCk(QWidget* control, bool force);
    // Moves the mouse pointer onto the control ("cursor object").
    void Mouse_SetCursolObj(QWidget* control);
    // Gives a button the focus with the pointer on it.
    void QbtnSetFocus(QWidget* button);
    // Empties the name and the reading and puts the focus on the name.
    void ClearName();

    // Field by tag (1 … 13), and the tag of a control (0 when it is none of them).
    QWidget* field(int tag) const;
    int tagOf(const QWidget* control) const;
    QString fieldText(int tag) const;
    bool listOpen() const { return listOpen_; }
    bool dropDownOption() const { return dropDown_; }

    QLabel* InpHyouTaitLb;
    QTableWidget* Dg;
    QCheckBox* CheckBox1;
    TEditEx* Edit1;
    TEditEx* Edit2;
    TComboBoxKw* Cbox1;
    TComboBoxKw* CBox2;
    TEditEx* Edit3;
    TEditEx* Edit4;
    TEditEx* Edit5;
    TEditEx* Edit6;
    TEditEx* Edit7;
    TComboBoxKw* CBox3;
    TComboBoxKw* CBox4;
    TEditEx* Edit8;
    QToolButton* ClearBtn1;
    QToolButton* ClearBtn2;
    QToolButton* HelpBtn;
    QCheckBox* DropDownck;
    TCuteButton* InpOkBtn;
    TCuteButton* InpAbortBtn;
    QStatusBar* StatusBar1;
    TCompoString* CompoString1;

    static QColor WindowColor() { return {236, 236, 255}; }
    static QColor FocusColor() { return {232, 208, 255}; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool fieldKey(QWidget* control, int key, Qt::KeyboardModifiers mods);
    void moveTo(int tag);
    void enterField(QWidget* control);
    void leaveField(QWidget* control);
    void paintField(QWidget* control, const QColor& colour);
    void placeFields();

    QList<QWidget*> fields_;  // tag - 1
    GridModel* fieldRules_;   // the master grid's columns, whose character rules the fields follow
    bool dropDown_ = false;
    bool listOpen_ = false;
    QWidget* popupOf_ = nullptr;  // the combo whose list we opened, until the focus is back
    int current_ = 1;
};

// The real dialog for the "EditItemRow" question: title, extra "row" (the row's comma text);
// answer button 0 and text = the edited row on OK. The choice lists are read afresh from the basic
// information. Plays sound 1 on OK and 0 otherwise.
Answer RunEditItemRow(const Question& question);
