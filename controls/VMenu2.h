#pragma once
// A menu drawn as bevelled entry boxes in one or more columns inside a bevelled frame, with a
// selected entry, a hover mark and events. The geometry is VMenuLayout's.
#include "controls/VBorder.h"

#include <QBrush>
#include <QPen>
#include <QStringList>
#include <QWidget>

enum class TVMenuSboxStyle { SNot, SMark, SPush, SPop };

class TVMenu2 : public QWidget {
    Q_OBJECT
public:
    explicit TVMenu2(QWidget* parent = nullptr);

    QStringList Items() const { return items_; }
    void setItems(const QStringList& items);
    int MenuN() const { return menuN_; }
    void setMenuN(int n);
    int MenuCol() const { return geo_.menuCol; }
    void setMenuCol(int n) { geo_.menuCol = n; update(); }
    int MenuRow() const { return geo_.menuRow; }
    void setMenuRow(int n) { geo_.menuRow = n; update(); }
    // The entry the hover mark was last put on (kept up to date only while MenuMkType is on).
    int MenuMk() const { return menuMk_; }
    void setMenuMk(int n) { menuMk_ = n; }
    // Whether the entry under the pointer gets the hover mark.
    bool MenuMkType() const { return menuMkType_; }
    void setMenuMkType(bool on) { menuMkType_ = on; }
    TVMenuSboxStyle MenuSboxStyle() const { return sboxStyle_; }
    void setMenuSboxStyle(TVMenuSboxStyle s) { sboxStyle_ = s; }
    int BoxStX() const { return geo_.boxStX; }
    void setBoxStX(int n) { geo_.boxStX = n; update(); }
    int BoxStY() const { return geo_.boxStY; }
    void setBoxStY(int n) { geo_.boxStY = n; update(); }
    // The inset in pixels of each entry's bevelled box inside its cell.
    int BoxStH() const { return boxStH_; }
    void setBoxStH(int n) { boxStH_ = n; update(); }
    int BoxTextX() const { return boxTextX_; }
    void setBoxTextX(int n) { boxTextX_ = n; update(); }
    int Boxlen() const { return geo_.boxlen; }
    void setBoxlen(int n) { geo_.boxlen = n; update(); }
    QColor ColorBtop() const { return colorBtop_; }
    void setColorBtop(const QColor& c) { colorBtop_ = c; update(); }
    QColor ColorBbtm() const { return colorBbtm_; }
    void setColorBbtm(const QColor& c) { colorBbtm_ = c; update(); }
    QColor ColorVbox() const { return colorVbox_; }
    void setColorVbox(const QColor& c) { colorVbox_ = c; update(); }
    // The text colour of the selected entry.
    QColor ColorStex() const { return colorStex_; }
    void setColorStex(const QColor& c) { colorStex_ = c; update(); }
    // The text colour of the entry under the hover mark.
    QColor ColorMrkT() const { return colorMrkT_; }
    void setColorMrkT(const QColor& c) { colorMrkT_ = c; update(); }
    // The frame is drawn without filling its inside, so what lies behind the menu shows through.
    bool Trnsparent() const { return transparent_; }
    void setTrnsparent(bool on) { transparent_ = on; update(); }
    TVboxType BoxPushPop() const { return type_; }
    void setBoxPushPop(TVboxType t) { type_ = t; update(); }
    int BoxHenWid() const { return geo_.boxHenWid; }
    void setBoxHenWid(int n) { geo_.boxHenWid = n; update(); }
    // The text colour of the entries that are neither selected nor hovered.
    QColor fontColor() const { return fontColor_; }
    void setFontColor(const QColor& c) { fontColor_ = c; update(); }
    // Kept for the designs; the drawing does not use them.
    QBrush Brush() const { return brush_; }
    void setBrush(const QBrush& b) { brush_ = b; }
    QPen Pen() const { return pen_; }
    void setPen(const QPen& p) { pen_ = p; }

    // The layout for the present size and entries.
    VMenuLayout layout() const;
    int entryAt(const QPoint& pos) const;

    QSize sizeHint() const override { return {100, 100}; }

Q_SIGNALS:
    void OnClick();
    void OnMouseDown(Qt::MouseButton button, const QPoint& pos);
    void OnMouseMove(const QPoint& pos);
    void OnMouseUp(Qt::MouseButton button, const QPoint& pos);
    // The hover mark moved to another entry.
    void OnKomokCheck(int entry);
    void OnMouseEnter();
    void OnMouseExit();
    void OnChange();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void drawEntry(QPainter& p, const VMenuLayout& l, int i, bool sunken, int width, const QColor& text);

    QStringList items_;
    VMenuGeometry geo_;
    int menuN_ = 0;
    int menuMk_ = 0;
    bool menuMkType_ = false;
    TVMenuSboxStyle sboxStyle_ = TVMenuSboxStyle::SNot;
    int boxStH_ = 2;
    int boxTextX_ = 20;
    QColor colorBtop_{Qt::black};
    QColor colorBbtm_{Qt::white};
    QColor colorVbox_{Qt::blue};
    QColor colorStex_{Qt::red};
    QColor colorMrkT_{Qt::red};
    QColor fontColor_{Qt::black};
    bool transparent_ = false;
    TVboxType type_ = TVboxType::Push;
    QBrush brush_;
    QPen pen_;

    int lastHover_ = -1;       // the entry that last took the hover mark
    bool hoverShown_ = false;  // the pointer is over that entry now
    Qt::MouseButton pressedButton_ = Qt::NoButton;
};
