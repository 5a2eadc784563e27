#pragma once
// Application-wide values set once at start-up.
#include <QString>

inline constexpr char16_t AppTitle[] = u"ストックル";
inline constexpr char16_t HelpFileName[] = u"TANAPJHP.HLP";

// "V 1.2.0": "V " and the first three numbers of the program's four-part file version.
extern QString VersionText;
QString MakeVersionText(const QString& fileVersion);
// The program's own file version ("1.2.0.136"), fixed by the build.
QString FileVersion();

// The help file: a bare name at start, ProgramDir + "/TANAPJHP.HLP" once the main menu is shown.
extern QString HelpFile;

// Maps the Windows Japanese font names the screens ask for onto the installed IPA fonts, so
// outlines drawn with "ＭＳ ゴシック" keep their cell widths.
void InstallFontSubstitutions();
