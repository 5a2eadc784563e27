/*
 * Tests reading and writing the print orientation and print colours through the settings file, the
 * orientation handed to and taken from the printer dialog, and screen-copy printing. A
 * ScriptedDriver answers each dialog with a button index and an orientation. driver.last() records
 * what the dialog was offered. The fixture resets the shared print colours and the screen-copy
 * orientation around each test, because both live in process-wide state.
 */
#include "PdfSupport.h"
#include "support/ScriptedDriver.h"
#include "support/TestProgramDir.h"
#include "base/Settings.h"
#include "print/PrintSettings.h"

#include <QLabel>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

// The printer dialog answered with OK and an orientation, or cancelled.
Answer PrintDialogOk(PrintOrientation o) { return Answer{0, {}, int(o)}; }
Answer PrintDialogCancel(PrintOrientation o) { return Answer{1, {}, int(o)}; }

class PrintSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Earlier tests change these process-wide values, so each test starts from the defaults.
        CurrentPrintColours() = PrintColours{};
        SetScreenCopyOrientation(PrintOrientation::Portrait);
    }
    void TearDown() override { CurrentPrintColours() = PrintColours{}; }
    TestProgramDir dir;
    ScriptedDriver driver;
};

}  // namespace

TEST_F(PrintSettings, WithoutSettingsFilePortraitAndTheDefaultColours)
{
    // With no settings file, every section reads orientation 0, which is portrait.
    for (const char* section : {"VtMasF", "VtOrosiF", "VtOrdaF", "VtReportF"})
        EXPECT_EQ(ReadPrintOrientation(QString::fromLatin1(section)), 0) << section;
    // Setting a value that no default has proves ReadPrintColours overwrites memory, not that it
    // merely left it alone.
    CurrentPrintColours().wakColor = 1;  // read over whatever was in memory
    ReadPrintColours(QStringLiteral("VtSysF"));
    const PrintColours& c = CurrentPrintColours();
    EXPECT_EQ(c.wakColor, 0xFFF5EC);
    EXPECT_EQ(c.mkgColor, 0xF4F8FF);
    EXPECT_EQ(c.stpColor, 0xE6FFFF);
    EXPECT_TRUE(c.wakPrn && c.mkgPrn && c.stpPrn);
}

TEST_F(PrintSettings, ColoursRoundTripThroughTheSettingsFile)
{
    PrintColours changed;
    changed.wakColor = 0x123456;
    changed.wakPrn = false;
    changed.mkgColor = 0xABCDEF;
    changed.stpPrn = false;
    CurrentPrintColours() = changed;
    WritePrintColours(QStringLiteral("VtSysF"));
    const auto file = SettingsFile();
    // The fallbacks here (0 and true) differ from the written values, so passing checks show the
    // keys really were written.
    EXPECT_EQ(file->readInt(QStringLiteral("VtSysF"), QStringLiteral("Pb_WakColor"), 0), 0x123456);
    EXPECT_FALSE(file->readBool(QStringLiteral("VtSysF"), QStringLiteral("Pb_WakPrnF"), true));
    CurrentPrintColours() = PrintColours{};
    ReadPrintColours(QStringLiteral("VtSysF"));
    EXPECT_EQ(CurrentPrintColours(), changed);
}

