#pragma once
// A temporary program folder for one test: ProgramDir points at it, the data folder exists,
// and everything is removed (and the data-file names reset) when the test ends.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TestProgramDir {
public:
    TestProgramDir();
    ~TestProgramDir();
    QString path() const { return dir_.path(); }
    QString dataPath(const QString& name) const;
    // Writes lines as a Shift-JIS data file (CR LF) in the data folder and returns its path.
    QString writeData(const QString& name, const QStringList& lines) const;
    // Writes raw bytes into the data folder and returns the path.
    QString writeBytes(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};
