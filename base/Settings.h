#pragma once
// The settings file beside the program (stockle.INI): Windows profile format, Shift-JIS, CR LF.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <type_traits>

// One profile file held in memory as its lines, so that comments, odd lines and the order of
// everything survive a write. Section and key names compare without regard to letter case; of
// duplicate sections or keys the first counts. Reading never fails: a missing file is empty.
// `save` writes the whole file at once; a file that could not be read is never overwritten.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return path_; }
    bool load();   // false (and empty) when the file is missing or unreadable
    QString save(); // empty text on success, otherwise the reason naming the file

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    QString readText(const QString& section, const QString& key, const QString& def) const;
    int readInt(const QString& section, const QString& key, int def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;

    void writeText(const QString& section, const QString& key, const QString& value);
    void writeInt(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);

    const QStringList& lines() const { return lines_; }

private:
    qsizetype sectionLine(const QString& section) const;
    qsizetype sectionEnd(qsizetype header) const;
    qsizetype keyLine(const QString& section, const QString& key) const;

    QString path_;
    QStringList lines_;
    bool readable_ = true;
    QString loadError_;
};

// Values are read up to this many characters.
inline constexpr int MaxSettingLength = 2047;

// Integer reading of the profile format: decimal, or hexadecimal after "0x" or "$".
bool ParseSettingInt(const QString& text, int& value);

// The settings file of this program: ProgramDir + "/stockle.INI".
QString SettingsFilePath();
// The settings file freshly read from disk for one use; the caller writes it back with save()
// when it changed it. Ordinary reading and writing go through Setting<T> below instead.
std::unique_ptr<IniFile> SettingsFile();

// The settings file is read once per run and kept in memory; it is read again only when the file
// on disk changed (another program folder, or an edit by hand). A write outside a SettingsBatch
// writes the file at once; inside one, writes are held in memory and the file is written once when
// the outermost batch ends. Screens open a batch around their closing, so a screen's close writes
// the file once however many keys it stores.
bool ReadSettingBool(const QString& section, const QString& key, bool def = false);
int ReadSettingInt(const QString& section, const QString& key, int def);
QString ReadSettingText(const QString& section, const QString& key, const QString& def = {});
void WriteSettingBool(const QString& section, const QString& key, bool value);
void WriteSettingInt(const QString& section, const QString& key, int value);
void WriteSettingText(const QString& section, const QString& key, const QString& value);

class SettingsBatch {
public:
    SettingsBatch();
    ~SettingsBatch(); // the outermost batch writes what was changed in it
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;
};

// One key of the settings file, declared once where its screen keeps its keys: its section, its
// name, its type (bool, int or QString) and the value read when the key is missing or unreadable.
template <typename T>
struct Setting {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, QString>,
                  "settings hold Booleans, integers and texts");
    QString section;
    QString key;
    T def;

    T read() const
    {
        if constexpr (std::is_same_v<T, bool>)
            return ReadSettingBool(section, key, def);
        else if constexpr (std::is_same_v<T, int>)
            return ReadSettingInt(section, key, def);
        else
            return ReadSettingText(section, key, def);
    }
    void write(const T& value) const
    {
        if constexpr (std::is_same_v<T, bool>)
            WriteSettingBool(section, key, value);
        else if constexpr (std::is_same_v<T, int>)
            WriteSettingInt(section, key, value);
        else
            WriteSettingText(section, key, value);
    }
};

// A key of a frame that several screens host: each host keeps it in its own section.
template <typename T>
struct SettingKey {
    QString key;
    T def;
    Setting<T> in(const QString& section) const { return {section, key, def}; }
};

// A failed settings write is reported here (the real program shows it; tests record it).
// The default reporter (also restored by an empty function) shows it in a NoticeBox.
void SetSettingsErrorReporter(std::function<void(const QString&)> reporter);
// Told the path each time the settings file is written or a write of it is refused (tests count
// writes with it).
// An empty function stops it.
void SetSettingsWriteWatcher(std::function<void(const QString&)> watcher);
