#pragma once
// A panel that may be transparent and draws a shape with its own pen and brush, and a caption or
// several caption lines centred as one block.
#include <QBrush>
#include <QPen>
#include <QStringList>
#include <QWidget>

enum class TransShape { Rectangle, RoundRect, Circle, BalloonUp, BalloonDown, BalloonLeft, BalloonRight };

class TTransPanel : public QWidget {
    Q_OBJECT
public:
    explicit TTransPanel(QWidget* parent = nullptr);

    TransShape shape() const { return shape_; }
    void setShape(TransShape s) { shape_ = s; updateGeometry(); update(); }
    QPen pen() const { return pen_; }
    void setPen(const QPen& p) { pen_ = p; update(); }
    QBrush brush() const { return brush_; }
    void setBrush(const QBrush& b) { brush_ = b; update(); }
    // Transparent: the shape is outlined but not filled.
    bool isTransparent() const { return transparent_; }
    void setTransparent(bool on) { transparent_ = on; update(); }
    int roundSize() const { return round_; }
    void setRoundSize(int n) { round_ = n; update(); }
    QColor fontColor() const { return fontColor_; }
    void setFontColor(const QColor& c) { fontColor_ = c; update(); }

    QString caption() const { return lines_.join(u'\n'); }
    void setCaption(const QString& text) { setLines(QStringList{text}); }
    QStringList lines() const { return lines_; }
    void setLines(const QStringList& lines);

    // The height the caption lines need as one block, and the height of one line.
    int lineHeight() const;
    int blockHeight() const;
    // Where line i is drawn (its rectangle), the block centred in the shape's inside.
    QRect lineRect(int i) const;
    // The inside of the shape (without the balloon's tail).
    QRect bodyRect() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TransShape shape_ = TransShape::Rectangle;
    QPen pen_{Qt::black};
    QBrush brush_{Qt::white};
    bool transparent_ = false;
    int round_ = 8;
    QColor fontColor_{Qt::black};
    QStringList lines_;
};
