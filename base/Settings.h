#pragma once
// The settings file beside the program (stockle.INI): Windows profile format, Shift-JIS, CR LF.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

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
// The settings file read for one use; the caller writes it back with save() when it changed it.
std::unique_ptr<IniFile> SettingsFile();

// Each call reads or writes the file once.
bool ReadSettingBool(const QString& section, const QString& key, bool def = false);
int ReadSettingInt(const QString& section, const QString& key, int def);
QString ReadSettingText(const QString& section, const QString& key, const QString& def = {});
void WriteSettingBool(const QString& section, const QString& key, bool value);
void WriteSettingInt(const QString& section, const QString& key, int value);
void WriteSettingText(const QString& section, const QString& key, const QString& value);

// A failed settings write is reported here (the real program shows it; tests record it).
// The default reporter (also restored by an empty function) shows it in a NoticeBox.
void SetSettingsErrorReporter(std::function<void(const QString&)> reporter);
