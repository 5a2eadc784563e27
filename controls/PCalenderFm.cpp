#include "controls/PCalenderFm.h"

#include "controls/CalendarEx.h"

#include <QMouseEvent>
#include <functional>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace {

// --- Stand-ins until the box and label controls of the dialogs issue are here ------------------

// Stand-in for TVbox: fill (solid or vertical hatch), a sunken or raised border of n + 1 lines and a
// caption at (CapX, CapY). Replace with TVbox.
class StandInVbox : public QWidget {
public:
    explicit StandInVbox(QWidget* parent) : QWidget(parent) {}
    QColor bColor{0, 0, 255};
    bool hatch = false;
    bool pushed = true;
    int boxHenWid = 2;
    int capX = 10;
    int capY = 5;
    QColor fontColor{Qt::black};
    QString caption;
    std::function<void()> onClick;

    void setCaption(const QString& text)
    {
        if (text == caption)
            return;
        caption = text;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int w = width(), h = height();
        if (hatch) {
            // Every second pixel of each row, the rows starting alternately on the first and the
            // second pixel.
            for (int y = 0; y < h; ++y)
                for (int x = y % 2; x < w; x += 2)
                    p.fillRect(x, y, 1, 1, bColor);
        } else {
            p.fillRect(rect(), bColor);
        }
        const QColor topLeft = pushed ? QColor(Qt::black) : QColor(Qt::white);
        const QColor bottomRight = pushed ? QColor(Qt::white) : QColor(Qt::black);
        for (int i = 0; i <= boxHenWid; ++i) {
            p.setPen(topLeft);
            p.drawLine(1, i + 1, w - i - 1, i + 1);
            p.drawLine(i + 1, 1, i + 1, h - i - 1);
            p.setPen(bottomRight);
            p.drawLine(i + 1, h - i - 1, w - 1, h - i - 1);
            p.drawLine(w - i - 1, i + 1, w - i - 1, h - 1);
        }
        if (!caption.isEmpty()) {
            p.setPen(fontColor);
            p.setFont(font());
            p.drawText(QRect(capX, capY, w - capX, h - capY), Qt::AlignLeft | Qt::AlignTop, caption);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
            onClick();
    }
};

// Stand-in for TVLabel4d: the text drawn first in black two pixels right and down, then in the font
// colour in its place. Replace with TVLabel4d.
class StandInVLabel4d : public QWidget {
public:
    explicit StandInVLabel4d(QWidget* parent) : QWidget(parent) {}
    QString text;
    QColor fontColor{Qt::white};
    int zuraV = 2;

    void setText(const QString& t)
    {
        text = t;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(font());
        const QRect r = rect().adjusted(0, 0, -zuraV, -zuraV);
        p.setPen(Qt::black);
        p.drawText(r.translated(zuraV, zuraV), Qt::AlignCenter, text);
        p.setPen(fontColor);
        p.drawText(r, Qt::AlignCenter, text);
    }
};

StandInVbox* box(QWidget* w)
{
    return static_cast<StandInVbox*>(w);
}

QFont sizedFont(const QFont& base, int pointSize, bool bold)
{
    QFont f = base;
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}

}  // namespace

