/*
 * Checks that a window's placement is packed into a 44-byte little-endian record and read back,
 * and that TWinPlace stores it in an INI file under a value named after the widget's object name.
 * A later TWinPlace on a widget with the same object name restores that size and position, whether
 * or not the widget is shown. The static applyPlacement pulls a stored position whose title bar
 * could not be reached back onto the available screen area. SetStoreFileForTests points the store
 * at a temporary file, and the second test resets it to an empty path when it finishes.
 */
#include "controls/WinPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, RecordIsFortyFourLittleEndianBytes)
{
    WindowPlacement p;
    p.length = 44;
    p.showCmd = WindowPlacement::ShowNormal;
    p.normal = QRect(QPoint(10, 20), QSize(510, 357));
    const QByteArray b = p.toBytes();
    ASSERT_EQ(b.size(), 44);
    // The length field comes first: 44 is 0x2C, so the bytes are 2C 00 00 00.
    EXPECT_EQ(b.left(4), QByteArray("\x2C\0\0\0", 4));
    // Bytes 28 to 31 hold the left edge of the normal rectangle, here 10.
    EXPECT_EQ(b.mid(28, 4), QByteArray("\x0A\0\0\0", 4));      // left
    // Bytes 36 to 39 hold the right edge, not the width: 10 + 510 = 520 = 0x0208, stored low byte
    // first as 08 02.
    EXPECT_EQ(b.mid(36, 4), QByteArray("\x08\x02\0\0", 4));    // right = 10 + 510
    const WindowPlacement back = WindowPlacement::fromBytes(b);
    EXPECT_EQ(back.normal, p.normal);
    EXPECT_TRUE(back.isValid());
    // A record whose length field is zero is rejected, and so is one cut short to 40 bytes.
    EXPECT_FALSE(WindowPlacement::fromBytes(QByteArray(44, '\0')).isValid());
    EXPECT_FALSE(WindowPlacement::fromBytes(b.left(40)).isValid());
}

TEST(TWinPlace, SavesAndRestoresWithoutShowing)
{
    QTemporaryDir dir;
    const QString store = dir.filePath(QStringLiteral("placements.ini"));
    TWinPlace::SetStoreFileForTests(store);
    // The key name stays fixed whatever store file is set.
    EXPECT_EQ(TWinPlace::KeyName(), QStringLiteral("Software\\DeskApp\\Project1"));

    QWidget screen;
    screen.setObjectName(QStringLiteral("VtMasF"));
    TWinPlace place(&screen);
    // The value name is the object name followed by "WinPlace1".
    EXPECT_EQ(place.valueName(), QStringLiteral("VtMasFWinPlace1"));

    // Nothing stored: the designed geometry stays.
    screen.setGeometry(50, 60, 300, 200);
    place.RestorePlacement();
    EXPECT_EQ(screen.size(), QSize(300, 200));

    screen.resize(640, 480);
    place.SavePlacement();
    QSettings check(store, QSettings::IniFormat);
    // The saved value is the raw 44-byte record.
    EXPECT_EQ(check.value(QStringLiteral("VtMasFWinPlace1")).toByteArray().size(), 44);

    QWidget again;
    again.setObjectName(QStringLiteral("VtMasF"));
    again.resize(100, 100);
    // A temporary TWinPlace is enough, because everything it needs comes from the widget's object
    // name and the store.
    TWinPlace(&again).RestorePlacement();
    EXPECT_EQ(again.size(), QSize(640, 480));
    // Restoring sets the geometry without showing the widget.
    EXPECT_FALSE(again.isVisible());

    // Shown and saved again, restored again: the same place and size, nothing grows.
    again.show();
    again.move(70, 80);
    // The window is saved while shown. Restoring into another shown window must give the same
    // outer position and size, so any frame is not added to the stored size again.
    TWinPlace(&again).SavePlacement();
    QWidget third;
    third.setObjectName(QStringLiteral("VtMasF"));
    third.show();
    TWinPlace(&third).RestorePlacement();
    EXPECT_EQ(third.size(), QSize(640, 480));
    EXPECT_EQ(third.pos(), again.pos());
    // Clears the override so later tests do not write into the removed temporary folder.
    TWinPlace::SetStoreFileForTests(QString());
}

TEST(TWinPlace, ATitleBarOffEveryScreenComesBackOntoTheNearest)
{
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size(510, 357);
    const struct {
        const char* what;
        QPoint stored;
        QPoint expected;
    } cases[] = {
        {"on the screen", avail.topLeft() + QPoint(100, 80), avail.topLeft() + QPoint(100, 80)},
        {"partly left, title bar reachable", avail.topLeft() + QPoint(-200, 50), avail.topLeft() + QPoint(-200, 50)},
        {"above the top", avail.topLeft() + QPoint(-6, -120), avail.topLeft()},
        {"only a sliver left", avail.topLeft() + QPoint(-505, 50), avail.topLeft() + QPoint(0, 50)},
        {"far right and below", QPoint(avail.right() + 4000, avail.bottom() + 3000),
         QPoint(avail.right() + 1 - size.width(), avail.bottom() + 1 - size.height())},
        {"below, title bar under the bottom", QPoint(avail.left() + 40, avail.bottom() + 2),
         QPoint(avail.left() + 40, avail.bottom() + 1 - size.height())},
    };
    for (const auto& c : cases) {
        WindowPlacement p;
        p.length = WindowPlacement::RecordSize;
        p.showCmd = WindowPlacement::ShowNormal;
        p.normal = QRect(c.stored, size);
        QWidget w;
        // applyPlacement works on a fresh widget, without any store file.
        TWinPlace::applyPlacement(&w, p);
        EXPECT_EQ(w.pos(), c.expected) << c.what;
        EXPECT_EQ(w.size(), size) << c.what;
    }
}

} // namespace
