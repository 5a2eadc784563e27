/*
 * Builds a Question for each of the list, work-mode and colour choices, hands it to Ask, and reads
 * the button and the text or value back from the Answer. The comma-text overload of ChooseFromList
 * only splits the text and passes it on to the list overload.
 */
#include "base/Choices.h"

#include "base/TextConv.h"

bool ChooseFromList(QString& answer, const QString& prompt, const QString& preset, bool closeOnChoice,
                    int width, const QString& choices)
{
    return ChooseFromList(answer, prompt, preset, closeOnChoice, width, CommaTextToList(choices));
}

bool ChooseFromList(QString& answer, const QString& prompt, const QString& preset, bool closeOnChoice,
                    int /*width*/, const QStringList& choices)
{
    // The answer is cleared first, so a refused choice leaves it empty instead of holding the
    // caller's earlier value.
    answer.clear();
    Question q;
    q.kind = Kind::ChooseList;
    q.lines = choices;
    q.buttons = {QStringLiteral(u"はい"), QStringLiteral(u"いいえ")};
    q.extra.insert(QStringLiteral("prompt"), prompt);
    q.extra.insert(QStringLiteral("preset"), preset);
    q.extra.insert(QStringLiteral("closeOnChoice"), closeOnChoice);
    const Answer a = Ask(q);
    // Any button but the first, including closing without a choice, counts as a refusal.
    if (a.button != 0)
        return false;
    answer = a.text;
    return true;
}

QStringList WorkModeDesignCommands()
{
    return {QStringLiteral(u"新規作成"), QStringLiteral(u"前回作業内容で"), QStringLiteral(u"ﾌｧｲﾙから選択"),
            QStringLiteral(u"中　止する")};
}

int WorkModeAsk(const QString& title, const QString& commands, int markerColor, const QString& helpTopic)
{
    Question q;
    q.kind = Kind::WorkMode;
    q.title = title;
    q.lines = CommaTextToList(commands);
    q.extra.insert(QStringLiteral("markerColor"), markerColor);
    q.extra.insert(QStringLiteral("helpTopic"), helpTopic);
    // With no commands given, the count is that of the designed commands, so the cancel check
    // still finds the dialog's last entry: with four commands, indexes 0 to 2 sound as a result,
    // while 3 and -1 do not.
    const int count = q.lines.isEmpty() ? int(WorkModeDesignCommands().size()) : int(q.lines.size());
    const int n = Ask(q).button;
    // The last command is the cancel entry and sounds like one; so does closing without a command.
    PlayResult(n >= 0 && n < count - 1);
    return n;
}

bool ChooseColor(int& color)
{
    Question q;
    q.kind = Kind::ChooseColor;
    q.extra.insert(QStringLiteral("color"), color);
    const Answer a = Ask(q);
    // An OK without a valid value still returns false and leaves color unchanged.
    if (a.button != 0 || !a.value.isValid())
        return false;
    color = a.value.toInt();
    return true;
}
