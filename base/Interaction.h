#pragma once
// The interaction seam: every question, modal dialog, sound, pointer move and help request of the
// program goes through one replaceable driver. The real driver shows the program's dialogs; the
// test driver answers from a script and records what was asked.
//
// A dialog is described by a Question of a given kind (the name of the routine that asks it,
// e.g. "ConfirmBox", "ChooseSaveFile", "WorkModeAsk") and answered by an Answer. Layers above add
// kinds of their own: they register a handler for the kind with the real driver and call Ask().
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class QWidget;

// The program's sounds. The numbers are those of the sound table and stay as they are.
enum class Sound : int {
    Cancelled = 0,     // "wNO.wav": a question answered with anything but OK
    Ok = 1,            // "wOK.wav": OK, a screen shown again
    ScreenClosed = 2,  // "wNO.wav": a screen closed without saving
    PointerMoved = 3,  // "wquest.wav": the mouse pointer moved onto a control
    Refused = 4,       // "wArara.wav": an input or an action refused
    Click = 5,         // "wclik.wav": a click on a tool button, help opened
    MenuActivated = 6, // "wStart.wav": the main menu activated
    Ding = 7,          // "wDING.wav": the sound button, the main menu shown or closing
    ScreenOpened = 8,  // "wSubStart.WAV": a screen shown for the first time
};

struct Question {
    QString kind;           // routine name: "ConfirmBox", "NoticeBox", …
    QString title;
    QStringList lines;      // message lines, list items, …
    QStringList buttons;    // captions, in order
    int defaultButton = 0;  // index of the button with the focus
    QVariantMap extra;      // whatever else the dialog needs (folder, filter, proposed name, rows …)
    QWidget* parent = nullptr;
};

struct Answer {
    int button = -1;        // index of the button that closed the dialog; -1 = closed otherwise
    QString text;           // a chosen file, a typed text …
    QVariant value;         // anything else (marks, an edited row, a number …)
    bool accepted() const { return button == 0; }
};

class InteractionDriver {
public:
    virtual ~InteractionDriver() = default;
    virtual Answer ask(const Question& question) = 0;
    // file is the wave file of the sound (already looked up from the sound table).
    virtual void playSound(Sound sound, const QString& file) = 0;
    // Moves the mouse pointer to a screen point; `target` names the control it goes to (may be empty).
    virtual void movePointer(const QPoint& globalPos, const QString& target) = 0;
    virtual QPoint pointerPos() = 0;
    // Opens a help topic ("HLP000001" …).
    virtual void showHelp(const QString& topic) = 0;
};

// The driver in use. Without one set, a silent driver answers every question with "closed".
InteractionDriver& Driver();
// Installs a driver (not owned); nullptr returns to the silent driver. Returns the previous one.
InteractionDriver* SetInteractionDriver(InteractionDriver* driver);

// Asks a question through the driver in use.
Answer Ask(const Question& question);

// --- Sounds -----------------------------------------------------------------------------------
// The application-wide sound switch; nothing is played while it is false.
extern bool SoundOn;
// The wave file of a sound, or an empty text for a value outside the table (it plays nothing).
QString SoundFile(Sound sound);
void PlaySound(Sound sound);
inline void PlayResult(bool ok) { PlaySound(ok ? Sound::Ok : Sound::Cancelled); }

// --- Messages ---------------------------------------------------------------------------------
// The message text of the two dialog routines is comma text: each item is one line.
void InfoBox(const QString& text);
bool AskYesNo(const QString& text);
bool NoticeBox(const QString& title, const QString& text);
bool ConfirmBox(const QString& title, const QString& text, bool focusOk);
// A system error (a file and the platform's reason) in the NoticeBox dialog. The error is shown
// whole: it is not comma text, only its own line breaks start new lines. `lead` is comma text
// shown above it.
bool ErrorBox(const QString& title, const QString& error, const QString& lead = {});

// --- File choosers ----------------------------------------------------------------------------
// Returns the chosen path, or an empty text when cancelled.
// extra of the question: "folder", "filter", "defaultSuffix", "fileName", "confirmOverwrite".
QString AskSaveFileName(const QString& folder, const QString& filter, const QString& defaultSuffix,
                        const QString& proposedName);
QString AskOpenFileName(const QString& folder, const QString& filter, const QString& defaultSuffix,
                        const QString& proposedName);

// --- Pointer and help -------------------------------------------------------------------------
// The point PointAt goes to for a control's screen rectangle: horizontally its middle, vertically
// 15 pixels below its top (0), its middle (1), 15 pixels above its bottom (2); with 3, 10 pixels to
// the right of it at half its height.
QPoint PointAtTarget(const QRect& globalRect, int where);
// Plays Sound::PointerMoved and moves the pointer there.
void PointAtRect(const QRect& globalRect, int where, const QString& target = {});
// Moves the pointer to the point moved 20 pixels right and 8 down.
void PointAtXY(const QPoint& point);
QPoint PointerPos();
// Plays Sound::Click, opens the topic and puts the pointer back where it was.
void ShowHelpTopic(const QString& topic);

// --- Kinds --------------------------------------------------------------------------------------
namespace Kind {
inline const QString Confirm = QStringLiteral("ConfirmBox");
inline const QString Notice = QStringLiteral("NoticeBox");
inline const QString Info = QStringLiteral("InfoBox");
inline const QString YesNo = QStringLiteral("AskYesNo");
inline const QString SaveFile = QStringLiteral("ChooseSaveFile");
inline const QString OpenFile = QStringLiteral("ChooseOpenFile");
}
