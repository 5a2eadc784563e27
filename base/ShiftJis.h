#pragma once
// The one place where text meets bytes: the data files are code page 932 (Shift-JIS) with CR LF.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

struct TextFileResult {
    QStringList lines;
    QString error;   // empty on success; otherwise names the file and the line
    int badLine = 0; // the first line that is not code page 932 (1-based), 0 when none was found
    bool ok() const { return error.isEmpty(); }
};

// Called for every line as it is read, while its text is still in the processor's cache; it may
// change the line. A reader that has to start over calls it again from index 0.
using LineVisitor = std::function<void(qsizetype index, QString& line)>;

// Reads a whole file into lines (CR LF, LF or CR end a line; a final line end adds no empty line).
// A missing or unreadable file, or bytes that are not code page 932, give an error and no lines.
TextFileResult ReadTextFile(const QString& path, const LineVisitor& visit = {});

// Writes the lines whole, each ended by CR LF, through a temporary file that replaces the old one
// only when everything was written. Returns an empty text on success, otherwise the reason; on any
// failure (a character code page 932 cannot hold, a full disk, a read-only folder) nothing changes.
QString WriteTextFile(const QString& path, const QStringList& lines);
// Writes bytes whole through a temporary file. `beforeReplace`, when given, runs once the new bytes
// are written beside the file and before they take its name; an error from it leaves the file as it
// was and is returned.
QString WriteFileBytes(const QString& path, const QByteArray& bytes,
                       const std::function<QString()>& beforeReplace = {});
// WriteTextFile with a step before the new file takes the name, as WriteFileBytes. The bytes go to
// the temporary file as they are encoded, never held whole.
QString WriteEncodedFile(const QString& path, const QStringList& lines,
                         const std::function<QString()>& beforeReplace = {});

// Decoding and encoding of one text. `ok` (when given) tells whether every byte / character was valid.
QString DecodeCp932(const QByteArray& bytes, bool* ok = nullptr);
QByteArray EncodeCp932(const QString& text, bool* ok = nullptr);

// Characters that look the same but come from other Japanese encodings (wave dash, minus sign, the
// yen sign …) are turned into their code page 932 form, so that text typed or pasted from other
// programs can be stored. Everything else is returned unchanged.
QString FoldToCp932(const QString& text);
QChar FoldCharToCp932(QChar c);

// True when code page 932 can hold the character (after folding).
bool IsCp932Char(QChar c);
// Index of the first character code page 932 cannot hold, or -1.
int FirstNonCp932Char(const QString& text);
// "「X」(U+XXXX)" for messages about a character that cannot be stored.
QString DescribeChar(QChar c);
