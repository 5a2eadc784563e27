// Stand-in for the foundation routines the grid tests link against, compiled only while the base
// library has no sources of its own (see CMakeLists.txt). It follows the routines' documented rules
// closely enough for the grid's tests; the real ones replace it as soon as they land.
#include "base/DataFiles.h"
#include "base/Fields.h"
#include "base/Interaction.h"
#include "base/Settings.h"
#include "base/ShiftJis.h"
#include "base/TextConv.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cmath>

// Fields holds the pieces of the most recent split; every call to SplitToFields clears it and
// resets FieldsOverflow, so callers must read it before splitting again.
std::array<QString, FieldCount> Fields;
bool FieldsOverflow = false;

// Cuts the text at its first apostrophe, trims it, splits it at separator into Fields and returns
// the number of separators seen, capped at MaxSeparators; for example "a,b'x" becomes "a,b",
// giving Fields[0] = "a", Fields[1] = "b" and a result of 1.
int SplitToFields(QChar separator, const QString& text)
{
    QString line = text;
    const qsizetype quote = line.indexOf(u'\'');
    if (quote >= 0)
        line.truncate(quote);
    line = TrimBlanks(line);
    for (QString& f : Fields)
        f.clear();
    FieldsOverflow = false;
    int n = 0;
    qsizetype start = 0;
    // The loop runs one step past the end so the last field, which has no separator after it, is
    // stored too.
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line.at(i) == separator) {
            // Pieces beyond FieldCount are dropped and only flagged through FieldsOverflow.
            if (n < FieldCount)
                Fields[size_t(n)] = line.mid(start, i - start);
            else
                FieldsOverflow = true;
            if (i == line.size())
                break;
            ++n;
            start = i + 1;
            // After MaxSeparators + 1 separators the rest of the line is ignored.
            if (n > MaxSeparators)
                break;
        }
    }
    return std::min(n, MaxSeparators);
}

// Turns the separator count into a field count by adding one only when the last field is
// non-empty: "a,b" gives 2, "a," gives 1 and an empty text gives 0.
int SplitCountFields(QChar separator, const QString& text)
{
    const int n = SplitToFields(separator, text);
    return n + (n + 1 < FieldCount && !Fields[size_t(n)].isEmpty() ? 1 : 0);
}

QString TrimBlanks(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && IsBlankChar(text.at(b)))
        ++b;
    while (e > b && IsBlankChar(text.at(e - 1)))
        --e;
    return text.mid(b, e - b);
}

// Joins the entries with commas, wrapping in double quotes any entry that contains a character at
// or below code 32, a comma or a quote, with inner quotes doubled: a "b" becomes "a ""b""".
QString ListToCommaText(const QStringList& list)
{
    QStringList out;
    for (const QString& s : list) {
        bool quote = s.isEmpty() ? false : false;
        for (QChar c : s)
            if (c.unicode() <= 32 || c == u',' || c == u'"')
                quote = true;
        if (quote) {
            QString q = s;
            q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            out << QStringLiteral("\"") + q + QStringLiteral("\"");
        } else {
            out << s;
        }
    }
    return out.join(u',');
}

