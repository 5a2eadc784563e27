#pragma once
// The basket of the search-and-add dialog: a reorderable list of chosen items with delete buttons
// and a counter.
#include <QFrame>
#include <QStringList>
#include <QTreeWidget>

class QLabel;
class QLineEdit;
class QToolButton;
class TSelvList0Fm;

// Order keys: the dragged item gets the target's key followed by "." so that a text sort puts it
// directly after the target; then every key is renumbered "%5d". Returns the new order of the
// old positions.
QList<int> BasketDropOrder(int count, int dragged, int target);

class BasketListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit BasketListView(TSelvList0Fm* frame);

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    TSelvList0Fm* frame_;
};

class TSelvList0Fm : public QFrame {
    Q_OBJECT
public:
    explicit TSelvList0Fm(QWidget* parent = nullptr);

    BasketListView* Lv;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QLineEdit* LabeledEdit1;
    QLabel* StatusText;

    void LvFrameInit();
    void LvFrameActivate() { LvFrameInit(); }
    void DispCount();
    // Appends an item (name, quantity, code) with the next order key.
    void addItem(const QString& name, const QString& quantity, const QString& code);
    // Removes the selected item; the item now at its place (or the new last) becomes selected.
    void deleteSelected();
    // The drop of item `dragged` on item `target` (−1: below the last item).
    void dropOn(int dragged, int target);
    int dragIndex = -1;
};
