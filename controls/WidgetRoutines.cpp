/*
 * Implements the shared widget routines and keeps two pieces of process-wide state: the
 * InputModeFilter singleton and the one pending delayed click. SetInputMode stores the mode as a
 * dynamic property that the filter and InputModeOf read back. StartClickTimer and TakeClickTimer
 * share the PendingClick record, so at most one click is pending at a time; starting a new one
 * replaces the old.
 */
#include "controls/WidgetRoutines.h"

#include <QPalette>

#include "base/Interaction.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

void PointAt(QWidget* control, int where)
{
    if (!control)
        return;
    // The control's rectangle in global coordinates: its top left mapped to the screen, with its
    // own size.
    const QRect global(control->mapToGlobal(QPoint(0, 0)), control->size());
    PointAtRect(global, where, control->objectName());
}

void DropDown(QComboBox* combo)
{
    if (!combo)
        return;
    combo->setFocus();
    combo->showPopup();
    PointAt(combo, 1);
}

namespace {

const char* const InputModeProperty = "stockleInputMode";

// Answers the input method's queries for windows whose input method is off. A QLineEdit or text
// edit answers Qt::ImEnabled itself, whatever its Qt::WA_InputMethodEnabled says, and the input
// method asks for nothing else before it starts composing.
class InputModeFilter : public QObject {
public:
    using QObject::QObject;

    static InputModeFilter* instance()
    {
        // A QPointer, so that once the filter has been destroyed with the application object the
        // next call builds a new one rather than returning a dangling pointer.
        static QPointer<InputModeFilter> filter;
        if (!filter)
            filter = new InputModeFilter(QCoreApplication::instance());
        return filter;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::InputMethodQuery || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        // Only windows whose stored mode is 0 are answered here; any other window, including one
        // never given a mode (read as 3), answers for itself.
        if (InputModeOf(w) != 0)
            return false;
        auto* query = static_cast<QInputMethodQueryEvent*>(e);
        const Qt::InputMethodQueries queries = query->queries();
        // Each set bit of the mask is answered on its own. ImEnabled gets false, and every other
        // query gets the widget's own answer. For ImEnabled|ImHints that gives two setValue calls.
        for (int bit = 0; bit < 32; ++bit) {
            const auto q = Qt::InputMethodQuery(int(queries & (1u << bit)));
            if (q)
                query->setValue(q, q == Qt::ImEnabled ? QVariant(false) : w->inputMethodQuery(q));
        }
        // Accepting and returning true keeps the event from the widget, which would otherwise
        // answer ImEnabled with true.
        query->accept();
        return true;
    }
};

} // namespace

int InputModeOf(const QWidget* window)
{
    const QVariant v = window ? window->property(InputModeProperty) : QVariant();
    return v.isValid() ? v.toInt() : 3;
}

