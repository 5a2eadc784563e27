/*
 * Handles the print set-up question, the stored orientation and print colours, and the screen
 * copy. PrintSetupAsk puts a Kind::PrintSetup Question to Ask. Once RegisterPrintDialogs has run,
 * RealDriver answers it with RunPrintSetup, which shows a QPrintDialog on the process printer and
 * returns the printer's orientation in Answer::value. Orientation and colours are stored per
 * settings section. The screen copy orientation lives only in a static for the process.
 */
#include "print/PrintSettings.h"

#include "base/Interaction.h"
#include "base/Settings.h"
#include "dialogs/RealDriver.h"
#include "print/PrintCanvas.h"
#include "print/Printer.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace {

const SettingKey<int> POrient{QStringLiteral("POrient"), 0};
// These defaults equal the PrintColours defaults, so a section without the keys reads back the
// built-in colours.
const SettingKey<int> WakColor{QStringLiteral("Pb_WakColor"), 0xFFF5EC};
const SettingKey<bool> WakPrnF{QStringLiteral("Pb_WakPrnF"), true};
const SettingKey<int> MkgColor{QStringLiteral("Pb_MkgColor"), 0xF4F8FF};
const SettingKey<bool> MkgPrnF{QStringLiteral("Pb_MkgPrnF"), true};
const SettingKey<int> StpColor{QStringLiteral("Pb_StpColor"), 0xE6FFFF};
const SettingKey<bool> StpPrnF{QStringLiteral("Pb_StpPrnF"), true};

PrintOrientation& CopyOrientation()
{
    static PrintOrientation o = PrintOrientation::Portrait;
    return o;
}

PrintOrientation FromFlag(int flag)
{
    // Any flag but 1, negative or missing ones included, means portrait.
    return flag == 1 ? PrintOrientation::Landscape : PrintOrientation::Portrait;
}

Answer RunPrintSetup(const Question& q)
{
    QPrinter& printer = ProcessPrinter();
    // A question without "orientation" reads 0 and so opens in portrait.
    SetPrinterOrientation(FromFlag(q.extra.value(QStringLiteral("orientation")).toInt()));
    QPrintDialog dialog(&printer, q.parent);
    dialog.setWindowTitle(q.title.isEmpty() ? QStringLiteral(u"印刷") : q.title);
    // Output to a PDF file is offered by the dialog itself; a file chosen there is kept.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    const bool ok = dialog.exec() == QDialog::Accepted;
    Answer a;
    // Button 0 on Accept, 1 on cancel.
    a.button = ok ? 0 : 1;
    // Read back from the printer, so a change made in the dialog reaches the caller.
    a.value = int(PrinterOrientation());
    // A file name is returned only for PDF output.
    if (ok && printer.outputFormat() == QPrinter::PdfFormat)
        a.text = printer.outputFileName();
    return a;
}

}  // namespace

bool PrintSetupAsk(PrintOrientation& orientation, QWidget* parent)
{
    SetPrinterOrientation(orientation);
    Question q;
    q.kind = Kind::PrintSetup;
    q.title = QStringLiteral(u"印刷");
    q.extra.insert(QStringLiteral("orientation"), int(orientation));
    q.parent = parent;
    const Answer a = Ask(q);
    if (!a.accepted())
        return false;
    // An answer without a value keeps the orientation passed in; either way it is put on the
    // printer again.
    orientation = a.value.isValid() ? FromFlag(a.value.toInt()) : orientation;
    SetPrinterOrientation(orientation);
    return true;
}

bool PrintSetupAsk(int& orientationFlag, QWidget* parent)
{
    PrintOrientation o = FromFlag(orientationFlag);
    if (!PrintSetupAsk(o, parent))
        return false;
    // Written back as 0 or 1 whatever flag came in.
    orientationFlag = int(o);
    return true;
}

int ReadPrintOrientation(const QString& section) { return POrient.in(section).read(); }
void WritePrintOrientation(const QString& section, int flag) { POrient.in(section).write(flag); }

void ReadPrintColours(const QString& section)
{
    PrintColours& c = CurrentPrintColours();
    c.wakColor = WakColor.in(section).read();
    c.wakPrn = WakPrnF.in(section).read();
    c.mkgColor = MkgColor.in(section).read();
    c.mkgPrn = MkgPrnF.in(section).read();
    c.stpColor = StpColor.in(section).read();
    c.stpPrn = StpPrnF.in(section).read();
}

void WritePrintColours(const QString& section)
{
    const PrintColours& c = CurrentPrintColours();
    SettingsBatch batch;  // six keys, one write of the file
    WakColor.in(section).write(c.wakColor);
    WakPrnF.in(section).write(c.wakPrn);
    MkgColor.in(section).write(c.mkgColor);
    MkgPrnF.in(section).write(c.mkgPrn);
    StpColor.in(section).write(c.stpColor);
    StpPrnF.in(section).write(c.stpPrn);
}

PrintOrientation ScreenCopyOrientation() { return CopyOrientation(); }
void SetScreenCopyOrientation(PrintOrientation orientation) { CopyOrientation() = orientation; }

QRect ScreenCopyRect(const QSize& image, const QSize& page)
{
    // An empty image or page gives an empty rectangle.
    if (image.isEmpty() || page.isEmpty())
        return {};
    // Full height first; when that would be wider than the page, full width instead.
    qint64 w = qint64(image.width()) * page.height() / image.height();
    if (w <= page.width())
        return QRect(0, 0, int(w), page.height());
    const qint64 h = qint64(image.height()) * page.width() / image.width();
    return QRect(0, 0, page.width(), int(h));
}

bool ScreenCopyPrint(QWidget* window)
{
    if (!window)
        return false;
    PrintOrientation o = ScreenCopyOrientation();
    if (!PrintSetupAsk(o, window))
        return false;
    // Grabbed before the print job starts.
    const QPixmap shot = window->grab();
    bool ok = false;
    {
        PrintJob job;
        if (PrintBegin(o)) {
            const PrintMetrics m = CurrentPrintMetrics();
            const QRect target = ScreenCopyRect(shot.size(), QSize(m.widthDots, m.heightDots));
            QPainter* p = PrintPainter();
            p->setRenderHint(QPainter::SmoothPixmapTransform);
            p->drawPixmap(target, shot);
            PrintEnd();
            // Read inside the block, while job still exists.
            ok = PrintJob::ok();
        }
    }
    // Kept even when printing failed; only a cancelled set-up leaves it unchanged.
    SetScreenCopyOrientation(o);
    return ok;
}

void RegisterPrintDialogs(RealDriver& driver) { driver.RegisterDialog(Kind::PrintSetup, RunPrintSetup); }
