// A second start brings the running copy forward; the platform's dialogs speak Japanese.
#include "app/FrontRequest.h"
#include "app/Translations.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTranslator>
#include <QUuid>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(FrontRequest, ASecondStartBringsTheRunningCopyForward)
{
    // A guard name of this test only, so no running program is disturbed.
    const QString guard = QStringLiteral("FrontTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QWidget menu;
    menu.setWindowTitle(QStringLiteral("menu"));
    QWidget other;
    menu.show();
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    menu.showMinimized();
    other.activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &other, 5000);

    // Nobody listens yet: the second start simply ends.
    EXPECT_FALSE(AskRunningCopyToFront(guard));

    int asked = 0;
    FrontRequestServer server(guard, [&]() -> QWidget* { ++asked; return &menu; });
    ASSERT_TRUE(server.listen());
    EXPECT_TRUE(FrontRequestPath(guard).endsWith(guard + QStringLiteral(".front")));
    EXPECT_TRUE(AskRunningCopyToFront(guard));
    QTRY_COMPARE_WITH_TIMEOUT(asked, 1, 5000);
    EXPECT_FALSE(menu.isMinimized());
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &menu, 5000);

    // A socket left behind by a copy that died is taken over by the next one.
    FrontRequestServer next(guard, [&]() -> QWidget* { ++asked; return &menu; });
    EXPECT_TRUE(next.listen());
}

TEST(QtTranslation, ThePlatformsDialogsSpeakJapanese)
{
    QTranslator* t = InstallQtTranslation(*qApp);
    ASSERT_NE(t, nullptr) << "qtbase_ja is not installed (qt6-translations-l10n)";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral(u"キャンセル"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    QCoreApplication::removeTranslator(t);
    delete t;
}

} // namespace
