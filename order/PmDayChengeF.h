#pragma once
// TPmDayChengeF: the use-date change dialog. The old date on the left (its calendar cannot leave
// that day), the new date on the right; the status bar says what will change.
#include "base/Dates.h"
#include "base/Interaction.h"

#include <QDialog>

class QCalendarWidget;
class QStatusBar;
class TCuteButton;
class TVbox;

class TPmDayChengeF : public QDialog {
    Q_OBJECT
public:
    explicit TPmDayChengeF(QWidget* parent = nullptr);

    // The old date (left, fixed) and the proposed new date (right).
    void FormInit(DateValue oldDate, DateValue newDate);
    // The day chosen on the right.
    DateValue NewDate() const;

    // Shows the new date in Vbox2 and says in the status bar what will change.
    void Cal2Change();
    // A click waits a double-click time before the new date is shown; a double-click instead sends
    // the pointer to OK.
    void MCal2Click();
    void MCal2DblClick();

    static QString BoxText(const QDate& d);

    QCalendarWidget* MCal1;
    QCalendarWidget* MCal2;
    TVbox* Vbox1;
    TVbox* Vbox2;
    TCuteButton* OkBtn;
    TCuteButton* AbortBtn;
    QStatusBar* StatusBar1;
};

// The real driver's handler for "DateChangeAsk".
Answer RunDateChangeDialog(const Question& question);
