/*
 * Shows the program's frameless confirmation dialog. setup wraps the message to the panel's width,
 * sizes the dialog from the wrapped line count (capped to the screen), hides the title plate when
 * there is no title and picks the button that gets the first focus. placeControls then lays out
 * the plate, a scroll area holding the TTransPanel, and OK/NO. It runs after setup and on every
 * resize. RunCheckDialog turns an interaction Question into a setup call and the modal result into
 * an Answer. ShowCheckDialog builds that Question, asks through Ask and plays the result sound.
 */
#include "dialogs/PMesCheckF.h"

#include "base/TextConv.h"
#include "controls/CuteButton.h"
#include "controls/TransPanel.h"
#include "controls/WidgetRoutines.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTextLayout>
#include <QTimer>
#include <cmath>

namespace {
constexpr int DialogWidth = 321;
constexpr int Margin = 8;
constexpr int PlateHeight = 24;
constexpr int ButtonWidth = 78;
constexpr int ButtonHeight = 25;
constexpr int OkLeft = 62;
// 321 - 62 - 78 = 181, so NO mirrors OK. Alone, OK sits at 62 + 60 = 122, about the centre, (321 -
// 78) / 2 = 121.5.
constexpr int NoLeft = DialogWidth - OkLeft - ButtonWidth;
// Without "NO" the OK button moves this far to the right, to the middle.
constexpr int SingleShift = 60;
const QString DesignTitle = QStringLiteral(u"確　認");
// Room the panel's frame and rounded corners take from each side of a line.
constexpr int LineInset = 12;

// Breaks every message line into lines of at most `width` pixels: at blanks where there are any,
// anywhere else (Japanese text and file paths have none). Nothing is dropped but the blanks at a break.
QStringList WrapLines(const QStringList& lines, const QFont& font, int width)
{
    QStringList out;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& line : lines) {
        // A line that fits is kept whole, blanks included. An empty line measures 0 and so stays
        // as an empty line.
        if (QFontMetrics(font).horizontalAdvance(line) <= width) {
            out << line;
            continue;
        }
        QTextLayout layout(line, font);
        layout.setTextOption(option);
        layout.beginLayout();
        // Each createLine takes as much text as fits in the width. The loop ends when the text is
        // used up and createLine returns an invalid line.
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(width);
            QString piece = line.mid(l.textStart(), l.textLength());
            // Trailing blanks are removed so that a break at a blank leaves no blank at the end of
            // a line.
            while (piece.endsWith(u' '))
                piece.chop(1);
            out << piece;
        }
        layout.endLayout();
    }
    return out;
}
}

