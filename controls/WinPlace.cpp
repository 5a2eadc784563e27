#include "controls/WinPlace.h"

#include <QDataStream>
#include <QIODevice>
#include <QSettings>
#include <QWidget>
#include <memory>

namespace {

QString keyName = QStringLiteral("Software\\DeskApp\\Project1");
QString testStore;

// "Software\DeskApp\Project1" → organisation "DeskApp", application "Project1".
std::unique_ptr<QSettings> OpenStore()
{
    if (!testStore.isEmpty())
        return std::make_unique<QSettings>(testStore, QSettings::IniFormat);
    const QStringList parts = QString(keyName).replace(u'/', u'\\').split(u'\\', Qt::SkipEmptyParts);
    const QString app = parts.value(parts.size() - 1, QStringLiteral("Project1"));
    const QString org = parts.value(parts.size() - 2, QStringLiteral("DeskApp"));
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, org, app);
}

} // namespace

QByteArray WindowPlacement::toBytes() const
{
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << length << flags << showCmd << qint32(minPosition.x()) << qint32(minPosition.y()) << qint32(maxPosition.x())
      << qint32(maxPosition.y()) << qint32(normal.left()) << qint32(normal.top()) << qint32(normal.left() + normal.width())
      << qint32(normal.top() + normal.height());
    return b;
}

WindowPlacement WindowPlacement::fromBytes(const QByteArray& bytes)
{
    WindowPlacement p;
    if (bytes.size() != RecordSize)
        return p;
    QDataStream s(bytes);
    s.setByteOrder(QDataStream::LittleEndian);
    qint32 v[11];
    for (qint32& x : v)
        s >> x;
    p.length = v[0];
    p.flags = v[1];
    p.showCmd = v[2];
    p.minPosition = QPoint(v[3], v[4]);
    p.maxPosition = QPoint(v[5], v[6]);
    p.normal = QRect(QPoint(v[7], v[8]), QSize(v[9] - v[7], v[10] - v[8]));
    return p;
}

TWinPlace::TWinPlace(QWidget* screen) : QObject(screen), screen_(screen)
{
    setObjectName(QStringLiteral("WinPlace1"));
}

QString TWinPlace::KeyName()
{
    return keyName;
}

void TWinPlace::SetKeyName(const QString& key)
{
    keyName = key;
}

void TWinPlace::SetStoreFileForTests(const QString& iniPath)
{
    testStore = iniPath;
}

QString TWinPlace::valueName() const
{
    return screen_->objectName() + objectName();
}

WindowPlacement TWinPlace::placementOf(const QWidget* w)
{
    WindowPlacement p;
    p.length = WindowPlacement::RecordSize;
    p.showCmd = !w->isVisible() ? WindowPlacement::ShowHide
                : w->isMaximized() ? WindowPlacement::ShowMaximized
                : w->isMinimized() ? WindowPlacement::ShowMinimized
                                   : WindowPlacement::ShowNormal;
    // The rectangle is the window's position (its frame's top left, what move() takes) with its inner
    // size (what resize() takes), so a restore puts the window back exactly, frame or not. A
    // maximised or minimised window keeps the rectangle it returns to.
    const bool away = (w->isMaximized() || w->isMinimized()) && w->normalGeometry().isValid();
    const QRect inner = away ? w->normalGeometry() : w->geometry();
    const QPoint frameOffset = w->geometry().topLeft() - w->frameGeometry().topLeft();
    p.normal = QRect(inner.topLeft() - frameOffset, inner.size());
    p.minPosition = QPoint(-1, -1);
    p.maxPosition = QPoint(-1, -1);
    return p;
}

void TWinPlace::applyPlacement(QWidget* w, WindowPlacement p)
{
    if (!p.isValid())
        return; // an all-zero or broken record is refused: the screen stays where it was designed
    if (!w->isVisible())
        p.showCmd = WindowPlacement::ShowHide; // restoring never shows a screen
    w->move(p.normal.topLeft());
    w->resize(p.normal.size());
    switch (p.showCmd) {
    case WindowPlacement::ShowMaximized: w->showMaximized(); break;
    case WindowPlacement::ShowMinimized: w->showMinimized(); break;
    case WindowPlacement::ShowNormal: w->showNormal(); break;
    default: break;
    }
}

void TWinPlace::RestorePlacement()
{
    auto store = OpenStore();
    const QString name = valueName();
    // A missing value reads as an all-zero record, which is refused.
    const QByteArray bytes = store->value(name).toByteArray();
    applyPlacement(screen_, WindowPlacement::fromBytes(bytes));
}

void TWinPlace::SavePlacement()
{
    auto store = OpenStore();
    store->setValue(valueName(), placementOf(screen_).toBytes());
    store->sync();
}
