#pragma once
// SheetScreenFace: what the faces of the sheet screens (the item master, the stocktake sheet, the
// order sheet) have in common. A modal window holding the sheet editor frame under the screen's
// own header rows; the window's place and colour kept in the screen's settings section; the
// frame's print, screen copy, colour and help buttons; Escape left to the grid. Each screen adds
// its header, its cell controls, its hooks and its rules, and says where it differs through
// SheetScreenLook.
#include <QColor>
#include <QDialog>
#include <QString>

#include <functional>
#include <initializer_list>

class GridModel;
class QKeyEvent;
class QLabel;
class QLayout;
class QShowEvent;
class QToolButton;
class TInpSgFm;
class TWinPlace;
enum class SheetKind : int;

// What tells one sheet screen from another in the parts they share.
struct SheetScreenLook {
    QString section;      // the settings section; also the window's object name
    QString caption;      // the window title
    QColor designedColor; // the window colour until the user chooses one
    QString helpTopic;    // what the frame's help button opens
    // The screen's screen-copy hook (a static of the screen), read at each click.
    const std::function<void(QWidget*)>* screenCopy = nullptr;
};

// Defines a screen's static hook `Name` of type `Type`: one object per screen and name, empty
// until the piece that provides it connects.
#define SHEET_SCREEN_HOOK(Screen, Type, Name) \
    Type& Screen::Name()                      \
    {                                         \
        static Type hook;                     \
        return hook;                          \
    }

class SheetScreenFace : public QDialog {
    Q_OBJECT
public:
    ~SheetScreenFace() override;

    TInpSgFm* TInpSgFm1 = nullptr;
    TWinPlace* WinPlace1 = nullptr;

    // The window colour now in use.
    QColor windowColor() const;
    // The window and the frame take the colour; the children that inherit their palette follow.
    virtual void setWindowColor(const QColor& c);

    // The frame's colour button: the colour dialog, then the screen takes the colour.
    void TInpSgFm1BkColorCgBtnClick();
    // The frame's screen copy button: the screen-copy hook gets this window.
    void TInpSgFm1ScCopyBtnClick();
    // The frame's help button: the screen's help topic.
    void TInpSgFm1HelpBtnClick();

    // Print the table shown (DenPrin = sheet print), and print chosen tables, by the screen's rules.
    virtual void DenPrin1Click() = 0;
    virtual void DenPrin2Click() = 0;
    // Enables the buttons whose hooks are set; at creation and at each opening.
    virtual void updateHookButtons() = 0;
    // Each opening of the screen.
    virtual void FormActivate() = 0;

protected:
    SheetScreenFace(QWidget* parent, SheetScreenLook look);

    // Creates the frame. Each screen calls it where the frame stands in its focus order.
    void makeFrame();
    // A tool button of the screen's own bar (the wide look of the sheet screens).
    QToolButton* makeButton(const QString& name, const QString& text, const QString& hint);
    // The caption of a header field, right-aligned.
    QLabel* makeCaption(const QString& text);
    // The header rows above the frame, the window place, the frame's shared buttons connected and
    // the first size.
    void layOut(std::initializer_list<QLayout*> header);
    // At creation: the kept place and colour, then the frame over the grid `setUpGrid` prepares,
    // with `rows` rows to begin with.
    void createSheet(void (*setUpGrid)(GridModel&), int rows, SheetKind kind, int categoryField);
    // The frame's print buttons run DenPrin1Click while the screen can print and DenPrin2Click
    // while it can also choose tables; the screen copy button works while the hook is set.
    void offerFrameHooks(bool canPrint, bool canChoose);
    // At destruction, inside the screen's settings batch: the colour and the place.
    void saveLook();
    // An opening the rules refused (their first question cancelled) closes the screen once the
    // showing is over.
    void closeUnless(bool activated);

    // Each opening of the screen is one activation; returning from one of its own dialogs is not.
    void showEvent(QShowEvent* e) override;
    // Escape belongs to the grid (it restores the cell being edited); it never closes the screen.
    void keyPressEvent(QKeyEvent* e) override;

private:
    const SheetScreenLook look_;
};
