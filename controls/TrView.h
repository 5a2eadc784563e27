#pragma once
// TTrView: the program's tree control, a view of a TreeModel (items, levels, marks, selection and
// the editing and drag rules live there). It draws every item itself — connecting lines, a round
// open/close button, an image by level or by mark, the selection and mark colours — and turns
// mouse, keys and drops into the model's operations.
#include "data/TreeModel.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointer>

#include <QLineEdit>

class TTrView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TTrView(QWidget* parent = nullptr);
    ~TTrView() override;

    // The model shown; the view owns one of its own until another is given (not owned).
    TreeModel& model() { return *model_; }
    const TreeModel& model() const { return *model_; }
    void setModel(TreeModel* model);

    // fChekFlg: the image shows the mark, a click on it and Enter toggle it.
    bool fChekFlg() const { return model_->checkMode; }
    void setChekFlg(bool on);
    // Background of a marked item's text.
    QColor fCutColor = QColor(255, 128, 0);
    int indent() const { return indent_; }
    void setIndent(int px);
    // Pictures by index; the view only chooses indices. Defaults: closed and open folder, leaf and
    // a deeper leaf; in check mode an empty and a ticked box.
    void setImages(const QList<QPixmap>& images);
    const QList<QPixmap>& images() const;
    // The tree editor's keys (Enter adds, Up and Down walk the whole tree) instead of the
    // ordinary ones; the selection dialog uses MarkKeyDown for Enter.
    bool editKeys = false;
    // Whether the tree may be reordered by dragging its items.
    bool dragMoves = false;
    bool readOnly = true;

    // --- Operations ----------------------------------------------------------------------------
    QString LoadTreeAtLevel(const QString& file, int kind);
    QString LoadTree(const QString& file, bool expand);
    QString SaveTree(const QString& file) const;
    // Everything open (kind 3) puts the selected item at the top.
    void ShowLevel(int kind);
    // Selects an item as the program does (its ancestors open); emits Change when it changed.
    void selectItem(int i);
    void AddItem();
    void AddSubItem();
    void DeleteItem();
    // True when the key was used.
    bool EditKeyDown(int key);
    bool MarkKeyDown(int key);
    // The mouse rules at a viewport point (the owning form forwards its events).
    void MouseDownMark(Qt::MouseButtons buttons, int x, int y);
    bool DragOverItem(QObject* source, int x, int y);
    void DropItem(int x, int y);
    // Draws one item into its full row rectangle.
    void DrawItem(QPainter& p, int item, const QRect& row, bool focused) const;

    // --- Geometry ------------------------------------------------------------------------------
    int rowHeight() const;
    // The item at a viewport point, or -1.
    int itemAt(const QPoint& pos) const;
    // The full row rectangle of an item in viewport coordinates (empty when hidden).
    QRect itemRect(int item) const;
    QRect imageRect(int item) const;
    int firstVisibleRow() const;
    const QList<int>& visibleItems() const { return visible_; }
    // Scrolls so that the item is shown.
    void scrollToItem(int item, bool toTop = false);
    // The in-place editor while an item's text is edited.
    QLineEdit* editor() const { return editor_; }
    void finishEditing(bool accept);

Q_SIGNALS:
    // The selection changed by the user or by selectItem.
    void Change(int item);
    void itemTextEdited(int item);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void modelChanged();
    void rebuild();
    void startEditing(int item);
    // Takes the editor away without writing its text; returns it (already scheduled for deletion).
    QLineEdit* closeEditor();
    QPixmap imageOf(int item) const;
    void toggleExpanded(int item);
    bool onButton(int item, const QPoint& pos) const;
    void emitIfChanged(int before);

    TreeModel own_;
    TreeModel* model_;
    QList<int> visible_;
    QList<int> rowOf_;
    int indent_ = 19;
    mutable QList<QPixmap> images_, checkImages_;
    bool customImages_ = false;
    QPointer<QLineEdit> editor_;
    int editing_ = -1;
    // The edited item as it was when editing began, to notice a change of the tree under it.
    int editCount_ = 0;
    QString editText_;
    int editLevel_ = 0;
    QPoint pressPos_;
    bool pressed_ = false;
};

// The pictures the view uses when it is given none.
QList<QPixmap> TreeFolderImages();
QList<QPixmap> TreeCheckImages();
