#pragma once
// Files and folders of the data folder and of the sample data sets.
#include "base/Dates.h"

#include <QString>
#include <QStringList>

// Appends the full path of every file in the folder and, recursively, its sub-folders; with an
// extension (with its dot, letter case ignored) only files that have it.
void ListFilesDeep(const QString& folder, const QString& extension, QStringList& list);
// Appends the names of the files directly in the folder that have the extension (without dot,
// letter case ignored) and, when namePart is given, contain it; with digitAfterPart only names
// whose character right after namePart's length is an ASCII digit. Returns how many were added.
int ListFiles(const QString& folder, const QString& extension, const QString& namePart, bool digitAfterPart,
              QStringList& list);
// Copies the file when the source exists, replacing the target; false when nothing was copied.
bool CopyIfExists(const QString& source, const QString& target);
// Creates the folder and its missing parents; "Cannot create " + path when it cannot.
QString ForceFolder(const QString& path);
// Makes sure the folder exists, then sends it with everything in it to the recycle bin. Nothing
// is deleted for good: the contents are first renamed into a dated folder beside it
// (path + ".yyyyMMdd-hhmmss"), which goes to the user's home trash only when that works cleanly
// and otherwise stays where it is (keptAt names it then). A data-folder lock inside stays, and so
// does the folder that holds it; in the data folder the backup folder stays too. True on success.
bool RecycleFolder(const QString& path, QString* keptAt = nullptr);
// The user's home trash folder when a file at path can be moved into it by a rename (same device
// as the home folder and the trash, trash folders present or made); empty otherwise.
QString UsableHomeTrash(const QString& path);
// Copies every file under source (sub-folders flattened) into target, which is emptied first when
// clearTarget is set. Returns an empty text, or why nothing was copied (a target that could not be
// cleared or created). keptAt: where the old contents were kept when they did not go to the trash.
QString CopyFolderFiles(const QString& source, const QString& target, bool clearTarget, QString* keptAt = nullptr);
// Deletes the "txt" files of DataDir whose name contains word; returns how many were found.
int DeleteDataTextFiles(const QString& word);
// The file's last-write time rounded to the nearest day.
DateValue FileDay(const QString& path);
bool DeleteFileByName(const QString& path);
// The program's file name without folder and extension.
QString ProgramBaseName();

// RecycleFolder uses the recycle bin unless switched off (tests must not fill the user's bin).
void SetUseRecycleBin(bool on);
