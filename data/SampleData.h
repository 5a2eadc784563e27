#pragma once
// The two delivered sample data sets and their installation into the data folder.
#include <QString>
#include <QStringList>

// The folder names of the sample sets beside the program: kitchen first, clinic second.
QStringList SampleFolderNames();
// The commands of the sample choice, with the cancel entry when asked for.
QString SampleChoiceCommands(bool withCancel);

// Offers the sample sets in the work-mode dialog and installs the chosen one: the data folder is
// emptied into the recycle bin and filled with the set's files. True when a set was installed.
// A data folder that cannot be created is reported (NoticeBox) and counts as not installed.
bool ChooseSampleData(bool withCancel);
