#pragma once
// The row of buttons at the top right of the screens: background colour, screen copy, help,
// "登録" and "戻る". The frame shows its host's colour and stores it in the host's settings.
#include "controls/ModalResult.h"

#include <QFrame>

class TCuteButton;

class TFormChFm : public QFrame {
    Q_OBJECT
public:
    explicit TFormChFm(QWidget* parent = nullptr);

    // The host's background colour stored as "BkColor" in its settings section, -1 when absent.
    // The host sets its colour to it (what it does with -1 is its own choice).
    int FrameInit(const QString& section);
    // Stores the frame's colour, which is its host's, as "BkColor" in the section.
    void FrameClose(const QString& section);
    // Opens the colour dialog with the frame's colour; on OK the frame takes the chosen one. Returns
    // the frame's colour (R + 256·G + 65536·B) for the host to take.
    int BkColorChnge();
    // The colour change for the frame alone.
    void BkColorCgBtnClick();

    // The frame's colour: the one chosen last, else its host's.
    int color() const;
    void setColor(int color);

    // The topic the help button opens (none: the host handles helpClicked itself).
    void setHelpTopic(const QString& topic) { helpTopic_ = topic; }
    // The results a host dialog closes with after "登録" and "戻る" (0: the host decides).
    void setSaveResult(int r);
    void setAbortResult(int r);

    TCuteButton* BkColorCgBtn;
    TCuteButton* ScCopyBtn;
    TCuteButton* HelpBtn;
    TCuteButton* SaveBtn;
    TCuteButton* FormAbortBtn;

Q_SIGNALS:
    void colorClicked();
    void screenCopyClicked();
    void helpClicked();
    void saveClicked();
    void abortClicked();

private:
    int color_ = -1;
    QString helpTopic_;
};
