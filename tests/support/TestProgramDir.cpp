/*
 * Builds a temporary program folder with a text data subfolder, points the program at it and
 * resolves the data-file names there; the destructor resets those names, while QTemporaryDir
 * removes the folder.
 */
#include "TestProgramDir.h"

#include "base/DataFiles.h"
#include "base/ShiftJis.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

TestProgramDir::TestProgramDir()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    QDir(dir_.path()).mkpath(QStringLiteral("text"));
    ResetDataFiles();
    SetProgramDir(dir_.path());
    ResolveDataFiles();
}

TestProgramDir::~TestProgramDir()
{
    ResetDataFiles();
}

QString TestProgramDir::dataPath(const QString& name) const
{
    return dir_.path() + QStringLiteral("/text/") + name;
}

QString TestProgramDir::writeData(const QString& name, const QStringList& lines) const
{
    const QString p = dataPath(name);
    const QString err = WriteTextFile(p, lines);
    // Write failures become exceptions, so a test cannot go on with a missing data file.
    if (!err.isEmpty())
        throw std::runtime_error(err.toStdString());
    return p;
}

QString TestProgramDir::writeBytes(const QString& name, const QByteArray& bytes) const
{
    const QString p = dataPath(name);
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
    return p;
}
