/*
 * Builds and runs the use-date change dialog. The left calendar is locked to the old day, the
 * right one picks the new day, and each side has a box captioned with its date as BoxText formats
 * it. FormInit must run before exec so that the boxes and the status line are filled; after that,
 * only clicks on the right calendar refresh them, through Cal2Change.
 */
#include "order/PmDayChengeF.h"

#include "controls/CuteButton.h"
#include "controls/Fonts.h"
#include "controls/VColor.h"
#include "controls/Vbox.h"
#include "controls/WidgetRoutines.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QStatusBar>

TPmDayChengeF::TPmDayChengeF(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("PmDayChengeF"));
    setWindowTitle(QStringLiteral(u"日付けの変更"));
    setFixedSize(540, 330);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, TColorToQColor(0xFFDDDD));
    setPalette(pal);
    setAutoFillBackground(true);

    OkBtn = new TCuteButton(QStringLiteral("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setGeometry(300, 8, 100, 28);
    OkBtn->setHotColor(TColorToQColor(0x4080FF), true);
    AbortBtn = new TCuteButton(QStringLiteral(u"中止"), this);
    AbortBtn->setObjectName(QStringLiteral("AbortBtn"));
    AbortBtn->setGeometry(420, 8, 100, 28);
    AbortBtn->setHotColor(TColorToQColor(0x4080FF), true);
    connect(OkBtn, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(AbortBtn, &QAbstractButton::clicked, this, &QDialog::reject);

    // Builds one half at x: a caption label, a calendar and a date box stacked at fixed heights.
    // The pointers come back through the reference parameters, so MCal1/Vbox1 and MCal2/Vbox2
    // exist once both calls return.
    const auto half = [this](const QString& title, int x, const char* calName, const char* boxName,
                             QCalendarWidget*& cal, TVbox*& box) {
        auto* label = new QLabel(title, this);
        label->setGeometry(x, 44, 250, 20);
        label->setFont(SizedFont(font(), 10, true));
        cal = new QCalendarWidget(this);
        cal->setObjectName(QString::fromLatin1(calName));
        cal->setGeometry(x, 66, 250, 180);
        cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        box = new TVbox(this);
        box->setObjectName(QString::fromLatin1(boxName));
        box->setGeometry(x, 252, 250, 30);
        box->setBColor(Qt::white);
        box->setCapPos(10, 6);
    };
    half(QStringLiteral(u"古い日付け"), 12, "MCal1", "Vbox1", MCal1, Vbox1);
    half(QStringLiteral(u"新しい日付け"), 278, "MCal2", "Vbox2", MCal2, Vbox2);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, 330 - 24, 540, 24);

    // Only the right calendar is wired, because FormInit pins the left one to a single day.
    connect(MCal2, &QCalendarWidget::clicked, this, &TPmDayChengeF::MCal2Click);
    connect(MCal2, &QCalendarWidget::activated, this, &TPmDayChengeF::MCal2DblClick);
}

QString TPmDayChengeF::BoxText(const QDate& d)
{
    // Gives a two-digit year and a zero-padded month and day: 5 March 2024 gives "24年03月05日".
    return QStringLiteral(u"%1年%2月%3日")
        .arg(d.year() % 100, 2, 10, QChar(u'0'))
        .arg(d.month(), 2, 10, QChar(u'0'))
        .arg(d.day(), 2, 10, QChar(u'0'));
}

void TPmDayChengeF::FormInit(DateValue oldDate, DateValue newDate)
{
    const QDate oldDay = QDateFromDate(oldDate);
    // The old calendar shows that one day only: it cannot be moved off it.
    MCal1->setDateRange(oldDay, oldDay);
    MCal1->setSelectedDate(oldDay);
    Vbox1->setCaption(BoxText(oldDay));
    // A new date below 1 (0 means none) falls back to today. Calling Cal2Change here fills the
    // right box and the status line before any click.
    const QDate newDay = newDate >= 1 ? QDateFromDate(newDate) : QDateFromDate(Today());
    MCal2->setSelectedDate(newDay);
    Cal2Change();
}

DateValue TPmDayChengeF::NewDate() const
{
    return DateFromQDate(MCal2->selectedDate());
}

void TPmDayChengeF::Cal2Change()
{
    Vbox2->setCaption(BoxText(MCal2->selectedDate()));
    // Joins the two box captions, so Vbox1 must already carry the old date from FormInit.
    StatusBar1->showMessage(QStringLiteral(u"　%1をに%2変更します。").arg(Vbox1->Caption(), Vbox2->Caption()));
}

void TPmDayChengeF::MCal2Click()
{
    StartClickTimer(MCal2, [this] { Cal2Change(); });
}

void TPmDayChengeF::MCal2DblClick()
{
    // The double-click takes over the timer that its first click started.
    TakeClickTimer(MCal2);
    PointAt(OkBtn, 1);
}

Answer RunDateChangeDialog(const Question& q)
{
    TPmDayChengeF dialog(q.parent);
    dialog.FormInit(q.extra.value(QStringLiteral("oldDate")).toDouble(),
                    q.extra.value(QStringLiteral("newDate")).toDouble());
    Answer a;
    if (dialog.exec() == QDialog::Accepted) {
        // OK answers button 0 with the chosen day; any rejection answers button 1 with no value.
        a.button = 0;
        a.value = dialog.NewDate();
    } else {
        a.button = 1;
    }
    return a;
}
