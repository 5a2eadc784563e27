#pragma once
// The search list frame shown over a sheet's grid: a word box, the matching lines and a counter.
// Enter, the word button, the top and bottom buttons, help and choosing a result are the host's.
#include <QFrame>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QTreeWidget;

class TSeLiWdFm : public QFrame {
    Q_OBJECT
public:
    explicit TSeLiWdFm(QWidget* parent = nullptr);

    QLineEdit* SeLiWdEd;
    QCheckBox* KnjChbox;
    QToolButton *SEWoedGet, *ClearBtn, *HelpBtn, *TopBtn, *BottomBtn, *BtnAbort;
    QTreeWidget* LV;
    QLabel* CountLb;

    void FrameInit();
    // Copies the lines, shows the frame, ticks the kanji box and puts the focus and the pointer on
    // the word box.
    void SearchLiWdCall(const QStringList& lines);
    void SeLiWdKensaku();
    void KnjOnOff();
    void CountLbDisp();
    void LVSelectItem();
    void FrameDestroy();

    const QStringList& lines() const { return lines_; }
    int foundIndex() const { return found_; }

Q_SIGNALS:
    void wordEntered();       // Enter in the word box (consumed)
    void wordButton();        // SEWoedGet
    void resultChosen(int line);
    void topClicked();
    void bottomClicked();
    void helpClicked();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QStringList lines_;
    int found_ = 0;
    bool inited_ = false;
};
