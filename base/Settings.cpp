/*
 * Keeps a settings file as a list of text lines edited in place, so comments, order and unknown
 * lines survive a save. IniFile looks up section headers and key lines by case-insensitive name on
 * every call and keeps no index. The free Read and Write functions go through one in-memory
 * SettingsCache. It reloads the file when its path or its on-disk stamp changes, and saves after
 * each write, or once at the end of the outermost SettingsBatch. Changes held by a batch are
 * replayed onto every reload. Save errors go to a replaceable reporter, once per distinct message.
 */
#include "base/Settings.h"

#include "base/DataFiles.h"
#include "base/Interaction.h"
#include "base/ShiftJis.h"
#include "base/TextConv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <vector>

namespace {

bool IsSectionLine(const QString& trimmed, QString* name)
{
    // A header is any trimmed line starting with '[' that holds a ']'. The name lies between '['
    // and the first ']' and is trimmed, so "[ Main ] x" names "Main".
    if (!trimmed.startsWith(u'[') || !trimmed.contains(u']'))
        return false;
    if (name)
        *name = trimmed.mid(1, trimmed.indexOf(u']') - 1).trimmed();
    return true;
}

// A line "key=value": key and value trimmed; a value quoted at both ends loses its quotes.
bool SplitKeyLine(const QString& line, QString* key, QString* value)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    const QString k = line.left(eq).trimmed();
    // An empty key or one starting with ';' is no key, so a line such as "; a=b" is skipped as a
    // comment.
    if (k.isEmpty() || k.startsWith(u';'))
        return false;
    if (key)
        *key = k;
    if (value) {
        QString v = line.mid(eq + 1).trimmed();
        // Quotes are removed only when the same kind opens and closes the value; "'x\"" keeps
        // both.
        if (v.size() >= 2 && ((v.startsWith(u'"') && v.endsWith(u'"')) || (v.startsWith(u'\'') && v.endsWith(u'\''))))
            v = v.mid(1, v.size() - 2);
        *value = v.left(MaxSettingLength);
    }
    return true;
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

void DefaultReport(const QString& message)
{
    ErrorBox(QStringLiteral("エラー"), message);
}

// What was reported in this run: the screens write their keys one by one at the end, and a file
// that cannot take one cannot take the next either.
QStringList& Reported()
{
    // Lives for the whole run and is emptied only when a new reporter is installed.
    static QStringList reported;
    return reported;
}

std::function<void(const QString&)>& Reporter()
{
    static std::function<void(const QString&)> r = DefaultReport;
    return r;
}

void Report(const QString& message)
{
    // A message already reported in this run is dropped, so a failing file reports once, not once
    // per key.
    if (Reported().contains(message))
        return;
    Reported() << message;
    if (Reporter())
        Reporter()(message);
}

// A line break inside a value would start a new line of the file: keep values on one line.
QString OneLine(const QString& value)
{
    QString v = value;
    // Each break becomes one blank, so "a\r\nb" is written as "a  b".
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    return v;
}

} // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

bool IniFile::load()
{
    lines_.clear();
    // A missing file leaves the object empty but readable, so a later save creates the file.
    readable_ = true;
    if (!QFileInfo::exists(path_))
        return false;
    const TextFileResult r = ReadTextFile(path_);
    if (!r.ok()) {
        // Keep the file as it is: a later save must not overwrite what we could not read.
        readable_ = false;
        loadError_ = r.error;
        return false;
    }
    lines_ = r.lines;
    return true;
}

QString IniFile::save()
{
    // After a failed read, save writes nothing and returns the read error, keeping the unreadable
    // file intact.
    if (!readable_)
        return loadError_;
    return WriteTextFile(path_, lines_);
}

qsizetype IniFile::sectionLine(const QString& section) const
{
    QString name;
    // The first header with that name wins; keys under a later duplicate header are neither read
    // nor written.
    for (qsizetype i = 0; i < lines_.size(); ++i)
        if (IsSectionLine(lines_[i].trimmed(), &name) && SameName(name, section))
            return i;
    return -1;
}

qsizetype IniFile::sectionEnd(qsizetype header) const
{
    // A section runs to the next header or the end of the file, blank and comment lines included.
    qsizetype i = header + 1;
    while (i < lines_.size() && !IsSectionLine(lines_[i].trimmed(), nullptr))
        ++i;
    return i;
}

