#include "data/SampleData.h"

#include "base/Backups.h"
#include "base/Choices.h"
#include "base/DataFileState.h"
#include "base/DataFiles.h"
#include "base/Interaction.h"
#include "base/TextConv.h"
#include "data/FileOps.h"

#include <QDir>

QStringList SampleFolderNames()
{
    return {QStringLiteral(u"食材T"), QStringLiteral(u"医材T")};
}

QString SampleChoiceCommands(bool withCancel)
{
    QString commands = QStringLiteral(u"食材サンプル,医材サンプル");
    if (withCancel)
        commands += QStringLiteral(u",中止");
    return commands;
}

bool ChooseSampleData(bool withCancel)
{
    // Red marker (R + 256·G + 65536·B), no help topic.
    const int n = WorkModeAsk(QStringLiteral(u"サンプルデ－タの選択"), SampleChoiceCommands(withCancel), 0x0000FF, {});
    const QStringList folders = SampleFolderNames();
    if (n < 0 || n >= folders.size())
        return false;
    // Every file the set replaces is kept first, so each can be brought back from the history.
    if (const QString error = KeepDataFolderVersions(SampleLabel()); !error.isEmpty()) {
        ErrorBox(QStringLiteral(u"サンプルデ－タの選択"), error);
        return false;
    }
    const QString source = QDir(ProgramDir).filePath(folders[n]);
    QString keptAt;
    const QString error = CopyFolderFiles(source, DataDir, true, &keptAt);
    // Whatever was in the data folder and did not go to the trash is kept; say where.
    if (!keptAt.isEmpty())
        NoticeBox(QStringLiteral(u"サンプルデ－タの選択"),
                  ListToCommaText({QStringLiteral("それまでのデ－タは"), QDir::toNativeSeparators(keptAt),
                                   QStringLiteral("に移しました。")}));
    if (!error.isEmpty()) {
        NoticeBox(QStringLiteral(u"サンプルデ－タの選択"), error);
        return false;
    }
    // The files read before are gone from the data folder.
    ResetFileReadStates();
    return true;
}
