/*
 * Builds the fixed-size order change dialog: a file name label, three check boxes, two answer
 * buttons and a help button, all at absolute positions and coloured through Paint.
 * RunOrderChangeDialog makes a new dialog for each question. It fills the label from the first
 * question line and the boxes from the "flags" list, then returns button 0 with the three box
 * states after 変更する, or button 1 for any other close.
 */
#include "order/VtOrdaPalF.h"

#include "controls/CuteButton.h"
#include "controls/Fonts.h"
#include "controls/VColor.h"
#include "controls/WidgetRoutines.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVariantList>

namespace {

// Paint sets the Window colour from the given colour value and makes the widget fill its
// background with it.
void Paint(QWidget* w, int tcolor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, TColorToQColor(tcolor));
    w->setPalette(p);
    // Buttons (the check boxes) fill their background with the button role.
    w->setBackgroundRole(QPalette::Window);
    w->setAutoFillBackground(true);
}

} // namespace

TVtOrdaPalF::TVtOrdaPalF(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowContextHelpButtonHint)
{
    setObjectName(QStringLiteral("VtOrdaPalF"));
    setWindowTitle(QStringLiteral(u"発注内容の変更"));
    setFixedSize(330, 236);
    // The dialog and each check box are painted separately, so the boxes stand out in their own
    // colour.
    Paint(this, 0xFFD9D9);

    Label3 = new QLabel(QStringLiteral(u"「　ﾌｧｲﾙ***」"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(12, 10, 306, 22);
    Label3->setFont(SizedFont(font(), 10, true));

    const auto check = [this](const char* name, const QString& text, int y) {
        auto* box = new QCheckBox(text, this);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(24, y, 282, 26);
        box->setFont(SizedFont(font(), 10, true));
        Paint(box, 0xCEFFFF);
        return box;
    };
    CheckBox1 = check("CheckBox1", QStringLiteral(u"発注外在庫割れ品目の追加"), 42);
    CheckBox2 = check("CheckBox2", QStringLiteral(u"発注品の在庫参照"), 74);
    CheckBox3 = check("CheckBox3", QStringLiteral(u"発注日の変更"), 106);

    Label4 = new QLabel(QStringLiteral(u"上記ﾊﾟﾗﾒ-ﾀで変更出来ます。"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(24, 140, 282, 20);

    const auto button = [this](const char* name, const QString& text, int x) {
        auto* b = new TCuteButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, 176, 100, 30);
        // Orange while the mouse is over it or it has the focus, the dialog's colour otherwise.
        b->setHotColor(TColorToQColor(0x4080FF), true);
        return b;
    };
    BtnOK = button("BtnOK", QStringLiteral(u"変更する"), 40);
    BtnAbort = button("BtnAbort", QStringLiteral(u"変更しない"), 160);
    connect(BtnOK, &QAbstractButton::clicked, this, &TVtOrdaPalF::BtnOKClick);
    connect(BtnAbort, &QAbstractButton::clicked, this, &TVtOrdaPalF::BtnAbortClick);

    HelpBtn = new QToolButton(this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    HelpBtn->setText(QStringLiteral("?"));
    HelpBtn->setGeometry(280, 178, 26, 26);
    connect(HelpBtn, &QToolButton::clicked, this, &TVtOrdaPalF::HelpBtnClick);
}

void TVtOrdaPalF::HelpBtnClick()
{
    ShowHelpTopic(QStringLiteral("HLP000074"));
}

void TVtOrdaPalF::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Focus and pointer are set only on the first show; later shows leave them wherever they are.
    if (activated_)
        return;
    activated_ = true;
    // Focus starts on 変更しない.
    BtnAbort->setFocus();
    QTimer::singleShot(0, this, [this] { PointAt(BtnAbort, 1); });
}

Answer RunOrderChangeDialog(const Question& q)
{
    TVtOrdaPalF dialog(q.parent);
    // With no lines, value(0) gives an empty text.
    dialog.Label3->setText(q.lines.value(0));
    // A missing or short "flags" list gives invalid entries, which toBool turns into false, so
    // those boxes start unchecked.
    const QVariantList flags = q.extra.value(QStringLiteral("flags")).toList();
    dialog.CheckBox1->setChecked(flags.value(0).toBool());
    dialog.CheckBox2->setChecked(flags.value(1).toBool());
    dialog.CheckBox3->setChecked(flags.value(2).toBool());
    Answer a;
    // Escape or any other close that is not 変更する counts as button 1, and no value is returned.
    if (dialog.exec() == QDialog::Accepted) {
        a.button = 0;
        a.value = QVariantList{dialog.CheckBox1->isChecked(), dialog.CheckBox2->isChecked(),
                               dialog.CheckBox3->isChecked()};
    } else {
        a.button = 1;
    }
    return a;
}
