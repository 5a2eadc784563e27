#pragma once
// The delegate of TSGridEx: draws a data cell (background, stripes and input-mode highlight, the
// selected and focused colours, check-box and button cells, the ellipsis button) and creates the
// in-place editor, a TInplaceEditEx.
#include <QStyledItemDelegate>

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

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    TSGridEx* grid_;
};