qsizetype IniFile::keyLine(const QString& section, const QString& key) const
{
    const qsizetype h = sectionLine(section);
    if (h < 0)
        return -1;
    const qsizetype end = sectionEnd(h);
    QString k;
    // The first matching key line wins; later duplicates are ignored.
    for (qsizetype i = h + 1; i < end; ++i)
        if (SplitKeyLine(lines_[i], &k, nullptr) && SameName(k, key))
            return i;
    return -1;
}

bool IniFile::hasSection(const QString& section) const
{
    return sectionLine(section) >= 0;
}

bool IniFile::hasKey(const QString& section, const QString& key) const
{
    return keyLine(section, key) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList out;
    QString name;
    for (const QString& l : lines_)
        if (IsSectionLine(l.trimmed(), &name) && !out.contains(name, Qt::CaseInsensitive))
            out << name;
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    const qsizetype h = sectionLine(section);
    if (h < 0)
        return out;
    const qsizetype end = sectionEnd(h);
    QString k;
    for (qsizetype i = h + 1; i < end; ++i)
        if (SplitKeyLine(lines_[i], &k, nullptr) && !out.contains(k, Qt::CaseInsensitive))
            out << k;
    return out;
}

QString IniFile::readText(const QString& section, const QString& key, const QString& def) const
{
    const qsizetype i = keyLine(section, key);
    if (i < 0)
        return def;
    QString v;
    // A present key with nothing after '=' yields an empty text, not def.
    SplitKeyLine(lines_[i], nullptr, &v);
    return v;
}

