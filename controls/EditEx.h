#pragma once
// An edit with an alignment and an optional thousands mode: the text is shown with commas every
// three digits and read without them. Enter is swallowed (returnPressed is still emitted); arrows
// other than left and right, and Tab, are left to the dialog.
#include <QLineEdit>

// "1234567" -> "1,234,567"; a sign and a decimal part are kept ("-1234.5" -> "-1,234.5").
// Text that is not a plain number is returned unchanged.
QString GroupThousands(const QString& text);
// Removes the commas.
QString UngroupThousands(const QString& text);

class TEditEx : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditEx(QWidget* parent = nullptr);

    bool thousands() const { return thousands_; }
    void setThousands(bool on);
    // The text as the program reads it: without the thousands commas.
    QString Text() const;
    // Sets the text, shown with commas in thousands mode.
    void SetText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void regroup();
    bool thousands_ = false;
};
