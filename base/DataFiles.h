#pragma once
// The data folder beside the program, its fixed files and the dated sheet file names.
#include <QString>
#include <QStringList>

// Paths use the platform's separator; they are recomputed by ResolveDataFiles.
extern QString ProgramDir;            // folder of the running program, no trailing separator
extern QString DataDir;               // ProgramDir/text
extern QString ScrJpgDir;             // ProgramDir/ScrJpg
extern QString BasicInfoFile;         // DataDir/Prg基本.txt
extern QString CategoryFile;          // DataDir/棚卸分類.txt
extern QString MasterFile;            // DataDir/品目Mas.txt
extern QString StocktakeExt;          // "zik"
extern QString OrderExt;              // "ord"
extern QString CurrentStocktakeFile;  // today's dated stocktake sheet until the screen changes it
extern QString CurrentOrderFile;

// Sets ProgramDir (tests and the relaunch use it); ResolveDataFiles then derives the rest from it.
void SetProgramDir(const QString& dir);
// Computes every value above; ProgramDir from the running program when it is still empty.
void ResolveDataFiles();
// Empties every value (tests).
void ResetDataFiles();

// Removes what interrupted saves left beside the data files: name + "." + six letters or digits,
// where name is one of the fixed data files or a sheet or tree file. Returns the removed names.
QStringList RemoveSaveLeftovers(const QString& folder);
// Whether the folder holds any file of the user's (the data-folder lock is not one).
bool FolderHoldsData(const QString& folder);

// DataDir + "/" + name.
QString DataPath(const QString& name);
// folder + yymmdd + ext, or yymmdd001 … yymmdd999 when taken; ext with or without its dot.
QString DatedFileName(const QString& folder, const QString& ext);
// Offers the dated name when the file name does not begin with a digit (asks through the seam).
QString OfferDatedName(const QString& path);
// Save and open choosers starting in DataDir; the chosen name is always placed in DataDir.
bool ChooseSaveFile(const QString& ext, QString& path);
bool ChooseOpenFile(const QString& ext, QString& path);

// The file name part of a path, and the extension without its dot.
QString FileNamePart(const QString& path);
QString FolderPart(const QString& path);
QString ExtensionPart(const QString& path);
