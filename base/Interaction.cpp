/*
 * Routes every dialog, sound, pointer move and help request through one driver pointer. That
 * pointer starts at a file-level silent driver and is swapped by SetInteractionDriver. The message
 * and file helpers build a Question, pass it to Ask() and read button 0 as OK. NoticeBox,
 * ConfirmBox and ErrorBox also play the Ok or Cancelled sound for that result. Sounds must pass
 * the SoundOn switch and the sound table before they reach the driver. The pointer helpers compute
 * a screen point and hand it to the driver's movePointer.
 */
#include "base/Interaction.h"

#include "base/TextConv.h"

namespace {

// Used when no driver is installed (tools, early start-up): asks nothing, plays nothing.
class SilentDriver final : public InteractionDriver {
public:
    // A default Answer has button -1, so every question reads as closed and every test for OK
    // fails.
    Answer ask(const Question&) override { return {}; }
    void playSound(Sound, const QString&) override {}
    // Remembers the point so pointerPos() reports the last move even though no real pointer moves.
    void movePointer(const QPoint& p, const QString&) override { pos_ = p; }
    QPoint pointerPos() override { return pos_; }
    void showHelp(const QString&) override {}

private:
    QPoint pos_;
};

// A static object, so current always points at a live driver and Driver() needs no null check.
SilentDriver silentDriver;
InteractionDriver* current = &silentDriver;

} // namespace

bool SoundOn = false;

InteractionDriver& Driver()
{
    return *current;
}

InteractionDriver* SetInteractionDriver(InteractionDriver* driver)
{
    // The silent driver is reported as nullptr, so passing the returned value back restores
    // whatever was in use before, silent driver included.
    InteractionDriver* previous = current == &silentDriver ? nullptr : current;
    current = driver ? driver : &silentDriver;
    return previous;
}

Answer Ask(const Question& question)
{
    return Driver().ask(question);
}

QString SoundFile(Sound sound)
{
    // Cancelled and ScreenClosed share one file; a value outside the enumerators falls through to
    // the empty text below, which PlaySound skips.
    switch (sound) {
    case Sound::Cancelled: return QStringLiteral("wNO.wav");
    case Sound::Ok: return QStringLiteral("wOK.wav");
    case Sound::ScreenClosed: return QStringLiteral("wNO.wav");
    case Sound::PointerMoved: return QStringLiteral("wquest.wav");
    case Sound::Refused: return QStringLiteral("wArara.wav");
    case Sound::Click: return QStringLiteral("wclik.wav");
    case Sound::MenuActivated: return QStringLiteral("wStart.wav");
    case Sound::Ding: return QStringLiteral("wDING.wav");
    case Sound::ScreenOpened: return QStringLiteral("wSubStart.WAV");
    }
    return {};
}

void PlaySound(Sound sound)
{
    if (!SoundOn)
        return;
    const QString file = SoundFile(sound);
    if (!file.isEmpty())
        Driver().playSound(sound, file);
}

void InfoBox(const QString& text)
{
    Question q;
    q.kind = Kind::Info;
    q.lines = QStringList{text};
    q.buttons = QStringList{QStringLiteral("Yes")};
    // The answer is ignored: however the box is closed, nothing follows from it.
    Ask(q);
}

bool AskYesNo(const QString& text)
{
    Question q;
    q.kind = Kind::YesNo;
    q.lines = QStringList{text};
    q.buttons = QStringList{QStringLiteral("Yes"), QStringLiteral("No")};
    // Anything but the first button counts as No, including a dialog closed without a button (-1).
    return Ask(q).button == 0;
}

namespace {
bool MessageDialog(const QString& kind, const QString& title, const QString& text, QStringList buttons,
                   int focus)
{
    Question q;
    q.kind = kind;
    q.title = title;
    // Each comma-text item becomes its own message line.
    q.lines = CommaTextToList(text);
    q.buttons = std::move(buttons);
    q.defaultButton = focus;
    const bool ok = Ask(q).button == 0;
    // The sound follows the answer: Ok on button 0, Cancelled on any other button or a close.
    PlayResult(ok);
    return ok;
}
} // namespace

