#pragma once
// The work-mode dialog: a title plate and a boxed menu of commands; the answer is the index of the
// command clicked.
#include "base/Interaction.h"

#include <QDialog>

class QLabel;
class QToolButton;
class TVMenu2;

class TPselCmdF : public QDialog {
    Q_OBJECT
public:
    explicit TPselCmdF(QWidget* parent = nullptr);

    // Marker colour (R + 256·G + 65536·B), title and commands; an empty title or command list keeps
    // the designed ones.
    void FormInit(int markerColor, const QString& title, const QStringList& commands);
    // The topic of the help button; empty hides the button.
    void setHelpTopic(const QString& topic);
    int MenuN() const;
    // The command the dialog closed with: the entry clicked, or -1 when it closed any other way
    // (Esc, the close box), even after a press that slid off an entry.
    int Choice() const { return choice_; }

    QLabel* Label1;
    TVMenu2* VMenu21;
    QLabel* Label2;
    QToolButton* SpeedButton5;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void VMenu21Click();
    void SpeedButton5Click();

    QString helpTopic_;
    int choice_ = -1;
    bool activated_ = false;
};

// The real driver's handler for "WorkModeAsk". Answer: button = the chosen index, -1 for none.
Answer RunWorkModeDialog(const Question& question);