TEST_F(PrintSettings, OrientationChosenInTheDialog)
{
    const QString sheet = QStringLiteral("VtOrosiF"), order = QStringLiteral("VtOrdaF");
    // flag is in and out: PrintSetupAsk offers it to the dialog and changes it only when the
    // dialog returns OK.
    int flag = ReadPrintOrientation(sheet);

    // Landscape chosen, then cancelled: nothing changes.
    driver.answer(PrintDialogCancel(PrintOrientation::Landscape));
    EXPECT_FALSE(PrintSetupAsk(flag));
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(driver.last().kind, Kind::PrintSetup);
    // The dialog was offered 0 because flag was still 0 when it opened.
    EXPECT_EQ(driver.last().extra.value(QStringLiteral("orientation")).toInt(), 0);

    // Landscape and OK: the printer prints landscape and the next dialog proposes it.
    driver.answer(PrintDialogOk(PrintOrientation::Landscape));
    EXPECT_TRUE(PrintSetupAsk(flag));
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(PrinterOrientation(), PrintOrientation::Landscape);
    driver.answer(PrintDialogCancel(PrintOrientation::Portrait));
    PrintSetupAsk(flag);
    // After the earlier OK, the next dialog is offered 1, and cancelling it leaves flag at 1.
    EXPECT_EQ(driver.last().extra.value(QStringLiteral("orientation")).toInt(), 1);
    EXPECT_EQ(flag, 1);

    // Stored at the screen's end, read after a restart; the order sheet keeps its own.
    WritePrintOrientation(sheet, flag);
    EXPECT_EQ(SettingsFile()->readInt(sheet, QStringLiteral("POrient"), -1), 1);
    EXPECT_EQ(ReadPrintOrientation(sheet), 1);
    // Each section keeps its own POrient key, so writing the order sheet leaves the other sheet's
    // value alone.
    EXPECT_EQ(ReadPrintOrientation(order), 0);
    WritePrintOrientation(order, 0);
    EXPECT_EQ(ReadPrintOrientation(sheet), 1);
}

TEST(ScreenCopyRect, FullHeightUnlessThatIsTooWide)
{
    // The expected rectangles fit the image into the page while keeping its proportions. 200 × 100
    // widened to 1000 gives a height of 500. 100 × 400 raised to 1400 gives a width of 350. A zero
    // image or page size gives an empty rectangle.
    struct Case { QSize image, page; QRect expected; };
    const QList<Case> cases = {
        {{200, 100}, {1000, 1400}, {0, 0, 1000, 500}},   // wide window on portrait: full width, top part
        {{100, 400}, {1000, 1400}, {0, 0, 350, 1400}},   // tall, narrow: full height
        {{1000, 1400}, {1000, 1400}, {0, 0, 1000, 1400}},
        {{0, 100}, {1000, 1400}, {}},
        {{100, 100}, {0, 0}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenCopyRect(c.image, c.page), c.expected) << c.image.width() << "x" << c.image.height();
}

TEST_F(PrintSettings, ScreenCopyPrintsOnePageAndRemembersTheOrientation)
{
    PdfOutput pdf;
    QLabel window(QStringLiteral(u"画面コピー"));
    window.resize(400, 200);

    // Cancelled: nothing printed, orientation unchanged.
    driver.answer(PrintDialogCancel(PrintOrientation::Landscape));
    EXPECT_FALSE(ScreenCopyPrint(&window));
    EXPECT_EQ(ScreenCopyOrientation(), PrintOrientation::Portrait);
    // A cancelled dialog writes no PDF file at all.
    EXPECT_FALSE(QFile::exists(pdf.path()));

    driver.answer(PrintDialogOk(PrintOrientation::Landscape));
    EXPECT_TRUE(ScreenCopyPrint(&window));
    EXPECT_EQ(pdf.pageCount(), 1);
    // Landscape chosen in the dialog gives a page wider than it is tall, and is kept as the
    // screen-copy orientation.
    EXPECT_EQ(pdf.pageSize(), QStringLiteral("landscape"));
    EXPECT_EQ(ScreenCopyOrientation(), PrintOrientation::Landscape);

    // The next screen copy, of any window, proposes landscape.
    QLabel other(QStringLiteral("x"));
    driver.answer(PrintDialogCancel(PrintOrientation::Portrait));
    ScreenCopyPrint(&other);
    // The orientation is remembered across windows, not per window.
    EXPECT_EQ(driver.last().extra.value(QStringLiteral("orientation")).toInt(), 1);
}
