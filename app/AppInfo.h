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
// The first installed family of `name`'s substitutes (the name itself when none is installed).
// A font asked by it finds its face at once; asked by the Windows name, every new style first
// looks the name up in vain and builds fallback lists from the system's font configuration.
QString InstalledFamily(const QString& name);
