#pragma once
// The program's confirmation dialog: a title plate, the message lines centred in a framed panel and
// one or two buttons.
#include "base/Interaction.h"
#include "controls/ModalResult.h"

#include <QDialog>

class QLabel;
class QScrollArea;
class TCuteButton;
class TTransPanel;

class TPMesCheckF : public QDialog {
    Q_OBJECT
public:
    explicit TPMesCheckF(QWidget* parent = nullptr);

    // Title (empty hides the plate), message lines, captions, whether "NO" is shown and whether
    // the focus starts on "OK".
    void setup(const QString& title, const QStringList& lines, const QString& okCaption, bool noShown,
               bool okPreselected, const QString& noCaption);

    // n lines × (line height + 4) + 100, the line height being the font's point size in pixels.
    static int designHeight(int lines, const QFont& font, int dpiY);
    // The button that has the focus when the dialog opens.
    TCuteButton* startButton() const { return start_; }

    QLabel* TaitolTx;
    TTransPanel* CkPanel;
    TCuteButton* OkBtn;
    TCuteButton* NOBtn;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void placeControls();

    QScrollArea* scroll_;
    TCuteButton* start_ = nullptr;
    bool pointed_ = false;
};

// The dialog as the interaction seam's driver shows it for "ConfirmBox" and "NoticeBox": the
// question's buttons are the captions (a second one shows "NO"), its default button the focus.
// Answer: 0 for OK, 1 for NO, -1 when closed otherwise. No sound: the asking routine plays it.
Answer RunCheckDialog(const Question& question);

// Asks through the seam and plays the closing sound: ModalOk, ModalAbort (NO) or ModalCancel.
// The text is comma text, one line per item.
int ShowCheckDialog(const QString& title, const QString& text, const QString& okCaption, bool noShown,
                    bool okPreselected, const QString& noCaption);
