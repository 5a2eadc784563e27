#pragma once
// Small routines over widgets that the screens share: pointing at controls, opening a combo box's
// list, the input-method modes, check lists, numbered list rows and the delayed single click.
#include <QString>
#include <functional>
#include <initializer_list>

class QAbstractItemModel;
class QColor;
class QComboBox;
class QListWidget;
class QTreeWidget;
class QWidget;

// Plays the pointer sound and moves the mouse pointer onto the control: horizontally to its middle,
// vertically 15 pixels below its top (0), to its middle (1), 15 pixels above its bottom (2); with 3
// it goes 10 pixels to the right of the control at half its height.
void PointAt(QWidget* control, int where);
// Focuses the combo box, opens its list and points at its middle.
void DropDown(QComboBox* combo);

// The input method of a window. 0 switches it off: the window answers the input method's
// Qt::ImEnabled query with false (input methods such as fcitx5 ignore the widget attribute alone).
// 1 leaves it usable but asks for Latin input, so it does not start composing; 3 leaves everything
// as it is; 2 and 6 to 8 switch it on for Japanese; 4 asks for Latin only, 5 prefers Latin. The
// conversion modes themselves have no portable equivalent.
void SetInputMode(QWidget* window, int mode);
// The mode last given to the window by SetInputMode (3 when none was).
int InputModeOf(const QWidget* window);
// The main menu's input method: on gives mode 6, off mode 1.
void MenuInputMode(QWidget* form, bool on);

// In a check list: mark every item (1), unmark every item (2) or invert every mark (3).
void CheckAll(QAbstractItemModel* list, int how);
void CheckAll(QListWidget* list, int how);

// List rows whose caption (column 0) is the row's index written "%5d".
// Inserts a row after the selected one (at the end when none is selected) with the texts in
// columns 1 to 3 and the number in column 4, renumbers and selects it. With update only column 2 of
// the selected row is replaced (nothing happens when no row is selected).
void InsertListRow(QTreeWidget* view, const QString& text1, const QString& text2, const QString& text3,
                   int number, bool update = false);
// Deletes the selected row, selects the row now at its place (or the last row) and renumbers.
void DeleteListRow(QTreeWidget* view);
void RenumberRows(QTreeWidget* view);
QString RowNumberText(int index);

// The delayed single click: StartClickTimer remembers the control and starts a one-shot timer of the
// double-click time; when it runs out the control is forgotten and onTimeout (the control's
// double-click handling) is called. TakeClickTimer forgets the remembered control, stops the timer
// and tells whether it was this control: a double-click handler learns from it whether a click of
// the same control was still pending.
void StartClickTimer(QWidget* control, std::function<void()> onTimeout);
bool TakeClickTimer(QWidget* control);

// Gives the widgets the window colour (their palette's Window role); children that inherit the
// palette follow.
void SetWindowColor(std::initializer_list<QWidget*> widgets, const QColor& colour);
