#pragma once
// Watches the input method of one control and reports the reading of each finished composition:
// the last pre-edit text that was all kana (or the committed text itself when it is kana), in
// half-width katakana, through OnCompositionStr.
#include <QObject>
#include <QPointer>
#include <QWidget>

// Hiragana and full-width katakana in half-width katakana (voiced sounds as two characters);
// other characters are kept.
QString ToHalfWidthKatakana(const QString& text);
// Whether every character is kana (either width), the long-vowel mark or a voicing mark.
bool IsAllKana(const QString& text);

class TCompoString : public QObject {
    Q_OBJECT
public:
    explicit TCompoString(QWidget* control = nullptr);

    QWidget* control() const { return control_; }
    void setControl(QWidget* control);

Q_SIGNALS:
    void OnCompositionStr(const QString& reading);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QPointer<QWidget> control_;
    QString lastKana_;
};