TPCalenderFm::TPCalenderFm(QWidget* parent) : QFrame(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(236, 236, 255));
    setPalette(pal);
    resize(232, 252);

    auto* dayBox = new StandInVbox(this);
    dayBox->setObjectName(QStringLiteral("NowDayVbox"));
    dayBox->setGeometry(4, 4, 130, 28);
    dayBox->bColor = QColor(0, 0, 255);
    dayBox->pushed = true;
    dayBox->capX = 12;
    dayBox->capY = 5;
    dayBox->fontColor = Qt::white;
    dayBox->setFont(sizedFont(font(), 11, true));
    dayBox->setToolTip(QStringLiteral(u"ｶﾚﾝﾀﾞ-を今日の日付に戻します。"));
    dayBox->setCursor(Qt::PointingHandCursor);
    dayBox->onClick = [this] { MNowDayVboxClick(); };
    nowDayVbox_ = dayBox;

    auto* timeBox = new StandInVbox(this);
    timeBox->setObjectName(QStringLiteral("NowTimeVbox"));
    timeBox->setGeometry(138, 4, 90, 28);
    timeBox->bColor = QColor(0, 0, 128);
    timeBox->capX = 9;
    timeBox->capY = 5;
    timeBox->fontColor = QColor(255, 255, 128);
    timeBox->setFont(sizedFont(font(), 11, true));
    nowTimeVbox_ = timeBox;

    auto* back = new StandInVbox(this);
    back->setObjectName(QStringLiteral("Vbox1"));
    back->setGeometry(4, 36, 224, 212);
    back->bColor = QColor(128, 128, 192);
    back->hatch = true;
    back->boxHenWid = 1;
    vbox1_ = back;

    monDwndBtn_ = new QToolButton(this);
    monDwndBtn_->setObjectName(QStringLiteral("MonDwndBtn"));
    monDwndBtn_->setArrowType(Qt::LeftArrow);
    monDwndBtn_->setGeometry(12, 42, 26, 22);
    connect(monDwndBtn_, &QToolButton::clicked, this, [this] { MonDwndBtnClick(); });

    monUpBtn_ = new QToolButton(this);
    monUpBtn_->setObjectName(QStringLiteral("MonUpBtn"));
    monUpBtn_->setArrowType(Qt::RightArrow);
    monUpBtn_->setGeometry(194, 42, 26, 22);
    connect(monUpBtn_, &QToolButton::clicked, this, [this] { MonUpBtnClick(); });

    auto* label = new StandInVLabel4d(this);
    label->setObjectName(QStringLiteral("NowDateLab"));
    label->setGeometry(42, 40, 148, 26);
    label->setFont(sizedFont(font(), 12, true));
    label->fontColor = QColor(255, 255, 0);
    nowDateLab_ = label;

    calendar_ = new TCalendarEx(this);
    calendar_->setObjectName(QStringLiteral("CalendarEx1"));
    calendar_->setGeometry(11, 70, 212, 172);  // the grid trims itself to 210 × 171
    calendar_->setWeekdayColor(QColor(0, 0, 64));
    calendar_->setSaturdayColor(QColor(128, 0, 255));
    calendar_->setNeighborDayColor(QColor(0, 128, 0));
    calendar_->setFont(sizedFont(font(), 10, true));

    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, [this] { Timer1Timer(); });
    timer_->start();
}

QString TPCalenderFm::NowDayText() const
{
    return box(nowDayVbox_)->caption;
}

QString TPCalenderFm::NowTimeText() const
{
    return box(nowTimeVbox_)->caption;
}

QString TPCalenderFm::NowDateLabText() const
{
    return static_cast<StandInVLabel4d*>(nowDateLab_)->text;
}

void TPCalenderFm::FrameInit()
{
    MCalenderNewSet();
    box(nowDayVbox_)->setCaption(DateText(1, DateFromQDate(CurrentDateTime().date())));
    // The clock shows at once rather than after the first tick.
    Timer1Timer();
}

void TPCalenderFm::MCalenderNewSet()
{
    today_ = GetCalendarDay(DateFromQDate(CurrentDateTime().date()));
    shown_ = today_;
    MCalenderSet();
}

void TPCalenderFm::MCalenderSet()
{
    if (shown_.Month <= 0) {
        shown_.Month = 12;
        --shown_.Year;
    } else if (shown_.Month > 12) {
        shown_.Month = 1;
        ++shown_.Year;
    }
    static_cast<StandInVLabel4d*>(nowDateLab_)->setText(QString::asprintf("%4d年%2d月", shown_.Year, shown_.Month));
    calendar_->setDay(shown_.Day);
    calendar_->setMonth(shown_.Month);
    calendar_->setYear(shown_.Year);
}

void TPCalenderFm::MCalenderMonDwnd()
{
    --shown_.Month;
    MCalenderSet();
}

void TPCalenderFm::MCalenderMonUp()
{
    ++shown_.Month;
    MCalenderSet();
}

void TPCalenderFm::MNowDayVboxClick()
{
    shown_ = today_;
    MCalenderSet();
}

void TPCalenderFm::Timer1Timer()
{
    const QTime now = CurrentDateTime().time();
    if (now.minute() == lastMinute_)
        return;
    box(nowTimeVbox_)->setCaption(TimeText(4, now));
    lastMinute_ = now.minute();
    ++clockChanges_;
}
