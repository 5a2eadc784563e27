// What the menu draws with: its Gothic texts in the face the Windows name stands for, and its
// designed background.
#include "AppTestSupport.h"

#include "app/AppInfo.h"
#include "app/FontConfigLoad.h"
#include "controls/VLabel3d.h"
#include "controls/VMenu2.h"
#include "controls/Vbox.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QToolButton>

namespace {

TEST(InstalledFamily, TheFirstInstalledSubstituteStandsForTheName)
{
    ASSERT_TRUE(QFontDatabase::hasFamily(u"IPAPGothic"_s));
    ASSERT_TRUE(QFontDatabase::hasFamily(u"IPAGothic"_s));
    QFont::insertSubstitutions(u"StockleTest Both"_s, {u"IPAPGothic"_s, u"IPAGothic"_s});
    QFont::insertSubstitutions(u"StockleTest Second"_s, {u"StockleTest Not Installed"_s, u"IPAGothic"_s});
    QFont::insertSubstitutions(u"StockleTest None"_s, {u"StockleTest Not Installed"_s});
    const struct {
        QString name, expected;
    } cases[] = {
        {u"StockleTest Both"_s, u"IPAPGothic"_s},
        {u"StockleTest Second"_s, u"IPAGothic"_s},
        // Nothing installed, or nothing to substitute: the name itself, left to Qt's own search.
        {u"StockleTest None"_s, u"StockleTest None"_s},
        {u"StockleTest Unknown"_s, u"StockleTest Unknown"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InstalledFamily(c.name), c.expected) << c.name.toStdString();
}

TEST(FontConfigLoad, StartingTwiceAndWaitingTwiceIsHarmless)
{
    WaitForFontConfig(); // none started
    StartFontConfigLoad();
    StartFontConfigLoad(); // still running: not started again
    WaitForFontConfig();
    WaitForFontConfig();
    StartFontConfigLoad(); // read already: the thread ends at once
    WaitForFontConfig();
    EXPECT_TRUE(QFontDatabase::hasFamily(u"IPAPGothic"_s));
}

class MenuLook : public AppTest {};

// The same face, size and style as the Windows name asked through the substitutions.
TEST_F(MenuLook, TheGothicTextsUseTheFaceTheWindowsNameStandsFor)
{
    InstallFontSubstitutions();
    TVtMenuF menu;
    const struct {
        const char* what;
        QWidget* widget;
    } texts[] = {
        {"title", menu.TitleBox},      {"version", menu.VersionLb}, {"entries", menu.VMenu21},
        {"home page", menu.Image2},    {"tool", menu.SpeedButton1}, {"sound", menu.SpeedButton6},
    };
    for (const auto& t : texts) {
        const QFont shown = t.widget->font();
        QFont asked(u"ＭＳ Ｐゴシック"_s);
        asked.setPixelSize(shown.pixelSize());
        asked.setBold(shown.bold());
        asked.setItalic(shown.italic());
        const QFontInfo a(asked), s(shown);
        EXPECT_EQ(s.family(), a.family()) << t.what;
        EXPECT_EQ(s.styleName(), a.styleName()) << t.what;
        EXPECT_EQ(s.pixelSize(), a.pixelSize()) << t.what;
        EXPECT_EQ(s.bold(), a.bold()) << t.what;
        EXPECT_EQ(s.italic(), a.italic()) << t.what;
    }
    EXPECT_EQ(menu.TitleBox->font().pixelSize(), 34);
    EXPECT_TRUE(menu.TitleBox->font().italic());
    EXPECT_EQ(menu.SpeedButton1->font().pixelSize(), 16);
    EXPECT_FALSE(menu.SpeedButton1->font().italic());
}

// The background as first designed: the gradient, then every sixth rising diagonal drawn as a
// line in faint white.
QImage LineByLineBackground(const QSize& size)
{
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, img.width(), img.height());
    g.setColorAt(0.0, QColor(16, 24, 96));
    g.setColorAt(0.55, QColor(24, 72, 140));
    g.setColorAt(1.0, QColor(20, 128, 140));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(255, 255, 255, 18));
    for (int d = -img.height(); d < img.width(); d += 6)
        p.drawLine(d, img.height(), d + img.height(), 0);
    return img;
}

TEST(MenuBackground, TheDesignedPictureIsTheLineByLineDrawingPixelForPixel)
{
    for (const QSize size : {QSize(510, 357), QSize(511, 358), QSize(512, 359), QSize(513, 360), QSize(514, 361),
                             QSize(515, 362), QSize(120, 80), QSize(1, 1), QSize(7, 300), QSize(1024, 768)}) {
        const QImage designed = TVtMenuF::DesignedBackground(size);
        const QImage reference = LineByLineBackground(size);
        ASSERT_EQ(designed.size(), size);
        EXPECT_EQ(designed.convertToFormat(QImage::Format_RGB32), reference)
            << size.width() << "x" << size.height();
    }
    // An empty size gives the menu's designed size.
    EXPECT_EQ(TVtMenuF::DesignedBackground(QSize()).size(), QSize(510, 357));
}

} // namespace
