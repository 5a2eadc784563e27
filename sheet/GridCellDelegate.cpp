// How the grid draws its data cells and opens its in-place editor.
#include "sheet/GridCellDelegate.h"

#include "sheet/SGridEx.h"


#include "base/Interaction.h"
#include "sheet/CellText.h"
#include "sheet/CheckBoxCell.h"
#include "sheet/DisplayMask.h"
#include "sheet/InplaceEditEx.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include <cmath>

namespace {

// The most the kept cell pictures of one grid take (about four full screens of text).
constexpr qsizetype CellCacheBudget = 4 * 1024 * 1024;

// Right and centre alignment map to Qt flags; every other alignment is drawn on the left.
Qt::Alignment HAlign(TAlignment a)
{
    switch (a) {
    case taRightJustify: return Qt::AlignRight;
    case taCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// The ellipsis button of a focused cell: 14 pixels wide at the right edge, from 3 pixels below the
// cell's top to its bottom, ending 1 pixel inside the right edge.
QRect EllipsisRect(const QRect& cell)
{
    // For a cell at (0, 0), 80 × 20: right() is 79, so the button covers x 65 to 78 and y 3 to 19.
    return QRect(cell.right() - 14, cell.top() + 3, 14, cell.height() - 3);
}

// The bevel comes from the widget's style, raised or sunken. The caption moves one pixel right and
// down while pressed.
void DrawPushButton(QPainter* p, const QRect& r, bool pressed, const QString& caption, const QFont& font,
                    const QColor& textColor, const QWidget* w)
{
    QStyleOptionButton opt;
    opt.rect = r;
    opt.state = QStyle::State_Enabled | (pressed ? QStyle::State_Sunken : QStyle::State_Raised);
    w->style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &opt, p, w);
    p->save();
    p->setFont(font);
    p->setPen(textColor);
    p->drawText(pressed ? r.translated(1, 1) : r, Qt::AlignCenter, caption);
    p->restore();
}

// A check-box cell: "1" checked, "0" unchecked with the pushed look, anything else greyed.
void DrawCheckCell(QPainter* p, const QRect& cell, const QString& text)
{
    // The box is at most 13 pixels square, shrinking to leave 2 pixels on each side of a small
    // cell.
    const int side = std::min({cell.width() - 4, cell.height() - 4, 13});
    const QRect box(cell.center().x() - side / 2, cell.center().y() - side / 2, side, side);
    const bool on = text == QStringLiteral("1"), off = text == QStringLiteral("0");
    p->save();
    if (on || off) {
        p->fillRect(box, Qt::white);
        p->setPen(QColor(128, 128, 128));
        // A darker top and left edge over a light bottom and right edge draw the box sunken.
        p->drawLine(box.topLeft(), box.topRight());
        p->drawLine(box.topLeft(), box.bottomLeft());
        p->setPen(QColor(64, 64, 64));
        p->drawLine(box.topLeft() + QPoint(1, 1), box.topRight() + QPoint(-1, 1));
        p->drawLine(box.topLeft() + QPoint(1, 1), box.bottomLeft() + QPoint(1, -1));
        p->setPen(QColor(212, 208, 200));
        p->drawLine(box.bottomLeft(), box.bottomRight());
        p->drawLine(box.topRight(), box.bottomRight());
        if (off) {
            // the pushed look: a light inner shade
            p->fillRect(box.adjusted(2, 2, -1, -1), QColor(236, 233, 216));
        } else {
            p->setRenderHint(QPainter::Antialiasing);
            const QRectF r = QRectF(box).adjusted(3, 3, -3, -3);
            QPainterPath mark;
            mark.moveTo(r.left(), r.top() + r.height() * 0.5);
            mark.lineTo(r.left() + r.width() * 0.4, r.bottom());
            mark.lineTo(r.right(), r.top());
            p->setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p->drawPath(mark);
        }
    } else {
        p->fillRect(box, QColor(212, 208, 200));
        p->setPen(QColor(160, 160, 160));
        p->drawRect(box.adjusted(0, 0, -1, -1));
    }
    p->restore();
}

} // namespace

// --- Delegate ----------------------------------------------------------------------------------------

GridCellDelegate::GridCellDelegate(TSGridEx* grid) : QStyledItemDelegate(grid), grid_(grid) {}

// Switching the cache drops all pictures, font stamps and per-column fonts. Clearing paint_ makes
// the next paint call start afresh through beginPaint.
void GridCellDelegate::setCellCacheEnabled(bool on)
{
    cacheEnabled_ = on;
    dropPictures();
    columnFonts_.clear();
    stamps_.clear();
    paint_ = 0;
}

void GridCellDelegate::beginPaint(QPainter* p) const
{
    // The paint serial, painter and engine recorded here let paint see when a new pass begins.
    // begun_ numbers the passes, so column fonts are resolved once per pass.
    paint_ = grid_->paintSerial_;
    painter_ = p;
    engine_ = p->paintEngine();
    ++begun_;
    cacheUsable_ = false;
    if (!cacheEnabled_)
        return;
    // Copied pictures look exactly as the text drawn in place only on a plain raster image target
    // at whole pixels: no scaling, no opacity, the ordinary composition.
    QPaintEngine* engine = p->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image || !p->device())
        return;
    const auto* target = static_cast<const QImage*>(device);
    const QImage::Format format = target->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return;
    if (target->devicePixelRatio() != 1.0)
        return;
    const QTransform t = p->deviceTransform();
    // Only a pure translation by whole pixels keeps a copied picture pixel-identical to text drawn
    // in place.
    if (t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx()) || t.dy() != std::round(t.dy()))
        return;
    if (p->opacity() != 1.0 || p->compositionMode() != QPainter::CompositionMode_SourceOver)
        return;
    // The surface is part of every font stamp, so pictures made for another format, resolution,
    // hint set or direction are never reused.
    const Surface surface{format, p->device()->logicalDpiX(), p->device()->logicalDpiY(), int(p->renderHints()),
                          int(p->layoutDirection())};
    surface_ = surface;
    cacheUsable_ = true;
}

