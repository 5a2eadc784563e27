#pragma once
// Watches the input method of one control and reports the reading of each finished composition in
// half-width katakana through OnCompositionStr: the committed text itself when it is kana, else the
// kana of the last pre-edit typed before the conversion (a trailing n read as ん).
#include <QObject>
#include <QPointer>
#include <QWidget>

class QInputMethodEvent;

// Hiragana and full-width katakana in half-width katakana (voiced sounds as two characters);
// other characters are kept.
QString ToHalfWidthKatakana(const QString& text);
// Whether every character is kana (either width), the long-vowel mark or a voicing mark.
bool IsAllKana(const QString& text);

// The kana a pre-edit stands for while the word is being typed. The input method shows romaji not
// yet turned into kana as Latin letters after the kana ("だいこｎ", "ほうれんｓ"): a lone trailing
// n (either width, either case) is ん, any other Latin tail is left out and `dangling` is set. A
// pre-edit holding anything else (a conversion such as "大根" or "ほうれん草") has no typed
// reading: `typed` is false.
struct PreeditKana {
    QString kana;
    bool typed = false;
    bool dangling = false;
};
PreeditKana KanaOfPreedit(const QString& preedit);

class TCompoString : public QObject {
    Q_OBJECT
public:
    explicit TCompoString(QWidget* control = nullptr);

    QWidget* control() const { return control_; }
    void setControl(QWidget* control);
    // Whether the last reported reading may be short of the committed word: the input method
    // completed it from a suggestion beyond what was typed ("hourens" → ほうれん草 gives ﾎｳﾚﾝ).
    bool LastPartial() const { return lastPartial_; }

Q_SIGNALS:
    void OnCompositionStr(const QString& reading);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QPointer<QWidget> control_;
    void composition(const QInputMethodEvent& e);

    QString lastKana_;       // the reading of the composition under way
    bool lastDangling_ = false;
    bool lastPartial_ = false;
};
