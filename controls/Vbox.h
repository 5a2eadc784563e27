#pragma once
// A drawn box: a fill, a bevelled border and a caption at a fixed offset. Used for title plates
// and for the date, time and background boxes of the calendar.
#include "controls/VBorder.h"

#include <QBrush>
#include <QPen>
#include <QWidget>

class TVbox : public QWidget {
    Q_OBJECT
public:
    explicit TVbox(QWidget* parent = nullptr);

    QColor bColor() const { return bColor_; }
    void setBColor(const QColor& c) { bColor_ = c; update(); }
    // Qt::VerPattern is drawn as a pixel pattern: every second pixel of a row, rows alternating.
    Qt::BrushStyle Brush() const { return brush_; }
    void setBrush(Qt::BrushStyle s) { brush_ = s; update(); }
    // Kept for the designs; the drawing does not use it.
    QPen Pen() const { return pen_; }
    void setPen(const QPen& p) { pen_ = p; }
    QColor ColorBtop() const { return colorBtop_; }
    void setColorBtop(const QColor& c) { colorBtop_ = c; update(); }
    QColor ColorBbtm() const { return colorBbtm_; }
    void setColorBbtm(const QColor& c) { colorBbtm_ = c; update(); }
    TVboxType BoxPushPop() const { return type_; }
    void setBoxPushPop(TVboxType t) { type_ = t; update(); }
    int BoxHenWid() const { return henWid_; }
    void setBoxHenWid(int n) { henWid_ = n; update(); }
    bool Trnsparent() const { return transparent_; }
    void setTrnsparent(bool on) { transparent_ = on; update(); }
    bool WKage() const { return kage_; }
    void setWKage(bool on) { kage_ = on; update(); }
    int CapX() const { return capX_; }
    int CapY() const { return capY_; }
    void setCapPos(int x, int y) { capX_ = x; capY_ = y; update(); }
    QString Caption() const { return caption_; }
    void setCaption(const QString& c) { caption_ = c; update(); }
    QColor fontColor() const { return fontColor_; }
    void setFontColor(const QColor& c) { fontColor_ = c; update(); }

    QSize sizeHint() const override { return {65, 65}; }

Q_SIGNALS:
    void OnClick();
    void OnDblClick();
    void OnMouseDown(Qt::MouseButton button, const QPoint& pos);
    void OnMouseUp(Qt::MouseButton button, const QPoint& pos);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QColor bColor_{0, 0, 255};
    Qt::BrushStyle brush_ = Qt::SolidPattern;
    QPen pen_;
    QColor colorBtop_{Qt::black};
    QColor colorBbtm_{Qt::white};
    TVboxType type_ = TVboxType::Push;
    int henWid_ = 2;
    bool transparent_ = false;
    bool kage_ = false;
    int capX_ = 10;
    int capY_ = 5;
    QString caption_;
    QColor fontColor_{Qt::black};
    bool pressed_ = false;
};