const GridCellDelegate::ColumnFont& GridCellDelegate::columnFont(QPainter* p, int col, const QFont& font) const
{
    // The vector grows to reach col; new entries start with a pass number that forces resolution.
    if (size_t(col) >= columnFonts_.size())
        columnFonts_.resize(size_t(col) + 1);
    ColumnFont& cf = columnFonts_[size_t(col)];
    if (cf.paint != begun_) {
        // The font as this painter draws it (resolved against the widget's font, at the target's
        // resolution); a different one gets a new stamp, so no picture made with the old one is used.
        p->setFont(font);
        cf.font = p->font();
        cf.paint = begun_;
        const auto known = std::find_if(stamps_.begin(), stamps_.end(), [&](const FontStamp& s) {
            return s.surface == surface_ && s.font == cf.font;
        });
        if (known != stamps_.end()) {
            cf.stamp = known->stamp;
        } else {
            // More than 64 distinct font and surface pairs empties the stamp list together with
            // all pictures.
            if (stamps_.size() >= 64) {
                // Fonts changed many times over: start afresh rather than keep pictures no one shows.
                stamps_.clear();
                dropPictures();
            }
            // Stamps only grow, so a picture keyed by an earlier stamp can never match a cell
            // drawn with a new font.
            cf.stamp = ++nextStamp_;
            stamps_.push_back({cf.font, surface_, cf.stamp});
        }
    }
    return cf;
}

