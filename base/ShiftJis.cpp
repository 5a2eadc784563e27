#include "base/ShiftJis.h"

#include "base/TextConv.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <vector>

#include <unistd.h>

namespace {

constexpr const char* CodecName = "windows-31j";

QStringDecoder MakeDecoder()
{
    QStringDecoder d(CodecName, QStringConverter::Flag::Stateless);
    Q_ASSERT(d.isValid());
    return d;
}

QStringEncoder MakeEncoder()
{
    QStringEncoder e(CodecName, QStringConverter::Flag::Stateless);
    Q_ASSERT(e.isValid());
    return e;
}

// Splits bytes into lines at CR LF, LF or CR (0x0A and 0x0D never occur inside a double-byte
// character). Calls f(begin, length, lineNumber) per line; a final line end adds no empty line.
template <typename F>
void ForEachLine(const QByteArray& bytes, F f)
{
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    int line = 1;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if (c != '\n' && c != '\r')
            continue;
        f(start, i - start, line++);
        if (c == '\r' && i + 1 < n && p[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        f(start, n - start, line);
}

// The converter follows IBM's table for three control codes (0x1A, 0x1C and 0x7F are rotated);
// Windows maps them to themselves. Put them back after decoding and before encoding.
inline char16_t FromIbmControl(char16_t c)
{
    switch (c) {
    case 0x1C: return 0x1A;
    case 0x7F: return 0x1C;
    case 0x1A: return 0x7F;
    default: return c;
    }
}

inline char16_t ToIbmControl(char16_t c)
{
    switch (c) {
    case 0x1A: return 0x1C;
    case 0x1C: return 0x7F;
    case 0x7F: return 0x1A;
    default: return c;
    }
}

inline bool IsRotatedControl(char16_t c)
{
    return c == 0x1A || c == 0x1C || c == 0x7F;
}

// Single-byte forms of characters that code page 932 has no code for: the ICU table has no
// fallbacks for these, but Windows maps them best-fit and users expect them to survive.
char16_t FoldChar(char16_t u)
{
    switch (u) {
    case 0x301C: return 0xFF5E; // WAVE DASH → FULLWIDTH TILDE (what Japanese input methods produce)
    case 0x2016: return 0x2225; // DOUBLE VERTICAL LINE → PARALLEL TO
    case 0x2212: return 0xFF0D; // MINUS SIGN → FULLWIDTH HYPHEN-MINUS
    case 0x00A2: return 0xFFE0; // CENT SIGN
    case 0x00A3: return 0xFFE1; // POUND SIGN
    case 0x00AC: return 0xFFE2; // NOT SIGN
    case 0x2014: return 0x2015; // EM DASH → HORIZONTAL BAR
    case 0x00A6: return 0xFFE4; // BROKEN BAR
    case 0x00A5: return 0x005C; // YEN SIGN: the byte 0x5C is the yen sign of Japanese fonts
    case 0x203E: return 0x007E; // OVERLINE
    default: return u;
    }
}

// Five single bytes that Windows' table maps and the converter's does not: 0x80 to U+0080, and
// 0xA0, 0xFD, 0xFE, 0xFF to the private-use characters U+F8F0 to U+F8F3. They are read and
// written as Windows does, so a file that holds them opens and saves unchanged.
inline char16_t WindowsOnlyByteChar(uchar b)
{
    switch (b) {
    case 0x80: return 0x0080;
    case 0xA0: return 0xF8F0;
    case 0xFD: return 0xF8F1;
    case 0xFE: return 0xF8F2;
    case 0xFF: return 0xF8F3;
    default: return 0;
    }
}

// The byte of such a character, or -1.
inline int WindowsOnlyCharByte(char16_t u)
{
    switch (u) {
    case 0x0080: return 0x80;
    case 0xF8F0: return 0xA0;
    case 0xF8F1: return 0xFD;
    case 0xF8F2: return 0xFE;
    case 0xF8F3: return 0xFF;
    default: return -1;
    }
}

inline bool IsTrailByte(uchar b)
{
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

const std::vector<bool>& Cp932Characters();

} // namespace

QChar FoldCharToCp932(QChar c)
{
    return QChar(FoldChar(c.unicode()));
}

QString FoldToCp932(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = QChar(FoldChar(c.unicode()));
    return out;
}

QString DecodeCp932(const QByteArray& bytes, bool* ok)
{
    QStringDecoder d = MakeDecoder();
    const auto* const data = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    QString s;
    s.reserve(n);
    bool good = true;
    // The converter takes everything up to a byte only Windows maps; a double-byte character is
    // stepped over whole, since 0x80 and 0xA0 are also second bytes.
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const uchar b = data[i];
        if (IsLeadByte(b) && i + 1 < n && IsTrailByte(data[i + 1])) {
            ++i;
            continue;
        }
        if (const char16_t u = WindowsOnlyByteChar(b)) {
            s += d.decode(QByteArrayView(bytes.constData() + start, i - start));
            good = good && !d.hasError();
            s += QChar(u);
            start = i + 1;
        }
    }
    s += d.decode(QByteArrayView(bytes.constData() + start, n - start));
    good = good && !d.hasError();
    if (ok)
        *ok = good;
    for (QChar& c : s)
        if (IsRotatedControl(c.unicode()))
            c = QChar(FromIbmControl(c.unicode()));
    return s;
}

namespace {
// The text as the converter expects it: look-alikes folded, control codes rotated.
QString ForEncoder(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = QChar(ToIbmControl(FoldChar(c.unicode())));
    return out;
}
} // namespace

namespace {
// Appends the code page 932 bytes of a text prepared by ForEncoder. False, with the bytes up to
// there appended, when a character has no code: the converter has one-way fallbacks (U+F86F would
// become the code of "№") that no table of stored characters lists, and those are refused too, so
// that what can be written is exactly what the character check accepts.
// The same into a buffer: `dst` has room for e.requiredSpace(text.size()) bytes and is moved past
// what was written.
bool AppendEncodedAt(QStringEncoder& e, QStringView text, char*& dst)
{
    const std::vector<bool>& table = Cp932Characters();
    const char16_t* const p = text.utf16();
    const qsizetype n = text.size();
    qsizetype start = 0;
    auto flush = [&](qsizetype end) {
        if (end > start)
            dst = e.appendToBuffer(dst, QStringView(p + start, end - start));
        return !e.hasError();
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = p[i];
        if (u < 0x80)
            continue;
        if (const int b = WindowsOnlyCharByte(u); b >= 0) {
            if (!flush(i))
                return false;
            *dst++ = char(b);
            start = i + 1;
        } else if (!table[u]) {
            flush(i);
            return false;
        }
    }
    return flush(n);
}

bool AppendEncoded(QStringEncoder& e, QStringView text, QByteArray& out)
{
    const qsizetype old = out.size();
    out.resize(old + e.requiredSpace(text.size()));
    char* dst = out.data() + old;
    const bool ok = AppendEncodedAt(e, text, dst);
    out.truncate(dst - out.constData());
    return ok;
}
} // namespace

QByteArray EncodeCp932(const QString& text, bool* ok)
{
    QStringEncoder e = MakeEncoder();
    QByteArray b;
    b.reserve(text.size() * 2);
    const bool good = AppendEncoded(e, ForEncoder(text), b);
    if (ok)
        *ok = good;
    return b;
}

namespace {
// Every character some code of code page 932 stands for, found once by decoding every code: the
// editors ask this for each typed or pasted character, so it must not open a converter per call.
const std::vector<bool>& Cp932Characters()
{
    static const std::vector<bool> table = [] {
        std::vector<bool> t(0x10000, false);
        for (char16_t u = 1; u < 0x80; ++u)
            t[u] = true;
        for (int b = 0x80; b <= 0xFF; ++b)
            if (const char16_t u = WindowsOnlyByteChar(uchar(b)))
                t[u] = true;
        QStringDecoder d = MakeDecoder();
        auto mark = [&](const QByteArray& code) {
            const QString s = d.decode(code);
            // Unassigned codes come back as the converter's substitute or as more than one character.
            if (s.size() == 1 && s[0].unicode() >= 0x80 && s[0] != QChar(QChar::ReplacementCharacter))
                t[s[0].unicode()] = true;
        };
        for (int b = 0xA1; b <= 0xDF; ++b)
            mark(QByteArray(1, char(b)));
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (lead > 0x9F && lead < 0xE0)
                continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail)
                if (trail != 0x7F)
                    mark(QByteArray().append(char(lead)).append(char(trail)));
        }
        return t;
    }();
    return table;
}
} // namespace

