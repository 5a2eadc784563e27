// The registered cell controls (combo box, check box, button) shown over the current cell
// instead of the in-place editor, and how their keys and focus come back to the grid.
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

// --- Cell controls ---------------------------------------------------------------------------------------

bool TSGridEx::isButtonControl(QWidget* w) const
{
    // Button controls are never shown as widgets: the delegate paints them in the cell instead.
    return qobject_cast<QAbstractButton*>(w) != nullptr;
}

// A linear search over the registered controls. An object inside a control, such as a combo box's
// line edit, maps to that control, so its events are handled as the control's.
QWidget* TSGridEx::controlOf(QObject* o) const
{
    for (int i = 0; i < model_->GridCtrls().Count(); ++i) {
        auto* w = qobject_cast<QWidget*>(model_->GridCtrls().Items(i).Control.data());
        if (w && (w == o || (o->isWidgetType() && w->isAncestorOf(static_cast<QWidget*>(o)))))
            return w;
    }
    return nullptr;
}

QString TSGridEx::controlText(QWidget* w) const
{
    // The check box is tested first because it is a plain widget with its own "1"/"0" text.
    // Widgets of unknown types fall back to their "text" property.
    if (auto* cb = qobject_cast<TCheckBoxCell*>(w))
        return cb->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    if (auto* le = qobject_cast<QLineEdit*>(w))
        return le->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    return w->property("text").toString();
}

void TSGridEx::setControlText(QWidget* w, const QString& text)
{
    if (auto* cb = qobject_cast<TCheckBoxCell*>(w)) {
        cb->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Text missing from the combo's list clears the selection; an editable combo then shows
        // the text itself. Buttons keep their caption.
        const int i = combo->findText(text);
        if (i >= 0) {
            combo->setCurrentIndex(i);
        } else {
            combo->setCurrentIndex(-1);
            if (combo->isEditable())
                combo->setEditText(text);
        }
    } else if (auto* le = qobject_cast<QLineEdit*>(w)) {
        le->setText(text);
    } else if (!qobject_cast<QAbstractButton*>(w)) {
        w->setProperty("text", text);
    }
}

void TSGridEx::controlAdded(int index)
{
    auto* w = qobject_cast<QWidget*>(model_->GridCtrls().Items(index).Control.data());
    if (!w)
        return;
    // The control lives on the viewport so cellRect's geometry applies to it directly. It stays
    // hidden until it is shown over the current cell. An editable combo's line edit gets the
    // filter too, since it receives the keys.
    if (w->parentWidget() != viewport())
        w->setParent(viewport());
    w->hide();
    w->installEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
    reevaluateControl();
}

void TSGridEx::reevaluateControl()
{
    // Only one control is shown at a time. CloseControl reconsiders the current cell once it is
    // gone.
    if (shownControl_)
        return;
    const int col = model_->Col(), row = model_->Row();
    if (model_->ControlFor(col, row))
        showControl(col, row);
    else
        updateEditor();
}

void TSGridEx::showControl(int col, int row)
{
    auto* w = qobject_cast<QWidget*>(model_->ControlFor(col, row));
    if (!w)
        return;
    const QRect r = cellRect(col, row);
    // The visibility test applies only once the grid is visible; before that, the control is
    // placed wherever the cell lies.
    if (isVisible() && (!r.isValid() || !viewport()->rect().contains(r)))
        return;   // only over a cell that is fully visible
    hideEditor();
    w->setGeometry(r);
    const QString text = model_->Cells(col, row);
    // An empty cell clears the combo instead of calling findText, which could select an empty list
    // entry.
    if (qobject_cast<QComboBox*>(w) && text.isEmpty()) {
        static_cast<QComboBox*>(w)->setCurrentIndex(-1);
        if (static_cast<QComboBox*>(w)->isEditable())
            static_cast<QComboBox*>(w)->setEditText(QString());
    } else {
        setControlText(w, text);
    }
    shownControl_ = w;
    controlCol_ = col;
    controlRow_ = row;
    if (!isButtonControl(w)) {
        w->show();
        w->raise();
    }
    Q_EMIT OnControlShow(this, w, controlText(w));
}

void TSGridEx::CloseControl()
{
    QWidget* w = shownControl_;
    if (!w)
        return;
    // The shown control is cleared before the control is hidden, so a FocusOut caused by hiding no
    // longer matches it in eventFilter and cannot close it twice.
    shownControl_ = nullptr;
    buttonDown_ = buttonLook_ = false;
    // At most 254 characters are offered, and an OnControlHide handler may change them through the
    // pointer before they are stored in the cell.
    QString text = controlText(w).left(254);
    Q_EMIT OnControlHide(this, controlCol_, controlRow_, w, &text);
    // A tree view control is neither hidden nor written back to the cell here.
    if (!qobject_cast<QTreeView*>(w)) {
        const bool hadFocus = w->hasFocus() || w->isAncestorOf(QApplication::focusWidget());
        w->hide();
        model_->SetEditText(controlCol_, controlRow_, text);
        if (hadFocus)
            setFocus();
    }
    controlCol_ = controlRow_ = -1;
    if (!model_->ControlFor(model_->Col(), model_->Row()))
        updateEditor();
}

bool TSGridEx::eventFilter(QObject* object, QEvent* event)
{
    QWidget* w = controlOf(object);
    // Events of controls other than the shown one pass on untouched.
    if (!w || w != shownControl_)
        return QTableView::eventFilter(object, event);
    auto* combo = qobject_cast<QComboBox*>(w);
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool popupOpen = combo && combo->view() && combo->view()->isVisible();
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // While the popup is open, Return and Escape belong to the combo box, to pick or close
            // the list.
            if (popupOpen)
                return false;
            model_->setEditorMode(false);
            model_->EnterDirectionStep();
            setFocus();
            return true;
        case Qt::Key_Escape:
            if (popupOpen)
                return false;
            // Escape puts the cell's stored text back into the control before focus returns to the
            // grid.
            setControlText(w, model_->Cells(controlCol_, controlRow_));
            model_->setEditorMode(false);
            setFocus();
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Only a check box gives up its arrow keys to move the grid's cursor; other controls
            // keep them for their own use.
            if (qobject_cast<TCheckBoxCell*>(w)) {
                setFocus();
                handleGridKey(k);
                return true;
            }
            return false;
        default:
            return false;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        const auto* f = static_cast<QFocusEvent*>(event);
        QWidget* now = QApplication::focusWidget();
        const bool inside = now && (now == w || w->isAncestorOf(now) ||
                                    (combo && (now == combo->view() || combo->view()->window()->isAncestorOf(now))));
        // Focus moving into the control, its combo popup, or away by a popup reason keeps the
        // control open.
        if (f->reason() == Qt::PopupFocusReason || inside || (combo && combo->view()->isVisible()))
            return false;
        CloseControl();
        // Reconsidering the cell later in the event loop lets the focus change finish first.
        QTimer::singleShot(0, this, &TSGridEx::reevaluateControl);
    }
    return QTableView::eventFilter(object, event);
}
