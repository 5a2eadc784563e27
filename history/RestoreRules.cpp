/*
 * Runs the restore from the menu. It lists the files that have backups and asks for one version
 * through a RestoreBackup question. It then confirms, restores and reports. BackupRowTexts feeds
 * both the dialog's columns and the confirmation text, so the two show the same values. byPath
 * maps the answered path back to its row. Files that need a restart get no notice here;
 * AskRestartAfterRestore is left to the caller.
 */
#include "history/RestoreRules.h"

#include "base/DataFiles.h"
#include "base/TextConv.h"

#include <QFileInfo>
#include <QLocale>
#include <QVariantList>
#include <QVariantMap>

namespace {

const QString Title = QStringLiteral(u"履歴から元に戻す");

QString LabelText(const QString& label)
{
    // An empty label reads as a plain registration.
    return label.isEmpty() ? QStringLiteral(u"登録の前") : label;
}

QString TimeText(const QDateTime& time)
{
    // A fixed, zero-padded form, independent of the system locale.
    return time.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

} // namespace

QList<BackupRow> BackupRows(const QString& fileName)
{
    QList<BackupRow> rows;
    for (const BackupInfo& info : ListBackups(fileName))
        rows << BackupRow{info, CountFileLines(info.path)};
    return rows;
}

QStringList BackupRowTexts(const BackupRow& row)
{
    const QLocale c = QLocale::c();
    // The master is recognised by its file name part, and only it counts items instead of lines.
    const bool master = row.info.fileName == FileNamePart(MasterFile);
    // An unreadable backup (lines < 0) shows a word instead of a number.
    const QString count = row.lines < 0 ? QStringLiteral(u"読めません")
                                        : c.toString(row.lines) + (master ? QStringLiteral(u" 品目") : QStringLiteral(u" 行"));
    return {TimeText(row.info.time), c.toString(row.info.size) + QStringLiteral(u" バイト"), count, LabelText(row.info.label)};
}

QStringList BackupColumnCaptions()
{
    return {QStringLiteral(u"保存した日時"), QStringLiteral(u"大きさ"), QStringLiteral(u"件数"), QStringLiteral(u"控えた時")};
}

bool RestoreNeedsRestart(const QString& fileName)
{
    return fileName == FileNamePart(MasterFile) || fileName == FileNamePart(BasicInfoFile)
           || fileName == FileNamePart(CategoryFile);
}

RestoreOutcome RunRestore(QString* restoredFile)
{
    // Cleared first, so every outcome but Restored leaves it empty.
    if (restoredFile)
        restoredFile->clear();
    const QStringList files = BackedUpFileNames();
    if (files.isEmpty()) {
        NoticeBox(Title, ListToCommaText({QStringLiteral(u"控えはまだありません。"),
                                          QStringLiteral(u"デ－タを登録すると、それまでの内容が控えとして残ります。")}));
        return RestoreOutcome::NothingKept;
    }
    Question q;
    q.kind = Kind::RestoreBackup;
    q.title = Title;
    q.lines = files;
    q.buttons = {QStringLiteral(u"元に戻す"), QStringLiteral(u"閉じる")};
    // The close button is the default.
    q.defaultButton = 1;
    QVariantList perFile;
    QHash<QString, BackupRow> byPath;
    for (const QString& file : files) {
        QVariantList rows;
        for (const BackupRow& row : BackupRows(file)) {
            rows << QVariantMap{{QStringLiteral("path"), row.info.path}, {QStringLiteral("columns"), BackupRowTexts(row)}};
            // Lets the answered path be checked against the rows actually listed.
            byPath.insert(row.info.path, row);
        }
        perFile << QVariant(rows);
    }
    q.extra.insert(QStringLiteral("rows"), perFile);
    q.extra.insert(QStringLiteral("captions"), BackupColumnCaptions());
    const Answer a = Ask(q);
    // An accepted answer whose path is not among the listed rows is treated like closing.
    if (!a.accepted() || !byPath.contains(a.text)) {
        PlaySound(Sound::Cancelled);
        return RestoreOutcome::Closed;
    }
    const BackupRow row = byPath.value(a.text);
    const QStringList texts = BackupRowTexts(row);
    // texts[0] is the time and texts[2] the item or line count, so the confirmation matches the
    // row the user picked.
    QStringList lines{QStringLiteral(u"「%1」を").arg(row.info.fileName),
                      QStringLiteral(u"%1 の控え（%2、%3）に").arg(texts[0], LabelText(row.info.label), texts[2]),
                      QStringLiteral(u"戻します。"), QString(),
                      QStringLiteral(u"今の「%1」は控えとして残すので、").arg(row.info.fileName),
                      QStringLiteral(u"この復元も後から取り消せます。"), QString(),
                      QStringLiteral(u"元に戻してよろしいですか？")};
    // Unlike the restart question, OK is not the default here.
    if (!ConfirmBox(Title, ListToCommaText(lines), false))
        return RestoreOutcome::Declined;
    // A non-empty text is the failure reason; it is shown, and the outcome is Failed.
    if (const QString error = RestoreBackup(row.info); !error.isEmpty()) {
        ErrorBox(Title, error, QStringLiteral(u"元に戻せませんでした。ファイルは変わっていません。"));
        return RestoreOutcome::Failed;
    }
    PlaySound(Sound::Ok);
    // A sheet is read when it is opened; the menu asks about the restart for the other files.
    if (!RestoreNeedsRestart(row.info.fileName))
        NoticeBox(Title, ListToCommaText({QStringLiteral(u"「%1」を元に戻しました。").arg(row.info.fileName),
                                          QStringLiteral(u"表をファイルから開くと、戻した内容になります。")}));
    // Set only after a successful restore.
    if (restoredFile)
        *restoredFile = row.info.fileName;
    return RestoreOutcome::Restored;
}

bool AskRestartAfterRestore(const QString& fileName)
{
    // The last argument makes OK the default, as the header states for this question.
    return ConfirmBox(Title, ListToCommaText({QStringLiteral(u"「%1」を元に戻しました。").arg(fileName),
                                              QStringLiteral(u"戻した内容は、プログラムを再起動すると読み込まれます。"),
                                              QStringLiteral(u"（再起動するまで、画面は戻す前の内容のままです）"), QString(),
                                              QStringLiteral(u"今すぐ再起動しますか？")}),
                      true);
}