bool IsCp932Char(QChar c)
{
    return Cp932Characters()[FoldChar(c.unicode())];
}

int FirstNonCp932Char(const QString& text)
{
    bool ok = false;
    EncodeCp932(text, &ok);
    if (ok)
        return -1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!IsCp932Char(text[i]))
            return int(i);
    return -1;
}

QString DescribeChar(QChar c)
{
    return QStringLiteral("「%1」(U+%2)").arg(c).arg(c.unicode(), 4, 16, QChar(u'0')).toUpper();
}

TextFileResult ReadTextFile(const QString& path, const LineVisitor& visit)
{
    TextFileResult r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("%1 を読めません: %2").arg(QDir::toNativeSeparators(path), f.errorString());
        return r;
    }
    // Map the file where the platform lets us; read it otherwise.
    QByteArray bytes;
    const qint64 fileSize = f.size();
    if (uchar* mapped = fileSize > 0 ? f.map(0, fileSize) : nullptr) {
        bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(fileSize));
    } else {
        bytes = f.readAll();
        if (f.error() != QFileDevice::NoError) {
            r.error = QStringLiteral("%1 を読めません: %2").arg(QDir::toNativeSeparators(path), f.errorString());
            return r;
        }
    }

    // Decode in pieces that end at a line end (0x0A and 0x0D never occur inside a double-byte
    // character) into one reused buffer, and cut the lines out while the piece is in the cache.
    QStringDecoder d = MakeDecoder();
    constexpr qsizetype Piece = 128 * 1024;
    QString partial; // the start of a line that runs on into the next piece
    QList<char16_t> buffer;
    const char* const data = bytes.constData();
    const qsizetype n = bytes.size();
    // Room for the lines as the first piece suggests (a master's lines are much alike), so the
    // list needs neither growing nor squeezing afterwards.
    bool reserved = false;
    const auto visitLast = [&] {
        if (visit)
            visit(r.lines.size() - 1, r.lines.back());
    };
    bool broken = false;
    bool pendingCr = false; // a piece ended right after a CR: an LF opening the next one belongs to it
    for (qsizetype at = 0; at < n && !broken;) {
        // A piece ends after a line end (or at the end of the file), never inside a character; a
        // line longer than a piece makes its piece longer.
        qsizetype end = std::min(n, at + Piece);
        while (end < n && data[end - 1] != '\n' && data[end - 1] != '\r')
            ++end;
        const QByteArrayView piece(data + at, end - at);
        buffer.resize(d.requiredSpace(piece.size()));
        const QChar* const outEnd = d.appendToBuffer(reinterpret_cast<QChar*>(buffer.data()), piece);
        if (d.hasError()) {
            broken = true;
            break;
        }
        char16_t* p = reinterpret_cast<char16_t*>(buffer.data());
        char16_t* const e = reinterpret_cast<char16_t*>(const_cast<QChar*>(outEnd));
        if (pendingCr && p < e && *p == u'\n')
            ++p;
        pendingCr = false;
        const char16_t* start = p;
        for (; p < e; ++p) {
            const char16_t c = *p;
            if (c > u'\r') {
                if (IsRotatedControl(c))
                    *p = FromIbmControl(c);
                continue;
            }
            if (c == 0) {
                broken = true;
                break;
            }
            if (c != u'\n' && c != u'\r')
                continue;
            if (partial.isEmpty()) {
                r.lines.emplace_back(reinterpret_cast<const QChar*>(start), p - start);
            } else {
                partial.append(reinterpret_cast<const QChar*>(start), p - start);
                r.lines.push_back(std::move(partial));
                partial = QString();
            }
            visitLast();
            if (c == u'\r') {
                if (p + 1 < e && p[1] == u'\n')
                    ++p;
                else if (p + 1 == e)
                    pendingCr = true;
            }
            start = p + 1;
        }
        if (!broken && start < e)
            partial.append(reinterpret_cast<const QChar*>(start), e - start);
        if (!reserved && end < n) { // (a file read in one piece has its lines already)
            reserved = true;
            // (Bounded: a piece of very short lines must not reserve for a file of them.)
            const double perByte = double(r.lines.size() + 1) / double(end);
            r.lines.reserve(std::min(qsizetype(perByte * double(n) * 1.02), n / 16) + 16);
        }
        at = end;
    }
    if (!broken && !partial.isEmpty()) {
        r.lines.push_back(std::move(partial)); // the last line has no line end
        visitLast();
    }
    if (!broken)
        return r;
    r.lines.clear();

    // The converter stops at the single bytes only Windows maps (and at anything broken): read
    // line by line with them, and name the first line that is broken after all.
    int badLine = 0;
    ForEachLine(bytes, [&](qsizetype begin, qsizetype len, int line) {
        if (badLine)
            return;
        const QByteArray part = QByteArray::fromRawData(bytes.constData() + begin, len);
        bool ok = false;
        QString s = DecodeCp932(part, &ok);
        if (!ok || s.contains(QChar(0))) {
            badLine = line;
        } else {
            r.lines.push_back(std::move(s));
            visitLast();
        }
    });
    if (!badLine)
        return r;
    r.lines.clear();
    r.badLine = badLine;
    r.error = QStringLiteral("%1 の %2 行目に Shift-JIS でない文字があります。ファイルは読み込みませんでした。")
                  .arg(QDir::toNativeSeparators(path))
                  .arg(badLine);
    return r;
}