bool NoticeBox(const QString& title, const QString& text)
{
    return MessageDialog(Kind::Notice, title, text, QStringList{QStringLiteral("OK")}, 0);
}

bool ConfirmBox(const QString& title, const QString& text, bool focusOk)
{
    // With focusOk false the focus starts on "NO"; the result is still true only for "OK".
    return MessageDialog(Kind::Confirm, title, text, QStringList{QStringLiteral("OK"), QStringLiteral("NO")},
                         focusOk ? 0 : 1);
}

bool ErrorBox(const QString& title, const QString& error, const QString& lead)
{
    Question q;
    q.kind = Kind::Notice;
    q.title = title;
    // The lead lines come first; an empty lead adds no lines at all.
    q.lines = lead.isEmpty() ? QStringList() : CommaTextToList(lead);
    // CRLF is folded to LF before splitting, and blank lines are dropped below; for example
    // "a\r\n\r\nb" gives "a\n\nb", then "a", "", "b", and the lines shown are "a" and "b".
    const QStringList own = QString(error).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (const QString& line : own)
        if (!line.trimmed().isEmpty())
            q.lines << line.trimmed();
    q.buttons = QStringList{QStringLiteral("OK")};
    const bool ok = Ask(q).button == 0;
    PlayResult(ok);
    return ok;
}

namespace {
QString FileQuestion(const QString& kind, const QString& folder, const QString& filter,
                     const QString& defaultSuffix, const QString& proposedName)
{
    Question q;
    q.kind = kind;
    q.buttons = QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")};
    q.extra.insert(QStringLiteral("folder"), folder);
    q.extra.insert(QStringLiteral("filter"), filter);
    q.extra.insert(QStringLiteral("defaultSuffix"), defaultSuffix);
    q.extra.insert(QStringLiteral("fileName"), proposedName);
    // Only the save chooser asks the driver to confirm overwriting an existing file.
    q.extra.insert(QStringLiteral("confirmOverwrite"), kind == Kind::SaveFile);
    const Answer a = Ask(q);
    // A cancel or a close yields an empty path even if the driver filled in text.
    return a.button == 0 ? a.text : QString();
}
} // namespace

QString AskSaveFileName(const QString& folder, const QString& filter, const QString& defaultSuffix,
                        const QString& proposedName)
{
    return FileQuestion(Kind::SaveFile, folder, filter, defaultSuffix, proposedName);
}

QString AskOpenFileName(const QString& folder, const QString& filter, const QString& defaultSuffix,
                        const QString& proposedName)
{
    return FileQuestion(Kind::OpenFile, folder, filter, defaultSuffix, proposedName);
}

QPoint PointAtTarget(const QRect& r, int where)
{
    const int midX = r.left() + r.width() / 2;
    switch (where) {
    // Example for left 100, top 50, width 80, height 40: case 0 gives (140, 65), case 1 gives
    // (140, 70), case 2 gives (140, 75) and case 3 gives (190, 70).
    case 0: return {midX, r.top() + 15};
    case 1: return {midX, r.top() + r.height() / 2};
    case 2: return {midX, r.top() + r.height() - 15};
    case 3: return {r.left() + r.width() + 10, r.top() + r.height() / 2};
    // Any other value of where behaves like 1.
    default: return {midX, r.top() + r.height() / 2};
    }
}

void PointAtRect(const QRect& globalRect, int where, const QString& target)
{
    PlaySound(Sound::PointerMoved);
    Driver().movePointer(PointAtTarget(globalRect, where), target);
}

void PointAtXY(const QPoint& point)
{
    // The offset lands the pointer beside the point; no control is named as its target.
    Driver().movePointer(point + QPoint(20, 8), QString());
}

QPoint PointerPos()
{
    return Driver().pointerPos();
}

void ShowHelpTopic(const QString& topic)
{
    PlaySound(Sound::Click);
    // The position is saved before the help opens, so wherever the help moves the pointer, it is
    // put back afterwards.
    const QPoint was = PointerPos();
    Driver().showHelp(topic);
    Driver().movePointer(was, QString());
}