TPMesCheckF::TPMesCheckF(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("PMesCheckF"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 252, 217));
    setPalette(pal);
    setAutoFillBackground(true);

    TaitolTx = new QLabel(DesignTitle, this);
    TaitolTx->setObjectName(QStringLiteral("TaitolTx"));
    TaitolTx->setAlignment(Qt::AlignCenter);
    TaitolTx->setFrameStyle(QFrame::Panel | QFrame::Raised);
    TaitolTx->setAutoFillBackground(true);
    QPalette plate = TaitolTx->palette();
    plate.setColor(QPalette::Window, QColor(255, 221, 249));
    TaitolTx->setPalette(plate);
    QFont plateFont = TaitolTx->font();
    plateFont.setBold(true);
    TaitolTx->setFont(plateFont);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setAutoFillBackground(false);

    CkPanel = new TTransPanel;
    CkPanel->setObjectName(QStringLiteral("CkPanel"));
    CkPanel->setShape(TransShape::RoundRect);
    CkPanel->setRoundSize(8);
    CkPanel->setPen(QPen(QColor(254, 186, 150), 3));
    CkPanel->setTransparent(true);
    QFont msgFont = CkPanel->font();
    msgFont.setPointSize(11);
    CkPanel->setFont(msgFont);
    scroll_->setWidget(CkPanel);

    OkBtn = new TCuteButton(QStringLiteral("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setModalResult(ModalOk);
    NOBtn = new TCuteButton(QStringLiteral("NO"), this);
    NOBtn->setObjectName(QStringLiteral("NOBtn"));
    NOBtn->setModalResult(ModalAbort);
    for (TCuteButton* b : {OkBtn, NOBtn}) {
        b->resize(ButtonWidth, ButtonHeight);
        b->setHotColor(CuteHotColor(), true);
    }
    // The initial size fits one line, until setup sets the real size.
    resize(DialogWidth, designHeight(1, CkPanel->font(), logicalDpiY()));
}

int TPMesCheckF::designHeight(int lines, const QFont& font, int dpiY)
{
    // A font given in pixels has no point size (pointSizeF is not positive), so its pixel size is
    // converted to points with the dpi.
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / dpiY;
    const int lineHeight = int(std::lround(points * dpiY / 72.0));
    // Example: an 11 pt font at 96 dpi gives 11 × 96 / 72 ≈ 14.67, rounded to 15 px. Three lines
    // then give 3 × 19 + 100 = 157.
    return lines * (lineHeight + 4) + 100;
}

void TPMesCheckF::setup(const QString& title, const QStringList& lines, const QString& okCaption, bool noShown,
                        bool okPreselected, const QString& noCaption)
{
    TaitolTx->setText(title);
    TaitolTx->setVisible(!title.isEmpty());
    // Long lines (a file path and the platform's reason) wrap instead of running out of the panel.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    // The scroll bar's width is always deducted, so the wrapping is the same whether or not the
    // bar appears. With a 16 px bar the width is 321 - 16 - 24 - 16 = 265 px.
    const QStringList shown = WrapLines(lines, CkPanel->font(), DialogWidth - 2 * Margin - 2 * LineInset - scrollBar);
    CkPanel->setLines(shown);
    OkBtn->setText(okCaption);
    NOBtn->setText(noCaption);
    NOBtn->setVisible(noShown);
    // The focus starts on NO only when NO is shown and OK is not preselected.
    start_ = noShown && !okPreselected ? NOBtn : OkBtn;

    int h = designHeight(int(shown.size()), CkPanel->font(), logicalDpiY());
    // A very long message must not run off the screen: the panel scrolls instead.
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        h = qMin(h, s->availableGeometry().height() - 40);
    // The screen cap can fall below 100, so 100 is the floor.
    setFixedSize(DialogWidth, qMax(h, 100));
    // Called directly as well, because the plate's visibility can change while the size stays the
    // same, and then no resize event follows.
    placeControls();
    start_->setFocus();
}

void TPMesCheckF::placeControls()
{
    const int h = height();
    int top = Margin;
    // isVisibleTo is used because, before the dialog is shown, isVisible would be false even for a
    // plate that will show.
    if (TaitolTx->isVisibleTo(this)) {
        TaitolTx->setGeometry(Margin, Margin, DialogWidth - 2 * Margin, PlateHeight);
        top += PlateHeight + 6;
    }
    const int buttonTop = h - ButtonHeight - 10;
    // The scroll area fills the space between the plate, or the top margin, and 8 px above the
    // buttons.
    scroll_->setGeometry(Margin, top, DialogWidth - 2 * Margin, buttonTop - 8 - top);
    // The panel's minimum height follows its text, so the scroll area, which resizes its widget,
    // scrolls once the text is taller than the viewport.
    CkPanel->setMinimumHeight(CkPanel->blockHeight() + 16);
    const bool single = !NOBtn->isVisibleTo(this);
    OkBtn->move(OkLeft + (single ? SingleShift : 0), buttonTop);
    NOBtn->move(NoLeft, buttonTop);
}

void TPMesCheckF::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    placeControls();
}

void TPMesCheckF::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The frame is centred on the available screen area on every showing.
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
    // The focus is set and the pointer moved only once, on the first showing. The timer waits
    // until the window has been placed.
    if (!pointed_) {
        pointed_ = true;
        QTimer::singleShot(0, this, [this] {
            if (start_) {
                start_->setFocus();
                PointAt(start_, 1);
            }
        });
    }
}

Answer RunCheckDialog(const Question& q)
{
    TPMesCheckF dialog(q.parent);
    // A second button caption shows NO. OK is preselected unless NO is shown and the default
    // button is 1.
    const bool noShown = q.buttons.size() > 1;
    const QString okCaption = q.buttons.value(0, QStringLiteral("OK"));
    dialog.setup(q.title, q.lines, okCaption, noShown, !noShown || q.defaultButton != 1, q.buttons.value(1));
    const int r = dialog.exec();
    Answer a;
    // Any result other than ModalOk or ModalAbort, such as closing by other means, becomes -1.
    a.button = r == ModalOk ? 0 : r == ModalAbort ? 1 : -1;
    return a;
}

int ShowCheckDialog(const QString& title, const QString& text, const QString& okCaption, bool noShown,
                    bool okPreselected, const QString& noCaption)
{
    Question q;
    q.kind = noShown ? Kind::Confirm : Kind::Notice;
    q.title = title;
    q.lines = CommaTextToList(text);
    q.buttons = noShown ? QStringList{okCaption, noCaption} : QStringList{okCaption};
    // The default button is 1 only when NO is shown and OK is not preselected, which matches how
    // RunCheckDialog reads it.
    q.defaultButton = noShown && !okPreselected ? 1 : 0;
    const Answer a = Ask(q);
    // Any answer other than 0 or 1 becomes ModalCancel, and only OK plays the success sound.
    const int result = a.button == 0 ? ModalOk : a.button == 1 ? ModalAbort : ModalCancel;
    PlayResult(result == ModalOk);
    return result;
}
