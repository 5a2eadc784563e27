#pragma once
// The delegate of TSGridEx: draws a data cell (background, stripes and input-mode highlight, the
// selected and focused colours, check-box and button cells, the ellipsis button) and creates the
// in-place editor, a TInplaceEditEx.
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QStyledItemDelegate>

#include <vector>

class QPaintEngine;
class TSGridEx;

class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridCellDelegate(TSGridEx* grid);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Drawn cells are kept (bounded) and copied when the same text is drawn again in the same
    // colours, size and font. On by default; switched off, every cell is laid out and drawn anew.
    void setCellCacheEnabled(bool on);
    bool cellCacheEnabled() const { return cacheEnabled_; }
    // Bytes of the kept cell pictures, and how many cells were drawn from them; for tests and
    // measurements.
    qsizetype cellCacheBytes() const { return cacheBytes_; }
    quint64 cellCacheHits() const { return cacheHits_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // What makes a kept cell picture reusable: the column's font as the painter resolved it (its
    // stamp), the shown line, the pen and background, the cell's size and the alignment.
    struct CellKey {
        quint32 fontStamp = 0;
        int width = 0, height = 0, flags = 0;
        QRgb pen = 0, background = 0;
        QString text;
        bool operator==(const CellKey&) const = default;
    };
    friend size_t qHash(const CellKey& k, size_t seed) noexcept
    {
        return qHashMulti(seed, k.fontStamp, k.width, k.height, k.flags, k.pen, k.background, k.text);
    }
    // The text's pixels within the cell (the rest is the background); a null picture draws
    // nothing. A cell seen once is only noted (`seenOnce`): a text shown once, as most are while
    // scrolling through a sheet, costs no picture. `direct` marks a text that reaches outside its
    // cell and is always drawn in place.
    struct CellPicture {
        QImage image;
        QPoint offset;
        bool seenOnce = false;
        bool direct = false;
    };
    // The target of one paint: the picture format and the font resolution the cells are made for.
    struct Surface {
        QImage::Format format = QImage::Format_Invalid;
        int dpiX = 0, dpiY = 0;
        int hints = 0;
        int direction = 0;
        bool operator==(const Surface&) const = default;
    };
    struct ColumnFont {
        quint64 paint = 0;   // the paint (beginPaint) this column's font was last resolved in
        QFont font;
        quint32 stamp = 0;
    };
    // Every font met on every target, each with its stamp (a grid drawn on the screen and printed
    // or grabbed in turns keeps the pictures of both).
    struct FontStamp {
        QFont font;
        Surface surface;
        quint32 stamp = 0;
    };
    void beginPaint(QPainter* p) const;
    const ColumnFont& columnFont(QPainter* p, int col, const QFont& font) const;
    // The kept picture of a cell, or nullptr when the cell is to be drawn in place this time.
    // `draw` draws the cell's content on a painter set up as the target's, into the given cell rectangle.
    template <typename Draw>
    const CellPicture* cellPicture(const CellKey& key, const QColor& bg, Draw draw) const;

    void keep(const CellKey& key, const CellPicture& picture) const;
    // Forgets every kept picture (over the budget, fonts changed many times, switched on or off).
    void dropPictures() const;

    TSGridEx* grid_;
    bool cacheEnabled_ = true;
    // Per paint: whether the target takes copied cell pictures.
    mutable quint64 paint_ = 0;
    mutable const QPainter* painter_ = nullptr;
    mutable const QPaintEngine* engine_ = nullptr;
    mutable quint64 begun_ = 0;
    mutable bool cacheUsable_ = false;
    mutable Surface surface_;
    mutable std::vector<ColumnFont> columnFonts_;
    mutable std::vector<FontStamp> stamps_;
    mutable quint32 nextStamp_ = 0;
    mutable QHash<CellKey, CellPicture> cache_;
    mutable QImage scratch_;
    mutable qsizetype cacheBytes_ = 0;
    mutable quint64 cacheHits_ = 0;
};