namespace {
// The code of every character as the converter writes it (a double-byte code as lead * 256 +
// trail), looked up in one step; 0 where there is none, and for the line breaks and NUL, which a
// line may not hold. Built once, by the converter itself: every character some code stands for,
// encoded in one call and cut apart again, so a file written through this table is byte for byte
// what the converter writes, the preferred code of duplicates included. Empty if that ever failed.
const std::vector<quint16>& Cp932Codes()
{
    static const std::vector<quint16> codes = [] {
        const std::vector<bool>& known = Cp932Characters();
        std::vector<char16_t> chars;
        QString text;
        for (uint u = 1; u < 0x10000; ++u)
            if (known[u] && u != u'\r' && u != u'\n') {
                chars.push_back(char16_t(u));
                text += QChar(ToIbmControl(char16_t(u)));
            }
        QStringEncoder e = MakeEncoder();
        QByteArray bytes(e.requiredSpace(text.size()), Qt::Uninitialized);
        char* dst = bytes.data();
        if (!AppendEncodedAt(e, text, dst))
            return std::vector<quint16>();
        std::vector<quint16> t(0x10000, 0);
        const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
        const auto* const end = reinterpret_cast<const uchar*>(dst);
        for (const char16_t u : chars) {
            if (p >= end)
                return std::vector<quint16>();
            const uchar b = *p++;
            if (IsLeadByte(b)) {
                if (p >= end)
                    return std::vector<quint16>();
                t[u] = quint16(b << 8 | *p++);
            } else {
                t[u] = b;
            }
        }
        return p == end ? t : std::vector<quint16>();
    }();
    return codes;
}

// How the table encoder ended.
enum class ByTable { Done, NoCode, NotPut };

// The whole file in one pass: the lines folded as ForEncoder folds them, each ended by CR LF, and
// encoded through the table into a small buffer that is handed to `put` whenever the next line
// might not fit. The buffer stays in the processor's cache, and no copy of the whole text, folded
// or encoded, is ever made: a big master's bytes go to the file as they are made. NoCode when a
// line holds a line break or a NUL, or a character has no code: the line-by-line encoder then
// names the line (what was put before is of no use then).
ByTable EncodeByTable(const QStringList& lines, const std::function<bool(const char*, qsizetype)>& put)
{
    const std::vector<quint16>& codes = Cp932Codes();
    if (codes.empty())
        return ByTable::NoCode;
    constexpr qsizetype Piece = qsizetype(1) << 19;
    std::vector<uchar> buffer(Piece);
    uchar* dst = buffer.data();
    const auto flush = [&] {
        const qsizetype n = dst - buffer.data();
        dst = buffer.data();
        return n == 0 || put(reinterpret_cast<const char*>(buffer.data()), n);
    };
    constexpr qsizetype Ahead = 8;
    const qsizetype count = lines.size();
    for (qsizetype i = 0; i < count; ++i) {
        const QString& line = lines[i];
        // The lines lie wherever they were made (a sorted master far from the order it was read
        // in): ask for the start of one a few lines ahead while this one is encoded.
        if (i + Ahead < count) {
            const char* ahead = reinterpret_cast<const char*>(lines[i + Ahead].constData());
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
            __builtin_prefetch(ahead + 128);
        }
        // Two bytes a character at most, and the line end.
        const qsizetype most = line.size() * 2 + 2;
        if (buffer.data() + buffer.size() - dst < most) {
            if (!flush())
                return ByTable::NotPut;
            if (qsizetype(buffer.size()) < most) {
                buffer.resize(most);
                dst = buffer.data();
            }
        }
        for (const QChar c : line) {
            // (A surrogate, half of a character outside the table, has no code.)
            const quint16 code = codes[FoldChar(c.unicode())];
            if (code == 0)
                return ByTable::NoCode;
            if (code > 0xFF)
                *dst++ = uchar(code >> 8);
            *dst++ = uchar(code);
        }
        *dst++ = '\r';
        *dst++ = '\n';
    }
    return flush() ? ByTable::Done : ByTable::NotPut;
}

// The line by line way through the converter: slower, but it names the line and the character
// that cannot be stored.
QString EncodeLineByLine(const QString& path, const QStringList& lines, QByteArray& out)
{
    out = QByteArray();
    qsizetype estimate = 0;
    for (const QString& l : lines)
        estimate += l.size() * 2 + 2;
    out.reserve(estimate);

    QStringEncoder e = MakeEncoder();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = ForEncoder(lines[i]);
        // A line break inside a line would split the record when the file is read again.
        if (line.contains(u'\r') || line.contains(u'\n'))
            return QStringLiteral("%1 の %2 行目に改行が含まれています。ファイルは書き込みませんでした。")
                .arg(QDir::toNativeSeparators(path))
                .arg(i + 1);
        if (!AppendEncoded(e, line, out) || line.contains(QChar(0))) {
            const int at = FirstNonCp932Char(lines[i]);
            const QChar bad = at >= 0 ? lines[i][at] : QChar(0);
            return QStringLiteral("%1 の %2 行目の文字 %3 は Shift-JIS で保存できません。ファイルは書き込みませんでした。")
                .arg(QDir::toNativeSeparators(path))
                .arg(i + 1)
                .arg(DescribeChar(bad));
        }
        out += "\r\n";
    }
    return {};
}

