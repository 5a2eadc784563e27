/*
 * Splits a command line with Qt's shell-like rules and resolves a bare program name, first in this
 * program's folder and then on the executable search path. It then starts the program detached.
 */
#include "base/Process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

bool RunProgram(const QString& commandLine)
{
    QStringList args = QProcess::splitCommand(commandLine);
    if (args.isEmpty())
        return false;
    QString program = args.takeFirst();
    // A name containing a folder separator is passed on unchanged.
    if (!program.contains(u'/') && !program.contains(QDir::separator())) {
        // Our own folder first, like the platform's search for a started program.
        const QString own = QCoreApplication::applicationDirPath() + u'/' + program;
        const QFileInfo fi(own);
        if (fi.isFile() && fi.isExecutable()) {
            program = own;
        } else {
            const QString found = QStandardPaths::findExecutable(program);
            // Found nowhere: fail here instead of handing the bare name to startDetached.
            if (found.isEmpty())
                return false;
            program = found;
        }
    }
    return QProcess::startDetached(program, args);
}
