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
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

namespace {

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
    return QRect(cell.right() - 14, cell.top() + 3, 14, cell.height() - 3);
}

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
    const int side = std::min({cell.width() - 4, cell.height() - 4, 13});
    const QRect box(cell.center().x() - side / 2, cell.center().y() - side / 2, side, side);
    const bool on = text == QStringLiteral("1"), off = text == QStringLiteral("0");
    p->save();
    if (on || off) {
        p->fillRect(box, Qt::white);
        p->setPen(QColor(128, 128, 128));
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

void GridCellDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridModel& g = grid_->grid();
    const int col = g.gridCol(index), row = g.gridRow(index);
    const TGridColumn* c = g.column(col);
    if (!c)
        return;   // beyond the definitions nothing is drawn
    const QRect rect = option.rect;
    const QString text = g.rowCells(row).at(col);

    if (c->InplKind() == ikCheckBox) {
        // Only the check box: "1" checked, "0" unchecked with the pushed look, anything else greyed.
        p->fillRect(rect, g.cellBackground(col, row));
        DrawCheckCell(p, rect, text);
        return;
    }

    const TGridRect sel = g.Selection();
    const bool focused = col == g.Col() && row == g.Row();
    const bool selected = sel.contains(col, row) && (g.RowSelect() || !focused);
    QColor bg = g.cellBackground(col, row);
    if (selected)
        bg = g.CellSelectColor();
    else if (focused)
        bg = g.CellForcusColor();
    p->fillRect(rect, bg);

    QString shown = text;
    if (!text.isEmpty() && !c->DisplayMask().isEmpty())
        shown = MaskedText(c->DisplayMask(), text);
    if (!shown.isEmpty()) {
        p->setFont(c->Font());
        p->setPen(c->FontColor().isValid() && !selected ? c->FontColor() : option.palette.color(QPalette::Text));
        const QRect tr = rect.adjusted(2, 2, -2, -2);
        QString line = shown;
        if (const qsizetype nl = line.indexOf(u'\n'); nl >= 0)
            line.truncate(nl);
        p->drawText(tr, int(HAlign(c->Alignment()) | Qt::AlignVCenter | Qt::TextSingleLine), line);
    }

    if (c->InplKind() == ikELip && focused && g.EditType() != GridEditType::RowSelect) {
        QFont f = c->Font();
        f.setPointSize(8);
        DrawPushButton(p, EllipsisRect(rect), grid_->ellipsisDown_, QStringLiteral("e"), f,
                       QColor(255, 0, 255), grid_);
    }
    if (grid_->buttonDown_ && focused && grid_->shownControl_ && grid_->isButtonControl(grid_->shownControl_)) {
        auto* b = static_cast<QAbstractButton*>(grid_->shownControl_.data());
        DrawPushButton(p, rect, grid_->buttonLook_, b->text(), b->font(), option.palette.color(QPalette::ButtonText),
                       grid_);
    }
    Q_EMIT grid_->OnDrawCell(grid_, p, col, row, rect);
}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const GridModel& g = grid_->grid();
    const int col = g.gridCol(index);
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
        e->setOriginal(text);
        model->setData(index, text, Qt::EditRole);
    }
}

void GridCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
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