// Writes a whole file through a temporary one: `fill` writes the bytes (an error from it, or a
// failed write, leaves the file as it was), `beforeReplace` runs before the new file takes the name.
QString WriteFileWith(const QString& path, const std::function<QString(QIODevice&)>& fill,
                      const std::function<QString()>& beforeReplace)
{
    QSaveFile f(path);
    const auto cannotWrite = [&] {
        return QStringLiteral("%1 に書き込めません: %2").arg(QDir::toNativeSeparators(path), f.errorString());
    };
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return cannotWrite();
    const QString error = fill(f);
    if (f.error() != QFileDevice::NoError)
        return cannotWrite();
    if (!error.isEmpty()) {
        f.cancelWriting();
        return error;
    }
    if (beforeReplace) {
        // The new bytes reach the disk before the step (the commit would sync them after it), so
        // that what the step leaves (the old file's second name as its version) is followed at
        // once by the rename: a crash in between then leaves a moment, not the length of a sync.
        if (f.handle() >= 0)
            ::fdatasync(f.handle());
        if (QString stepError = beforeReplace(); !stepError.isEmpty()) {
            f.cancelWriting();
            return stepError;
        }
    }
    if (!f.commit())
        return cannotWrite();
    return {};
}
} // namespace

QString WriteFileBytes(const QString& path, const QByteArray& bytes, const std::function<QString()>& beforeReplace)
{
    return WriteFileWith(
        path,
        [&](QIODevice& f) {
            f.write(bytes);
            return QString();
        },
        beforeReplace);
}

QString WriteEncodedFile(const QString& path, const QStringList& lines, const std::function<QString()>& beforeReplace)
{
    bool byTable = true;
    const QString error = WriteFileWith(
        path,
        [&](QIODevice& f) {
            const auto write = [&](const char* bytes, qsizetype n) { return f.write(bytes, n) == n; };
            byTable = EncodeByTable(lines, write) != ByTable::NoCode;
            // Not a message for the user: the line by line way below gives the one that names the line.
            return byTable ? QString() : QStringLiteral("no code");
        },
        beforeReplace);
    if (byTable)
        return error;
    QByteArray bytes;
    if (QString named = EncodeLineByLine(path, lines, bytes); !named.isEmpty())
        return named;
    return WriteFileBytes(path, bytes, beforeReplace);
}

QString WriteTextFile(const QString& path, const QStringList& lines)
{
    return WriteEncodedFile(path, lines);
}
