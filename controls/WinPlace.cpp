#include "controls/WinPlace.h"

#include <QDataStream>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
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
    screen_->installEventFilter(this);
}

bool TWinPlace::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == screen_) {
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
        case QEvent::Show:
        case QEvent::Close:
            if (screen_->isVisible())
                shown_ = placementOf(screen_);
            break;
        default:
            break;
        }
    }
    return false;
}

QRect TWinPlace::reachable(const QRect& frame)
{
    // The strip a user takes the window by; at least this much of it must be on a screen.
    constexpr int TitleHeight = 24;
    constexpr int MinVisible = 40;
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return frame;
    const QRect title(frame.left(), frame.top(), frame.width(), qMin(TitleHeight, frame.height()));
    for (const QScreen* s : screens) {
        const QRect hit = title.intersected(s->availableGeometry());
        if (hit.width() >= qMin(MinVisible, title.width()) && hit.top() == title.top())
            return frame;
    }
    // The nearest screen: the one whose area is closest to the window's top-left corner.
    const QScreen* nearest = screens.first();
    qint64 best = -1;
    for (const QScreen* s : screens) {
        const QRect a = s->availableGeometry();
        const qint64 dx = frame.left() < a.left() ? a.left() - frame.left() : frame.left() > a.right() ? frame.left() - a.right() : 0;
        const qint64 dy = frame.top() < a.top() ? a.top() - frame.top() : frame.top() > a.bottom() ? frame.top() - a.bottom() : 0;
        const qint64 d = dx * dx + dy * dy;
        if (best < 0 || d < best) {
            best = d;
            nearest = s;
        }
    }
    const QRect a = nearest->availableGeometry();
    QRect r = frame;
    // Within the screen where it fits; its top-left corner on the screen where it is larger.
    r.moveLeft(qMax(a.left(), qMin(r.left(), a.right() + 1 - r.width())));
    r.moveTop(qMax(a.top(), qMin(r.top(), a.bottom() + 1 - r.height())));
    if (r.left() + MinVisible > a.right() + 1 || r.left() < a.left())
        r.moveLeft(a.left());
    return r;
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
    const QRect frame = reachable(p.normal);
    w->move(frame.topLeft());
    w->resize(frame.size());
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
    shown_ = WindowPlacement(); // placed anew: what it had when shown no longer holds
}

void TWinPlace::SavePlacement()
{
    auto store = OpenStore();
    const WindowPlacement p = !screen_->isVisible() && shown_.isValid() ? shown_ : placementOf(screen_);
    store->setValue(valueName(), p.toBytes());
    store->sync();
}