// Parses comma text back into list; a quoted item runs to its closing quote with "" read as one
// quote, while an unquoted item ends at a comma or at any character up to code 32, so "a b" gives
// two items.
void CommaTextToList(const QString& text, QStringList& list, bool dropEmpty)
{
    list.clear();
    qsizetype p = 0;
    const qsizetype n = text.size();
    auto blank = [&](qsizetype i) { return i < n && text.at(i).unicode() >= 1 && text.at(i).unicode() <= 32; };
    while (blank(p))
        ++p;
    while (p < n) {
        QString s;
        if (text.at(p) == u'"') {
            ++p;
            while (p < n) {
                if (text.at(p) == u'"') {
                    if (p + 1 < n && text.at(p + 1) == u'"') {
                        s += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                s += text.at(p++);
            }
        } else {
            const qsizetype b = p;
            while (p < n && text.at(p).unicode() > 32 && text.at(p) != u',')
                ++p;
            s = text.mid(b, p - b);
        }
        if (!(dropEmpty && s.isEmpty()))
            list << s;
        while (blank(p))
            ++p;
        // A comma at the very end adds an empty item unless dropEmpty is set: "a, b," gives "a",
        // "b" and "".
        if (p < n && text.at(p) == u',') {
            if (p + 1 == n && !dropEmpty)
                list << QString();
            do
                ++p;
            while (blank(p));
        }
    }
}

QStringList CommaTextToList(const QString& text, bool dropEmpty)
{
    QStringList l;
    CommaTextToList(text, l, dropEmpty);
    return l;
}

// Keeps an optional sign followed by digits, dots and commas, drops the commas and stops at the
// first other character; "1,234.5円" gives 1234.5, while text that leaves no valid number, such as
// "abc" or "1.2.3", gives 0.
long double ParseNumber(const QString& text)
{
    QString t = TrimBlanks(text);
    qsizetype i = 0;
    QString num;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
        num += t.at(i++);
    while (i < t.size() && (IsAsciiDigit(t.at(i)) || t.at(i) == u'.' || t.at(i) == u','))
        if (t.at(i++) != u',')
            num += t.at(i - 1);
    bool ok = false;
    const double v = num.toDouble(&ok);
    return ok ? v : 0.0L;
}

double ParseFloat(const QString& text) { return double(ParseNumber(text)); }

int ParseInt(const QString& text)
{
    const long double v = std::nearbyint(ParseNumber(text));
    if (v > 2147483647.0L)
        return 2147483647;
    if (v < -2147483648.0L)
        return -2147483647 - 1;
    return int(v);
}

QString IntText(long long value) { return QString::number(value); }
QString FloatText(double value) { return QString::number(value, 'g', 15); }

QChar FoldCharToCp932(QChar c)
{
    switch (c.unicode()) {
    case 0x301C: return QChar(0xFF5E);   // wave dash
    case 0x2212: return QChar(0xFF0D);   // minus sign
    case 0x00A5: return QChar(u'\\');
    default: return c;
    }
}

QString FoldToCp932(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = FoldCharToCp932(c);
    return out;
}

// ASCII always passes and surrogates always fail; any other character, after folding, must survive
// an encode and decode through windows-31j, or Shift_JIS when that codec is missing, and come back
// unchanged.
bool IsCp932Char(QChar c)
{
    c = FoldCharToCp932(c);
    if (c.unicode() < 0x80)
        return true;
    if (c.isSurrogate())
        return false;
    QStringEncoder enc("windows-31j", QStringEncoder::Flag::Stateless);
    if (!enc.isValid())
        enc = QStringEncoder("Shift_JIS", QStringEncoder::Flag::Stateless);
    const QByteArray b = enc.encode(QString(c));
    if (enc.hasError() || b.isEmpty())
        return false;
    QStringDecoder dec("windows-31j");
    if (!dec.isValid())
        dec = QStringDecoder("Shift_JIS");
    return QString(dec.decode(b)) == QString(c);
}

// Returns the index of the first character that fails IsCp932Char, or -1 when every character
// passes, including for an empty text.
int FirstNonCp932Char(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!IsCp932Char(text.at(i)))
            return int(i);
    return -1;
}

// --- The seam -------------------------------------------------------------------------------------
namespace {
// Every question gets a default Answer and every other request does nothing, so code run without
// an installed driver neither blocks nor shows anything.
class SilentDriver : public InteractionDriver {
public:
    Answer ask(const Question&) override { return {}; }
    void playSound(int, const QString&) override {}
    void movePointer(const QPoint&, const QString&) override {}
    QPoint pointerPos() override { return {}; }
    void showHelp(const QString&) override {}
};
SilentDriver silent;
InteractionDriver* current = nullptr;
}

bool SoundOn = false;
InteractionDriver& Driver() { return current ? *current : silent; }
// Returns the previous driver so a caller can put it back; passing nullptr returns to the silent
// driver.
InteractionDriver* SetInteractionDriver(InteractionDriver* d)
{
    InteractionDriver* prev = current;
    current = d;
    return prev;
}
Answer Ask(const Question& q) { return Driver().ask(q); }

// Indices 0 to 8 map to a file name and anything else to an empty string.
QString SoundFile(int n)
{
    static const char* const files[] = {"wNO.wav", "wOK.wav", "wNO.wav", "wquest.wav", "wArara.wav",
                                        "wclik.wav", "wStart.wav", "wDING.wav", "wSubStart.WAV"};
    return n >= 0 && n <= 8 ? QString::fromLatin1(files[n]) : QString();
}

// Nothing plays unless SoundOn is set, and it starts false; out-of-range numbers are ignored as
// well.
void PlaySound(int n)
{
    if (SoundOn && !SoundFile(n).isEmpty())
        Driver().playSound(n, SoundFile(n));
}

// Each line of text becomes one line of the question, and the answer is discarded.
void InfoBox(const QString& text)
{
    Question q;
    q.kind = Kind::Info;
    q.lines = text.split(u'\n');
    q.buttons = QStringList{QStringLiteral("Yes")};
    Ask(q);
}

// The text is split as comma text, so commas and blanks both start new lines; the result is
// whether the answer was accepted.
bool NoticeBox(const QString& title, const QString& text)
{
    Question q;
    q.kind = Kind::Notice;
    q.title = title;
    q.lines = CommaTextToList(text);
    q.buttons = QStringList{QStringLiteral("OK")};
    return Ask(q).accepted();
}

// where picks the point: 0 is 15 pixels below the top centre, 2 is 15 above the bottom centre, 3
// is 10 to the right of the middle of the right edge, and any other value is the centre; for
// QRect(0, 0, 100, 50) and 0 that is (49, 15).
QPoint PointAtTarget(const QRect& r, int where)
{
    switch (where) {
    case 0: return QPoint(r.center().x(), r.top() + 15);
    case 2: return QPoint(r.center().x(), r.bottom() - 15);
    case 3: return QPoint(r.right() + 10, r.top() + r.height() / 2);
    default: return r.center();
    }
}

void PointAtRect(const QRect& r, int where, const QString& target)
{
    PlaySound(3);
    Driver().movePointer(PointAtTarget(r, where), target);
}

QPoint PointerPos() { return Driver().pointerPos(); }

// --- Settings (in memory: the tests only need a round trip) ---------------------------------------
namespace {
// Lives in a function-local static, so it exists from its first use and ResetDataFiles can empty
// it between tests.
QHash<QString, QString>& store()
{
    static QHash<QString, QString> s;
    return s;
}
// Section and key are lowercased so lookups ignore case, and the \x01 between them keeps "a" +
// "bc" apart from "ab" + "c".
QString skey(const QString& s, const QString& k) { return s.toLower() + u'\x01' + k.toLower(); }
}
QString ReadSettingText(const QString& section, const QString& key, const QString& def)
{
    return store().value(skey(section, key), def);
}
void WriteSettingText(const QString& section, const QString& key, const QString& value)
{
    store().insert(skey(section, key), value);
}

// --- Data files (the test program folder) ---------------------------------------------------------
QString ProgramDir;
QString DataDir;
void SetProgramDir(const QString& dir) { ProgramDir = dir; }
// Needs SetProgramDir first; with no program folder the data folder becomes "/text".
void ResolveDataFiles() { DataDir = ProgramDir + QStringLiteral("/text"); }
// Also wipes every stored setting, so a reset leaves no state from the previous test.
void ResetDataFiles()
{
    ProgramDir.clear();
    DataDir.clear();
    store().clear();
}
// Writes each line as UTF-8 ending in CR LF; it returns the path when the file cannot be opened
// and an empty string when it was written, and errors after opening are not reported.
QString WriteTextFile(const QString& path, const QStringList& lines)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return path;
    for (const QString& l : lines)
        f.write(l.toUtf8() + "\r\n");
    return {};
}
