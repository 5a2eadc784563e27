// The second floor of a cold start: a bare Qt program that shows what the menu shows in text —
// the same strings in the same fonts, sizes and styles, as plain labels on one main window of the
// menu's size — and nothing else (no data, no settings, no pictures, no behaviour). With
// STOCKLE_QUIT_AFTER_PAINT set it ends after its first paint, as the program does.
// STOCKLE_BARE_GOTHIC names the installed family the menu's Gothic texts are drawn in (the bench
// passes what the program resolves); the calendar's texts use the application's default font.
#include "app/QuitAfterFirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

namespace {
void Text(QWidget* on, const QString& text, const QFont& font, int x, int y)
{
    auto* label = new QLabel(text, on);
    label->setFont(font);
    label->move(x, y);
    label->adjustSize();
}

QFont Gothic(int pixelSize, bool bold, bool italic)
{
    QFont f(qEnvironmentVariable("STOCKLE_BARE_GOTHIC", QStringLiteral("IPAPGothic")));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QFont Default(int pointSize)
{
    QFont f = QApplication::font();
    f.setPointSize(pointSize);
    f.setBold(true);
    return f;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(510, 357);
    // The menu's own texts.
    Text(&window, QStringLiteral(u"ストックル"), Gothic(34, true, true), 30, 14);
    Text(&window, QStringLiteral(u"V 1.2.0"), Gothic(13, true, true), 200, 72);
    const QStringList entries{QStringLiteral(u" 棚　卸"), QStringLiteral(u" 発　注"), QStringLiteral(u" マスタ－"),
                              QStringLiteral(u"基本情報"), QStringLiteral(u" 終　了")};
    for (int i = 0; i < entries.size(); ++i)
        Text(&window, entries[i], Gothic(22, true, true), 60, 106 + 39 * i);
    const QStringList tools{QStringLiteral(u"〒"), QStringLiteral(u"印"), QStringLiteral(u"A"),
                            QStringLiteral(u"絵"), QStringLiteral(u"？"), QStringLiteral(u"整"),
                            QStringLiteral(u"履"), QStringLiteral(u"窓"), QStringLiteral(u"×")};
    for (int i = 0; i < tools.size(); ++i)
        Text(&window, tools[i], Gothic(16, true, false), 16 + 32 * i, 318);
    Text(&window, QStringLiteral("Go"), Gothic(20, true, true), 460, 308);
    // The calendar's: date, time, month, weekdays and six weeks of days.
    Text(&window, QStringLiteral(u"26年12月16日"), Default(11), 282, 18);
    Text(&window, QStringLiteral(u"06時36分"), Default(11), 414, 18);
    Text(&window, QStringLiteral(u"2026年12月"), Default(12), 332, 54);
    const QStringList weekdays{QStringLiteral(u"日"), QStringLiteral(u"月"), QStringLiteral(u"火"),
                               QStringLiteral(u"水"), QStringLiteral(u"木"), QStringLiteral(u"金"),
                               QStringLiteral(u"土")};
    for (int i = 0; i < weekdays.size(); ++i)
        Text(&window, weekdays[i], Default(10), 286 + 30 * i, 84);
    for (int week = 0; week < 6; ++week)
        for (int day = 0; day < 7; ++day)
            Text(&window, QString::number((week * 7 + day) % 31 + 1), Default(10), 286 + 30 * day, 108 + 24 * week);
    QuitAfterFirstPaint quit(window);
    window.show();
    return app.exec();
}
