#pragma once
// Remembers a screen's window placement between runs, per screen, in the user's settings store
// under the key "Software\DeskApp\Project1" (the value name is the screen's name + "WinPlace1").
#include <QByteArray>
#include <QObject>
#include <QRect>
#include <QString>

class QWidget;

// The 44-byte placement record: length, flags, show command, minimised and maximised positions,
// normal rectangle (left, top, right, bottom), each a little-endian 32-bit integer.
struct WindowPlacement {
    qint32 length = 0;
    qint32 flags = 0;
    qint32 showCmd = 0;
    QPoint minPosition;
    QPoint maxPosition;
    QRect normal;  // left, top, right (exclusive), bottom (exclusive) as stored

    static constexpr int RecordSize = 44;
    static constexpr qint32 ShowHide = 0, ShowNormal = 1, ShowMinimized = 2, ShowMaximized = 3;

    QByteArray toBytes() const;
    static WindowPlacement fromBytes(const QByteArray& bytes); // all zero when the size is wrong
    bool isValid() const { return length == RecordSize && normal.width() > 0 && normal.height() > 0; }
};

class TWinPlace : public QObject {
    Q_OBJECT
public:
    explicit TWinPlace(QWidget* screen);

    // The key shared by every TWinPlace of the process.
    static QString KeyName();
    static void SetKeyName(const QString& key);
    // Tests keep the store in a file of their own.
    static void SetStoreFileForTests(const QString& iniPath);

    QString valueName() const;
    void RestorePlacement();
    void SavePlacement();

    static WindowPlacement placementOf(const QWidget* w);
    // Applies a record; a title bar that would lie off every screen comes back onto the nearest.
    static void applyPlacement(QWidget* w, WindowPlacement p);
    // The outer rectangle moved (if need be) so that its title bar can be reached on some screen.
    static QRect reachable(const QRect& frame);

protected:
    // Follows the screen's placement while it is shown.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* screen_;
    // The placement the screen had when it was last shown; what is saved once it is hidden, so that
    // a screen closed while maximised comes back maximised rather than as a hidden one.
    WindowPlacement shown_;
};
