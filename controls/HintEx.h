#pragma once
// The hint window of the application-wide hint style: a rounded rectangle with a shadow.
#include <QWidget>

class TAppHint;

class THintEx : public QWidget {
    Q_OBJECT
public:
    explicit THintEx(TAppHint* style);

    void showHint(const QString& text, const QPoint& globalPos);
    QString text() const { return text_; }
    // The size the text needs, the shadow included.
    QSize hintSize(const QString& text) const;
    // Where the text is drawn: the rectangle it was measured for.
    QRect textRect() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TAppHint* style_;
    QString text_;
};
