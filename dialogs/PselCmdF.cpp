/*
 * A work-mode dialog: a tool window with a title plate, a boxed TVMenu2 of commands, a hint label
 * and a help button. RunWorkModeDialog fills it through FormInit (marker colour, title, commands)
 * and setHelpTopic, then runs exec(). On ModalOk it reports Choice(); any other close reports -1.
 * A click on a menu entry stores that entry's index in choice_ and ends the dialog with ModalOk.
 * The help button opens helpTopic_. The first show moves the pointer onto the menu.
 */
#include "dialogs/PselCmdF.h"

#include "base/Choices.h"
#include "controls/ModalResult.h"
#include "controls/VColor.h"
#include "controls/VMenu2.h"
#include "controls/WidgetRoutines.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr int FormWidth = 241;
constexpr int FormHeight = 253;
const QString DesignTitle = QStringLiteral(u"発注書作成モ－ド");
}

TPselCmdF::TPselCmdF(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("PselCmdF"));
    setWindowTitle(QStringLiteral(u"作業の選択"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, TColorToQColor(0xEA968A));
    setPalette(pal);
    setAutoFillBackground(true);
    setFixedSize(FormWidth, FormHeight);

    QFont bi = font();
    bi.setBold(true);
    bi.setItalic(true);

    Label1 = new QLabel(DesignTitle, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(true);
    QPalette lp = Label1->palette();
    lp.setColor(QPalette::Window, TColorToQColor(0xFF95CA));
    lp.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(lp);
    QFont tf = bi;
    tf.setPointSize(12);
    Label1->setFont(tf);
    Label1->setGeometry(8, 8, FormWidth - 16, 28);

    VMenu21 = new TVMenu2(this);
    VMenu21->setObjectName(QStringLiteral("VMenu21"));
    VMenu21->setGeometry(8, 44, FormWidth - 16, 160);
    // These designed commands stay unless FormInit receives a non-empty list.
    VMenu21->setItems(WorkModeDesignCommands());
    QFont mf = bi;
    mf.setPointSize(11);
    VMenu21->setFont(mf);
    VMenu21->setFontColor(Qt::white);
    // The menu starts with no entry chosen, so MenuN stays negative until a click lands on an
    // entry.
    VMenu21->setMenuN(-1);
    VMenu21->setMenuCol(1);
    VMenu21->setColorMrkT(TColorToQColor(0xA00000));
    VMenu21->setColorStex(Qt::red);
    VMenu21->setColorVbox(Qt::blue);
    VMenu21->setColorBtop(Qt::black);
    VMenu21->setColorBbtm(TColorToQColor(0xFFE8E8));
    VMenu21->setTrnsparent(true);
    VMenu21->setBoxPushPop(TVboxType::Pop);
    VMenu21->setBoxHenWid(2);
    VMenu21->setBoxStH(2);
    VMenu21->setBoxTextX(20);
    VMenu21->setMenuMkType(true);
    VMenu21->setCursor(Qt::PointingHandCursor);
    connect(VMenu21, &TVMenu2::OnClick, this, &TPselCmdF::VMenu21Click);

    Label2 = new QLabel(QStringLiteral(u"選択します。"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QPalette l2 = Label2->palette();
    l2.setColor(QPalette::WindowText, Qt::yellow);
    Label2->setPalette(l2);
    Label2->setFont(tf);
    Label2->setGeometry(8, 212, 160, 28);

    SpeedButton5 = new QToolButton(this);
    SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
    SpeedButton5->setText(QStringLiteral("?"));
    SpeedButton5->setToolTip(QStringLiteral(u"ヘルプです。お役にたてますかどうか？"));
    SpeedButton5->setAutoRaise(true);
    SpeedButton5->setGeometry(FormWidth - 40, 212, 30, 28);
    connect(SpeedButton5, &QToolButton::clicked, this, &TPselCmdF::SpeedButton5Click);
}

void TPselCmdF::FormInit(int markerColor, const QString& title, const QStringList& commands)
{
    // The marker colour is always replaced. The 0xA00000 that RunWorkModeDialog passes when no
    // colour is given equals the designed colour set in the constructor.
    VMenu21->setColorMrkT(TColorToQColor(markerColor));
    if (!title.isEmpty())
        Label1->setText(title);
    if (!commands.isEmpty())
        VMenu21->setItems(commands);
}

void TPselCmdF::setHelpTopic(const QString& topic)
{
    helpTopic_ = topic;
    // The topic is kept even when it is empty, but then the button is hidden and cannot open it.
    SpeedButton5->setVisible(!topic.isEmpty());
}

int TPselCmdF::MenuN() const
{
    return VMenu21->MenuN();
}

void TPselCmdF::VMenu21Click()
{
    // A click on the frame around the entries chooses nothing and leaves the dialog open.
    if (VMenu21->MenuN() >= 0) {
        // choice_ is set only here. A dialog closed any other way keeps the initial -1.
        choice_ = VMenu21->MenuN();
        done(ModalOk);
    }
}

void TPselCmdF::SpeedButton5Click()
{
    ShowHelpTopic(helpTopic_);
}

void TPselCmdF::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (activated_)
        return;
    activated_ = true;
    // The step is deferred until after the show has been processed, so the menu's on-screen
    // position is known when the pointer moves. activated_ limits this to the first show.
    QTimer::singleShot(0, this, [this] { PointAt(VMenu21, 1); });
}

Answer RunWorkModeDialog(const Question& q)
{
    TPselCmdF dialog(q.parent);
    // A missing markerColor falls back to the designed marker colour.
    dialog.FormInit(q.extra.value(QStringLiteral("markerColor"), 0xA00000).toInt(), q.title, q.lines);
    dialog.setHelpTopic(q.extra.value(QStringLiteral("helpTopic")).toString());
    const int result = dialog.exec();
    Answer a;
    // value mirrors button, so callers can read the chosen index from either field.
    a.button = result == ModalOk ? dialog.Choice() : -1;
    a.value = a.button;
    return a;
}
