#pragma once
// A label drawn twice: first in black, `zuraV` pixels right and down, then in its own colour at
// its place, which gives it a shadow.
#include <QLabel>

class TVLabel3d : public QLabel {
    Q_OBJECT
public:
    explicit TVLabel3d(QWidget* parent = nullptr);
    explicit TVLabel3d(const QString& text, QWidget* parent = nullptr);

    int zuraV() const { return zura_; }
    void setZuraV(int n) { zura_ = n; update(); }
    QColor fontColor() const { return fontColor_; }
    void setFontColor(const QColor& c) { fontColor_ = c; update(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int zura_ = 2;
    QColor fontColor_{Qt::black};
};
