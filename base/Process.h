#pragma once
// Starting another program without waiting for it.
#include <QString>

// Starts the command line as a new process and does not wait. The line is split like a shell
// would split it (quotes group words) but no shell runs it. A program named without a folder is
// looked for beside this program first, then in the usual places. Returns whether it started;
// callers report nothing when it did not.
bool RunProgram(const QString& commandLine);