void SetInputMode(QWidget* window, int mode)
{
    // Mode 3 means leave everything as it is, so nothing is stored and InputModeOf keeps reporting
    // the earlier mode.
    if (!window || mode == 3)
        return;
    window->setProperty(InputModeProperty, mode);
    // Removing before installing means repeated calls leave the filter installed once.
    window->removeEventFilter(InputModeFilter::instance());
    window->installEventFilter(InputModeFilter::instance());
    window->setAttribute(Qt::WA_InputMethodEnabled, mode != 0);
    // Both Latin hints are cleared first, so going from mode 4 to 5 does not keep ImhLatinOnly.
    Qt::InputMethodHints hints = window->inputMethodHints() & ~(Qt::ImhLatinOnly | Qt::ImhPreferLatin);
    if (mode == 4)
        hints |= Qt::ImhLatinOnly;
    else if (mode == 1 || mode == 5)
        hints |= Qt::ImhPreferLatin;
    window->setInputMethodHints(hints);
    // Only a focused window needs the input method told now; others are queried when they gain
    // focus.
    if (window->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
}

void MenuInputMode(QWidget* form, bool on)
{
    SetInputMode(form, on ? 6 : 1);
}

void CheckAll(QAbstractItemModel* list, int how)
{
    if (!list || how < 1 || how > 3)
        return;
    for (int r = 0; r < list->rowCount(); ++r) {
        const QModelIndex i = list->index(r, 0);
        // Only Qt::Checked counts as checked, so inverting turns a partially checked item into a
        // checked one.
        const bool checked = list->data(i, Qt::CheckStateRole).toInt() == Qt::Checked;
        const bool mark = how == 1 ? true : how == 2 ? false : !checked;
        list->setData(i, mark ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
}

void CheckAll(QListWidget* list, int how)
{
    if (list)
        CheckAll(list->model(), how);
}

QString RowNumberText(int index)
{
    // Right-aligned in five characters: 7 gives "    7"; longer numbers are not cut.
    return QStringLiteral("%1").arg(index, 5);
}

void RenumberRows(QTreeWidget* view)
{
    if (!view)
        return;
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        view->topLevelItem(i)->setText(0, RowNumberText(i));
}

namespace {
int selectedRow(QTreeWidget* view)
{
    const QList<QTreeWidgetItem*> sel = view->selectedItems();
    if (sel.isEmpty())
        return -1;
    // The index of the first selected item among the top-level items; a selected child item gives
    // -1.
    return view->indexOfTopLevelItem(sel.first());
}

void selectRow(QTreeWidget* view, int row)
{
    view->clearSelection();
    // A row out of range only clears the selection.
    if (QTreeWidgetItem* item = view->topLevelItem(row)) {
        view->setCurrentItem(item);
        item->setSelected(true);
        view->scrollToItem(item);
    }
}
}

void InsertListRow(QTreeWidget* view, const QString& text1, const QString& text2, const QString& text3,
                   int number, bool update)
{
    if (!view)
        return;
    const int sel = selectedRow(view);
    if (update) {
        if (sel >= 0)
            view->topLevelItem(sel)->setText(2, text2);
        return;
    }
    auto* item = new QTreeWidgetItem;
    item->setText(1, text1);
    item->setText(2, text2);
    item->setText(3, text3);
    item->setText(4, QString::number(number));
    // With row 2 selected the new row goes in at 3; with none selected it is appended.
    const int at = sel >= 0 ? sel + 1 : view->topLevelItemCount();
    view->insertTopLevelItem(at, item);
    RenumberRows(view);
    selectRow(view, at);
}

void DeleteListRow(QTreeWidget* view)
{
    if (!view)
        return;
    const int sel = selectedRow(view);
    if (sel < 0)
        return;
    delete view->takeTopLevelItem(sel);
    RenumberRows(view);
    const int n = view->topLevelItemCount();
    // Deleting row 4 of 5 leaves 4 rows, so qMin selects row 3, the new last row.
    if (n > 0)
        selectRow(view, qMin(sel, n - 1));
}

namespace {
struct PendingClick {
    QPointer<QWidget> control;
    QPointer<QTimer> timer;
};
PendingClick& pendingClick()
{
    static PendingClick p;
    return p;
}
}

void StartClickTimer(QWidget* control, std::function<void()> onTimeout)
{
    if (!control)
        return;
    PendingClick& p = pendingClick();
    if (p.timer)
        p.timer->deleteLater();
    p.control = control;
    // The timer lives on the control's window, so it goes when the window does.
    auto* timer = new QTimer(control->window());
    timer->setSingleShot(true);
    p.timer = timer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, onTimeout = std::move(onTimeout)] {
        PendingClick& now = pendingClick();
        // A timeout from a timer that has since been replaced, or whose control is gone, does
        // nothing but delete its timer.
        const bool mine = now.timer == timer && now.control;
        timer->deleteLater();
        if (!mine)
            return;
        // The record is cleared before onTimeout runs, so the callback may start a new delayed
        // click.
        now.control = nullptr;
        now.timer = nullptr;
        if (onTimeout)
            onTimeout();
    });
    timer->start(QApplication::doubleClickInterval());
}

bool TakeClickTimer(QWidget* control)
{
    PendingClick& p = pendingClick();
    // The pending click is dropped whichever control asks; the result only tells whether it was
    // this one.
    const bool mine = control && p.control == control;
    p.control = nullptr;
    if (p.timer) {
        p.timer->stop();
        p.timer->deleteLater();
        p.timer = nullptr;
    }
    return mine;
}

void SetWindowColor(std::initializer_list<QWidget*> widgets, const QColor& colour)
{
    for (QWidget* w : widgets) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, colour);
        w->setPalette(p);
    }
}
