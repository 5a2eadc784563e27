#pragma once
// Questions of the program's own choice dialogs, asked through the interaction seam so that the
// layers below the dialogs can ask them and tests can answer them.
#include "base/Interaction.h"

namespace Kind {
inline const QString ChooseList = QStringLiteral("ChooseFromList");
inline const QString WorkMode = QStringLiteral("WorkModeAsk");
inline const QString ChooseColor = QStringLiteral("ChooseColor");
}

// The choice dialog: a prompt and a combo box offering `choices` (comma text); free text is also
// accepted. With closeOnChoice, picking an entry of the list answers at once. `width` is accepted
// for the callers' sake and not used. On "はい" the answer is the combo box's text.
// Question: lines = the choices; extra "prompt", "preset", "closeOnChoice".
// Answer: button 0 = "はい", text = the answer.
bool ChooseFromList(QString& answer, const QString& prompt, const QString& preset, bool closeOnChoice,
                    int width, const QString& choices);
bool ChooseFromList(QString& answer, const QString& prompt, const QString& preset, bool closeOnChoice,
                    int width, const QStringList& choices);

// The work-mode dialog: the index of the chosen command, or -1 when it closed without a choice.
// An empty title or command text keeps the dialog's designed ones; an empty help topic hides its
// help button. The last command counts as the cancel entry for the closing sound.
// Question: title, lines = the commands; extra "markerColor" (R + 256·G + 65536·B), "helpTopic".
// Answer: button = the index.
int WorkModeAsk(const QString& title, const QString& commands, int markerColor, const QString& helpTopic);
// The commands the dialog shows when it is given none.
QStringList WorkModeDesignCommands();

// The colour dialog, opened with `color` (R + 256·G + 65536·B, -1 for none); true and the chosen
// colour on OK. Question: extra "color". Answer: button 0 = OK, value = the colour.
bool ChooseColor(int& color);
