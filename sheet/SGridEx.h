#pragma once
// TSGridEx: the string grid every sheet is edited on, a QTableView over a GridModel. The fixed rows
// and columns are the view's headers (they do not scroll); the data cells are drawn by the grid's
// own delegate with the stripes, the input-mode highlight, the selected and focused colours, the
// check-box cells and the ellipsis button. The in-place editor is a TInplaceEditEx; registered cell
// controls (combo box, check box, button) are shown over the current cell instead of the editor.
#include "sheet/GridModel.h"

#include <QPointer>
#include <QTableView>

class TInplaceEditEx;
class TSGridEx;

// Where PointMouseAt puts the mouse pointer in a cell.
enum class PointerSpot {
    NearCorner = 0,   // 4 pixels inside the top-left corner
    FarCorner = 1,    // 4 pixels inside the far corner of a default-sized cell
    Centre = 2,       // the centre of a default-sized cell
};

class GridCellDelegate;
struct TypedText;

class TSGridEx : public QTableView {
    Q_OBJECT
    friend class GridCellDelegate;
public:
    explicit TSGridEx(QWidget* parent = nullptr);
    ~TSGridEx() override;

    GridModel& grid() { return *model_; }
    const GridModel& grid() const { return *model_; }

    // Makes the cell current, points the mouse at it and takes the focus.
    void GoCell(int col, int row) { model_->GoCell(col, row); }
    void GoCellEdit(int col, int row) { model_->GoCellEdit(col, row); }
    // Moves the mouse pointer into a cell.
    void PointMouseAt(int col, int row, PointerSpot where);
    // The double-click action on the cell under the mouse pointer.
    void ToggleEditType();
    // Commits and hides the cell control that is shown, if any.
    void CloseControl();
    bool ShowControls() const { return model_->ShowControls(); }
    void setShowControls(bool b) { model_->setShowControls(b); }

    QWidget* shownControl() const { return shownControl_; }
    TInplaceEditEx* inplaceEditor() const;
    // The rectangle of a data cell in viewport coordinates.
    QRect cellRect(int col, int row) const;
    // Where the last mouse press or double click was, in viewport coordinates.
    QPoint lastMousePos() const { return lastMousePos_; }

    // Feedback for characters the cell rules refused (a short sound and a short message).
    void refuseChars(const TypedText& t);

Q_SIGNALS:
    // A cell control is about to be shown over the current cell with the cell's text.
    void OnControlShow(TSGridEx* sender, QWidget* control, const QString& text);
    // A cell control is closing; the handler may change the text before it is stored.
    void OnControlHide(TSGridEx* sender, int col, int row, QWidget* control, QString* text);
    // The "…" button of a cell whose column asks for one was pressed.
    void OnEllipsisBtnClick(TSGridEx* sender, int col, int row);
    void OnDblClick(TSGridEx* sender);
    // Every key pressed on the grid, before the grid handles it.
    void OnKeyDown(TSGridEx* sender, QKeyEvent* event);
    // The current cell moved.
    void OnSelectCell(TSGridEx* sender, int col, int row);
    // After a data cell was drawn: the host may draw over it.
    void OnDrawCell(TSGridEx* sender, QPainter* painter, int col, int row, const QRect& rect);
    void charsRefused(const QString& chars, const QString& message);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    bool eventFilter(QObject* object, QEvent* event) override;

protected Q_SLOTS:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class TInplaceEditEx;
    // Keys the editor passes on: returns true when consumed.
    bool editorKey(TInplaceEditEx* editor, QKeyEvent* e);
    void handleGridKey(QKeyEvent* e);
    void syncFromModel();
    void pullFromView();
    void syncOptions();
    void applyWidths();
    void applyHeaders();
    void setRowHeights(int h);
    void updateViewportRows();
    void afterCurrentChanged();
    void updateEditor();
    void hideEditor();
    void commitEditor();
    void commitAll();
    void showControl(int col, int row);
    void reevaluateControl();
    void controlAdded(int index);
    QWidget* controlOf(QObject* o) const;
    QString controlText(QWidget* w) const;
    void setControlText(QWidget* w, const QString& text);
    bool isButtonControl(QWidget* w) const;
    void moveBy(int dcol, int drow);

    GridModel* model_;
    GridCellDelegate* delegate_;
    QPointer<TInplaceEditEx> editor_;
    QPointer<QWidget> shownControl_;
    int controlCol_ = -1, controlRow_ = -1;
    bool syncing_ = false;
    bool applyingWidths_ = false;
    QPoint lastMousePos_{-1, -1};
    // Ellipsis button and button cells: pressed states while the mouse is held.
    bool ellipsisDown_ = false;
    bool buttonDown_ = false;
    bool buttonLook_ = false;
    // Counts the paints of the cells, so the delegate prepares each column once per paint.
    quint64 paintSerial_ = 0;
};
