#pragma once
// A 16 × 16 check box drawn inside a grid cell: its text is "1" when ticked and "0" when not.
// Space and a click toggle it; arrow keys are left to the grid it is registered with.
#include <QColor>
#include <QWidget>

class TCheckBoxCell : public QWidget {
    Q_OBJECT
public:
    explicit TCheckBoxCell(QWidget* parent = nullptr);

    bool Checked() const { return checked_; }
    void setChecked(bool b);
    // "1" when ticked, "0" when not; setting "1" ticks it, anything else clears it.
    QString text() const { return checked_ ? QStringLiteral("1") : QStringLiteral("0"); }
    void setText(const QString& t) { setChecked(t == QStringLiteral("1")); }
    void toggle() { setChecked(!checked_); Q_EMIT clicked(); }

    const QColor& CheckColor() const { return checkColor_; }
    void setCheckColor(const QColor& c) { checkColor_ = c; update(); }
    const QColor& Color() const { return color_; }
    void setColor(const QColor& c) { color_ = c; update(); }

    QSize sizeHint() const override { return QSize(16, 16); }

Q_SIGNALS:
    void clicked();
    void toggled(bool checked);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool checked_ = false;
    bool pressed_ = false;
    QColor checkColor_ = Qt::black;
    QColor color_ = Qt::white;
};