int IniFile::readInt(const QString& section, const QString& key, int def) const
{
    int v = 0;
    // A missing key, an empty value or a text that does not parse all give def, e.g. "x=abc".
    return ParseSettingInt(readText(section, key, QString()), v) ? v : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    // Any non-zero number is true ("2" too); a non-numeric text falls back to def.
    return readInt(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeText(const QString& section, const QString& key, const QString& value)
{
    const QString line = key + u'=' + OneLine(value);
    const qsizetype k = keyLine(section, key);
    if (k >= 0) {
        // The whole line is replaced, so the key's spelling becomes the one passed in and any
        // quotes around the old value go.
        lines_[k] = line;
        return;
    }
    const qsizetype h = sectionLine(section);
    if (h < 0) {
        // A new section is appended at the end of the file without a blank line before it.
        lines_ << u'[' + section + u']' << line;
        return;
    }
    // After the last non-empty line of the section, so a blank separator line stays in place.
    qsizetype at = sectionEnd(h);
    // Example: lines "[A]", "x=1", "", "[B]": sectionEnd gives 3, at steps back to 2, and the new
    // key goes before the blank line.
    while (at > h + 1 && lines_[at - 1].trimmed().isEmpty())
        --at;
    lines_.insert(at, line);
}

void IniFile::writeInt(const QString& section, const QString& key, int value)
{
    writeText(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeText(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::eraseSection(const QString& section)
{
    qsizetype h;
    // Repeats until no header of that name is left, removing every duplicate section, each from
    // its header up to the next header.
    while ((h = sectionLine(section)) >= 0)
        lines_.remove(h, sectionEnd(h) - h);
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    const qsizetype k = keyLine(section, key);
    // Only the first matching key line is removed; a duplicate below it then becomes visible.
    if (k >= 0)
        lines_.removeAt(k);
}

bool ParseSettingInt(const QString& text, int& value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    // "$FF" and "0xff" both read as hex, with at most 8 digits; "$FFFFFFFF" gives -1.
    if (t.startsWith(u'$') || t.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        const QString digits = t.mid(t.startsWith(u'$') ? 1 : 2);
        if (digits.isEmpty() || digits.size() > 8)
            return false;
        const uint u = digits.toUInt(&ok, 16);
        if (!ok)
            return false;
        value = static_cast<int>(u); // eight hex digits wrap, as colour codes expect
        return true;
    }
    // Decimal must be a whole int: "12a" or a value beyond int's range is rejected.
    const int v = t.toInt(&ok, 10);
    if (!ok)
        return false;
    value = v;
    return true;
}

QString SettingsFilePath()
{
    // The program folder is resolved on first use if nobody resolved it yet.
    if (ProgramDir.isEmpty())
        ResolveDataFiles();
    return ProgramDir + QStringLiteral("/stockle.INI");
}

std::unique_ptr<IniFile> SettingsFile()
{
    auto f = std::make_unique<IniFile>(SettingsFilePath());
    // The load result is ignored; a missing file simply yields an empty object.
    f->load();
    return f;
}

namespace {

// What identifies one state of the file on disk: a write through a temporary file changes the
// inode, an edit in place the modification time or the size.
struct DiskStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const DiskStamp&) const = default;
};

DiskStamp StampOf(const QString& path)
{
    struct stat st {};
    // A failed stat gives the all-default stamp, so a file that stays missing compares equal and
    // is not reloaded each time.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true,
            static_cast<quint64>(st.st_dev),
            static_cast<quint64>(st.st_ino),
            static_cast<qint64>(st.st_size),
            static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            static_cast<qint64>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

std::function<void(const QString&)>& Watcher()
{
    static std::function<void(const QString&)> w;
    return w;
}

using Change = std::function<void(IniFile&)>;

// The settings file of this run, held in memory.
class SettingsCache {
public:
    // The file as it is now, read again only when the program folder or the file on disk changed.
    IniFile& file()
    {
        const QString path = SettingsFilePath();
        // When the path changed while a batch holds changes, they are saved to the old file first,
        // because flush writes file_.
        if (file_ && file_->path() != path && !pending_.empty())
            flush(); // what a batch changed belongs to the file it was read from
        const DiskStamp now = StampOf(path);
        // Reload when nothing is loaded yet, the path changed, or the file changed on disk since
        // it was last read or saved.
        if (!file_ || file_->path() != path || now != stamp_) {
            file_ = std::make_unique<IniFile>(path);
            file_->load();
            stamp_ = now;
            // Changes held by an open batch go on top of the file as it is now.
            for (const Change& change : pending_)
                change(*file_);
        }
        return *file_;
    }

    void change(const Change& change)
    {
        // The change is applied at once, so reads inside a batch already see it.
        change(file());
        if (depth_ > 0)
            pending_.push_back(change);
        else
            save();
    }

    void begin() { ++depth_; }

    void end()
    {
        // Only the outermost end flushes; nested batches just count down.
        if (--depth_ == 0 && !pending_.empty()) {
            // file() picks up any change on disk and replays the held changes onto it before it is
            // saved.
            file();
            flush();
        }
    }

private:
    void flush()
    {
        save();
        pending_.clear();
    }

    void save()
    {
        const QString err = file_->save();
        // The stamp is taken after our own save, so our own write does not trigger a reload.
        stamp_ = StampOf(file_->path());
        if (Watcher())
            Watcher()(file_->path());
        // The watcher hears of every save attempt, failed or not, before the error is reported.
        if (!err.isEmpty())
            Report(err);
    }

    std::unique_ptr<IniFile> file_;
    DiskStamp stamp_;
    std::vector<Change> pending_;
    int depth_ = 0;
};

SettingsCache& Cache()
{
    static SettingsCache cache;
    return cache;
}

} // namespace

bool ReadSettingBool(const QString& section, const QString& key, bool def)
{
    return Cache().file().readBool(section, key, def);
}

int ReadSettingInt(const QString& section, const QString& key, int def)
{
    return Cache().file().readInt(section, key, def);
}

QString ReadSettingText(const QString& section, const QString& key, const QString& def)
{
    return Cache().file().readText(section, key, def);
}

void WriteSettingBool(const QString& section, const QString& key, bool value)
{
    // The lambda captures by value because a batch may replay it after the caller's arguments are
    // gone.
    Cache().change([=](IniFile& f) { f.writeBool(section, key, value); });
}

void WriteSettingInt(const QString& section, const QString& key, int value)
{
    Cache().change([=](IniFile& f) { f.writeInt(section, key, value); });
}

void WriteSettingText(const QString& section, const QString& key, const QString& value)
{
    Cache().change([=](IniFile& f) { f.writeText(section, key, value); });
}

SettingsBatch::SettingsBatch()
{
    Cache().begin();
}

SettingsBatch::~SettingsBatch()
{
    Cache().end();
}

void SetSettingsErrorReporter(std::function<void(const QString&)> reporter)
{
    // A null reporter restores the default; clearing the list lets earlier messages reach the new
    // reporter again.
    Reporter() = reporter ? std::move(reporter) : std::function<void(const QString&)>(DefaultReport);
    Reported().clear();
}

void SetSettingsWriteWatcher(std::function<void(const QString&)> watcher)
{
    Watcher() = std::move(watcher);
}
