/*
 * Shows one application-wide hint window for any widget that has tooltip text. TAppHint filters
 * every application event: on Enter it arms a single-shot show timer, and when that fires it shows
 * a THintEx near the cursor and arms a second timer that hides it. Leaving, clicking or hiding the
 * widget cancels the hint. THintEx is a frameless, translucent window that sizes itself to the
 * wrapped text and takes its font, colours, rounding and shadow from the TAppHint. Only one
 * TAppHint may exist at a time.
 */
#include "controls/AppHint.h"

#include "controls/HintEx.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <cmath>

namespace {
// Set by the constructor and cleared by the destructor; create() checks it to refuse a second
// instance.
TAppHint* theHint = nullptr;
constexpr int ShadowSize = 3;
constexpr int Padding = 6;
}

QString TAppHint::duplicateError()
{
    return QStringLiteral(u"TAppHint コンポーネントは一つしか作成できません。");
}

// When an instance already exists, returns nullptr and writes the message into `error` if one is
// given.
TAppHint* TAppHint::create(QObject* parent, QString* error)
{
    if (theHint) {
        if (error)
            *error = duplicateError();
        return nullptr;
    }
    return new TAppHint(parent);
}

TAppHint* TAppHint::instance()
{
    return theHint;
}

TAppHint::TAppHint(QObject* parent)
    : QObject(parent)
{
    theHint = this;
    font_ = QApplication::font();
    showTimer_.setSingleShot(true);
    hideTimer_.setSingleShot(true);
    connect(&showTimer_, &QTimer::timeout, this, &TAppHint::showPending);
    connect(&hideTimer_, &QTimer::timeout, this, &TAppHint::hideHint);
    qApp->installEventFilter(this);
}

TAppHint::~TAppHint()
{
    if (qApp)
        qApp->removeEventFilter(this);
    // The hint window is created without a parent, so it is deleted here rather than by Qt.
    delete window_;
    theHint = nullptr;
}

void TAppHint::setEnabled(bool on)
{
    enabled_ = on;
    if (!on)
        hideHint();
}

THintEx* TAppHint::window() const
{
    return window_;
}

bool TAppHint::eventFilter(QObject* watched, QEvent* e)
{
    // Returning false everywhere except the ToolTip case lets each event reach its widget.
    if (!enabled_ || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    switch (e->type()) {
    case QEvent::ToolTip:
        // The platform's own hints give way to ours.
        return !w->toolTip().isEmpty();
    case QEvent::Enter:
        if (!w->toolTip().isEmpty()) {
            pending_ = w;
            showTimer_.start(pause_);
        }
        break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
        // Only events from the widget awaiting or showing a hint cancel it.
        if (w == pending_) {
            showTimer_.stop();
            hideHint();
            pending_ = nullptr;
        }
        break;
    default:
        break;
    }
    return false;
}

void TAppHint::showPending()
{
    // The widget may have been hidden or destroyed between Enter and the timer firing.
    if (!pending_ || !pending_->isVisible())
        return;
    if (!window_)
        window_ = new THintEx(this);
    window_->showHint(pending_->toolTip(), QCursor::pos() + QPoint(0, 20));
    hideTimer_.start(hidePause_);
}

void TAppHint::hideHint()
{
    hideTimer_.stop();
    if (window_)
        window_->hide();
}

THintEx::THintEx(TAppHint* style)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
    , style_(style)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

namespace {
// Hints wider than this wrap onto further lines.
constexpr qreal MaxTextWidth = 400;
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
}

QSize THintEx::hintSize(const QString& text) const
{
    // Measured for this window's device, with the flags the painting uses; rounded up and a pixel
    // to spare, so that the last character never wraps onto a line that is cut off.
    const QFontMetricsF fm(style_->font(), this);
    const QRectF r = fm.boundingRect(QRectF(0, 0, MaxTextWidth, 1e6), TextFlags, text);
    const int shadow = style_->shadow() ? ShadowSize : 0;
    // With shadow on, a 100.2 × 15.3 text box gives 101+1+12+3 = 117 by 16+12+3 = 31.
    return {int(std::ceil(r.width())) + 1 + 2 * Padding + shadow, int(std::ceil(r.height())) + 2 * Padding + shadow};
}

QRect THintEx::textRect() const
{
    const int shadow = style_->shadow() ? ShadowSize : 0;
    return rect().adjusted(Padding, Padding, -Padding - shadow, -Padding - shadow);
}

void THintEx::showHint(const QString& text, const QPoint& globalPos)
{
    text_ = text;
    resize(hintSize(text));
    move(globalPos);
    show();
    update();
}

void THintEx::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int shadow = style_->shadow() ? ShadowSize : 0;
    // The half-pixel inset puts the 1-pixel pen on pixel centres, and the shadow width is kept
    // free on the right and bottom.
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5 - shadow, -0.5 - shadow);
    if (shadow) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawRoundedRect(body.translated(shadow, shadow), style_->roundSize(), style_->roundSize());
    }
    p.setPen(QColor(Qt::darkGray));
    p.setBrush(style_->color());
    p.drawRoundedRect(body, style_->roundSize(), style_->roundSize());
    // Handlers draw over the body but under the text, which is painted last.
    Q_EMIT style_->OnPaint(&p, body.toRect(), text_);
    p.setFont(style_->font());
    p.setPen(style_->fontColor());
    p.drawText(textRect(), TextFlags, text_);
}