template <typename Draw>
const GridCellDelegate::CellPicture* GridCellDelegate::cellPicture(const CellKey& key, const QColor& bg, Draw draw) const
{
    // A key seen for the first time is only recorded and drawn in place. An entry whose seenOnce
    // flag is still set is rendered the next time it is asked for, so cells drawn just once cost
    // no picture.
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        keep(key, CellPicture{QImage(), QPoint(), true, false});
        return nullptr;
    }
    if (it->direct)
        return nullptr;
    if (!it->seenOnce) {
        ++cacheHits_;
        return &*it;
    }
    // The cell drawn alone on its background with a margin round it: a text reaching into the
    // margin would cover its neighbours, so it is drawn in place every time instead.
    const int margin = 8 + key.height / 4;
    const QRect cell(margin, margin, key.width, key.height);
    const QRect area(0, 0, key.width + 2 * margin, key.height + 2 * margin);
    // One scratch image for every cell drawn anew (its painting engine is kept with it).
    if (scratch_.format() != surface_.format || scratch_.logicalDpiX() != surface_.dpiX ||
        scratch_.logicalDpiY() != surface_.dpiY || scratch_.width() < area.width() || scratch_.height() < area.height()) {
        scratch_ = QImage(std::max(area.width(), scratch_.width()), std::max(area.height(), scratch_.height()),
                          surface_.format);
        scratch_.setDotsPerMeterX(qRound(surface_.dpiX / 0.0254));
        scratch_.setDotsPerMeterY(qRound(surface_.dpiY / 0.0254));
    }
    CellPicture picture;
    // When dots per metre cannot reproduce the target resolution exactly, the cell is marked to be
    // drawn in place.
    if (scratch_.logicalDpiX() != surface_.dpiX || scratch_.logicalDpiY() != surface_.dpiY) {
        picture.direct = true;
    } else {
        {
            QPainter ip(&scratch_);
            // Source composition replaces every pixel of the area, alpha included, so nothing from
            // the last cell drawn remains.
            ip.setCompositionMode(QPainter::CompositionMode_Source);
            ip.fillRect(area, bg);
            ip.setCompositionMode(QPainter::CompositionMode_SourceOver);
            ip.setClipRect(area);
            ip.setRenderHints(QPainter::RenderHints(surface_.hints));
            ip.setLayoutDirection(Qt::LayoutDirection(surface_.direction));
            draw(ip, cell);
        }
        // Pixel (0, 0) lies in the margin, so it holds the background. Every pixel that differs
        // widens the box of ink. Reading 32-bit words relies on beginPaint's three formats.
        const quint32 background = reinterpret_cast<const quint32*>(scratch_.constScanLine(0))[0];
        int left = area.width(), top = area.height(), right = -1, bottom = -1;
        for (int y = 0; y < area.height(); ++y) {
            const auto* line = reinterpret_cast<const quint32*>(scratch_.constScanLine(y));
            for (int x = 0; x < area.width(); ++x) {
                if (line[x] != background) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        // When no pixel differs, the picture stays empty and paint only fills the background.
        if (right >= 0) {
            const QRect used(QPoint(left, top), QPoint(right, bottom));
            // Ink outside the cell marks the key as drawn in place for good.
            if (!cell.contains(used)) {
                picture.direct = true;
            } else {
                picture.image = scratch_.copy(used);
                picture.offset = used.topLeft() - cell.topLeft();
            }
        }
    }
    // The key's text was counted when the key was recorded; here the image is added. Going over
    // the budget drops every picture, and this cell is drawn in place.
    cacheBytes_ += picture.image.sizeInBytes();
    *it = picture;
    if (cacheBytes_ > CellCacheBudget) {
        dropPictures();
        return nullptr;
    }
    return picture.direct ? nullptr : &*it;
}

void GridCellDelegate::keep(const CellKey& key, const CellPicture& picture) const
{
    // Cost estimate: a recorded 10-character key with no image counts 0 + 20 + 96 = 116 bytes.
    // Going over the budget empties the whole cache before inserting.
    const qsizetype cost = picture.image.sizeInBytes() + key.text.size() * 2 + 96;
    if (cacheBytes_ + cost > CellCacheBudget)
        dropPictures();
    cacheBytes_ += cost;
    cache_.insert(key, picture);
}

void GridCellDelegate::dropPictures() const
{
    cache_.clear();
    cacheBytes_ = 0;
}

void GridCellDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridModel& g = grid_->grid();
    const int col = g.gridCol(index), row = g.gridRow(index);
    const TGridColumn* c = g.column(col);
    // The selection and editor are never looked at for such cells.
    if (!c)
        return;   // beyond the definitions nothing is drawn
    // A new paint of the grid, or cells drawn on another painter outside one (a drag picture).
    if (paint_ != grid_->paintSerial_ || painter_ != p || engine_ != p->paintEngine())
        beginPaint(p);
    const QRect rect = option.rect;
    const QString& text = g.rowCells(row).at(col);

    if (c->InplKind() == ikCheckBox) {
        // Only the check box: "1" checked, "0" unchecked with the pushed look, anything else greyed.
        const QColor bg = g.cellBackground(col, row);
        // Pictures are used only for opaque backgrounds exactly held by 8-bit RGBA, so the key's
        // rgba() is exact, and only when the painter has no brush.
        if (cacheUsable_ && bg.alpha() == 255 && p->brush().style() == Qt::NoBrush &&
            bg.rgba64() == QColor(bg.rgba()).rgba64()) {
            // Every text other than "1" and "0" shares one greyed picture under an empty text.
            const QString look = text == QStringLiteral("1") || text == QStringLiteral("0") ? text : QString();
            // Flags -1 keeps check pictures apart from text pictures of the same size and colours.
            const CellKey key{columnFont(p, col, c->Font()).stamp, rect.width(), rect.height(), -1, 0, bg.rgba(), look};
            if (const CellPicture* picture = cellPicture(key, bg, [&](QPainter& ip, const QRect& cell) {
                    DrawCheckCell(&ip, cell, look);
                })) {
                p->fillRect(rect, bg);
                if (!picture->image.isNull())
                    p->drawImage(rect.topLeft() + picture->offset, picture->image);
                return;
            }
        }
        p->fillRect(rect, bg);
        DrawCheckCell(p, rect, text);
        return;
    }

    const TGridRect sel = g.Selection();
    const bool focused = col == g.Col() && row == g.Row();
    // The focused cell shows the selection colour only when whole rows are selected; otherwise it
    // takes the focus colour.
    const bool selected = sel.contains(col, row) && (g.RowSelect() || !focused);
    QColor bg = g.cellBackground(col, row);
    if (selected)
        bg = g.CellSelectColor();
    else if (focused)
        bg = g.CellForcusColor();

    QString line;
    if (!text.isEmpty())
        line = c->DisplayMask().isEmpty() ? text : MaskedText(c->DisplayMask(), text);
    // Only the first line of a multi-line text is drawn.
    if (const qsizetype nl = line.indexOf(u'\n'); nl >= 0)
        line.truncate(nl);
    const bool hostDraws = grid_->isSignalConnected(QMetaMethod::fromSignal(&TSGridEx::OnDrawCell));
    if (line.isEmpty()) {
        p->fillRect(rect, bg);
    } else {
        const QColor& pen = c->FontColor().isValid() && !selected ? c->FontColor() : option.palette.color(QPalette::Text);
        const int flags = int(HAlign(c->Alignment()) | Qt::AlignVCenter | Qt::TextSingleLine);
        const QRect tr = rect.adjusted(2, 2, -2, -2);
        bool drawn = false;
        // A pen equal to the background never uses pictures.
        if (cacheUsable_ && bg.alpha() == 255 && pen.rgba64() != bg.rgba64()) {
            const ColumnFont& cf = columnFont(p, col, c->Font());
            const CellKey key{cf.stamp, rect.width(), rect.height(), flags, pen.rgba(), bg.rgba(), line};
            if (pen.rgba64() == QColor(pen.rgba()).rgba64() && bg.rgba64() == QColor(bg.rgba()).rgba64()) {
                const CellPicture* picture = cellPicture(key, bg, [&](QPainter& ip, const QRect& cell) {
                    QFont f = cf.font;
                    // Marking every property as set keeps the scratch painter from resolving the
                    // font again, so it draws with the font the grid's painter resolved.
                    f.setResolveMask(QFont::AllPropertiesResolved);
                    ip.setFont(f);
                    ip.setPen(pen);
                    // The text rectangle is moved from grid coordinates into the scratch cell: tr
                    // minus rect's top-left plus cell's top-left.
                    ip.drawText(tr.translated(cell.topLeft() - rect.topLeft()), flags, line);
                });
                if (picture) {
                    p->fillRect(rect, bg);
                    if (!picture->image.isNull())
                        p->drawImage(rect.topLeft() + picture->offset, picture->image);
                    drawn = true;
                    // The painter is left with the same font and pen as the in-place path before
                    // OnDrawCell handlers draw.
                    if (hostDraws) {
                        p->setFont(c->Font());
                        p->setPen(pen);
                    }
                }
            }
        }
        if (!drawn) {
            p->fillRect(rect, bg);
            p->setFont(c->Font());
            p->setPen(pen);
            p->drawText(tr, flags, line);
        }
    }

    // The ellipsis button shows only on the focused cell, and never in the row-select edit type.
    if (c->InplKind() == ikELip && focused && g.EditType() != GridEditType::RowSelect) {
        QFont f = c->Font();
        f.setPointSize(8);
        DrawPushButton(p, EllipsisRect(rect), grid_->ellipsisDown_, QStringLiteral("e"), f,
                       QColor(255, 0, 255), grid_);
    }
    // A button control is painted over the focused cell only while buttonDown_ is set. buttonLook_
    // chooses the sunken look.
    if (grid_->buttonDown_ && focused && grid_->shownControl_ && grid_->isButtonControl(grid_->shownControl_)) {
        auto* b = static_cast<QAbstractButton*>(grid_->shownControl_.data());
        DrawPushButton(p, rect, grid_->buttonLook_, b->text(), b->font(), option.palette.color(QPalette::ButtonText),
                       grid_);
    }
    // Handlers draw last, over the text and any buttons.
    if (hostDraws)
        Q_EMIT grid_->OnDrawCell(grid_, p, col, row, rect);
}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const GridModel& g = grid_->grid();
    const int col = g.gridCol(index);
    // The grid keeps the editor it last created in editor_.
    auto* e = new TInplaceEditEx(grid_, parent);
    e->setColumn(col);
    if (const TGridColumn* c = g.column(col)) {
        e->setImeMode(c->ImeMode());
        e->setFont(c->Font());
        e->setMultiLine(c->MultiLine());
        e->setWordWrap(c->Wordwrap());
    } else {
        e->setImeMode(imClose);
        e->setFont(g.Font());
    }
    // Columns the grid does not let the user edit get a read-only editor.
    e->setReadOnly(!g.CanEdit(col));
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, g.CellForcusColor());
    e->setPalette(pal);
    grid_->editor_ = e;
    return e;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The cell's text wins: every writer of cells commits the editor first.
    auto* e = static_cast<TInplaceEditEx*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // The text is replaced, and fully selected, only when it differs, so an editor already holding
    // the cell's text keeps its caret and selection.
    e->setOriginal(text);
    if (e->text() != text) {
        e->setText(text);
        e->selectAll();
    }
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // Only what was typed is stored, so an editor never writes back a text it was shown earlier.
    auto* e = static_cast<TInplaceEditEx*>(editor);
    if (!e->isReadOnly() && e->modified()) {
        const QString text = e->text();
        // After storing, the stored text is the new original, so the next commit has nothing to
        // write unless more is typed.
        e->setOriginal(text);
        model->setData(index, text, Qt::EditRole);
    }
}

void GridCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The editor leaves the cell's last pixel column and row uncovered.
    editor->setGeometry(option.rect.adjusted(0, 0, -1, -1));
}

bool GridCellDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* e = qobject_cast<TInplaceEditEx*>(object);
    if (!e)
        return QStyledItemDelegate::eventFilter(object, event);
    if (event->type() == QEvent::KeyPress)
        return grid_->editorKey(e, static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::FocusOut) {
        // Leaving the grid keeps the editor open in input mode; what was typed is stored now.
        Q_EMIT const_cast<GridCellDelegate*>(this)->commitData(e);
        return false;
    }
    return false;
}
