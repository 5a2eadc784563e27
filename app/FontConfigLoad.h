#pragma once
// The system's font configuration (fontconfig: dozens of configuration files and the font caches)
// is read the first time any text is measured or drawn, which on a cold start is the menu's first
// paint. Reading it on a thread of its own while the application and the menu are made takes it
// off that path; Qt then finds it in place. Both calls belong to the main thread.

// Starts reading the configuration on a thread of its own.
void StartFontConfigLoad();
// Returns once the configuration started by StartFontConfigLoad is in place; at once when none
// was started or it was already waited for. Called before the first font is looked up, and
// before the program ends.
void WaitForFontConfig();
