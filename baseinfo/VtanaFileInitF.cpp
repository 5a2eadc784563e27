/*
 * Builds the data-reset dialog, with one check box per entry of DataResetCaptions, set out in four
 * group boxes. The boxes' states travel as a string of '0'/'1' characters, one per box: setMarks
 * fills the boxes from such a string and marks reads them back. RunDataResetDialog shows the
 * dialog modally, starting from the caller's "marks" if any, and returns button 0 with the marks
 * on 実行, or button 1 otherwise.
 */
#include "baseinfo/VtanaFileInitF.h"

#include "baseinfo/DataReset.h"

#include "controls/CuteButton.h"
#include "controls/Fonts.h"
#include "controls/WidgetRoutines.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TVtanaFileInitF::TVtanaFileInitF(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("VtanaFileInitF"));
    setWindowTitle(QStringLiteral(u"新たに始める"));

    auto* outer = new QVBoxLayout(this);
    HeadLb = new QLabel(QStringLiteral(u"ストックルをｸﾘｱ-し、新たに始める。"), this);
    HeadLb->setObjectName(QStringLiteral("HeadLb"));
    HeadLb->setFont(SizedFont(font(), 14, true));
    outer->addWidget(HeadLb);
    for (const QString& line : {QStringLiteral(u"　現在のデ－タを一括してｸﾘ-ｱ-出来ます。"),
                                QStringLiteral(u"　1・クリアしたい項目をマ－クし、残したい項目は、マ－クを外します。"),
                                QStringLiteral(u"　2・準備ができたら、実行ﾎﾞﾀﾝをｸﾘｯｸします。中止ﾎﾞﾀﾝで取りやめます。")})
        outer->addWidget(new QLabel(line, this));

    // The groups below take boxes 0–4, 5, 6 and 7, so the caption list must hold at least eight
    // entries.
    const QStringList captions = DataResetCaptions();
    for (int i = 0; i < captions.size(); ++i) {
        auto* box = new QCheckBox(captions[i], this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        boxes << box;
    }
    const auto group = [this](const QString& title, QList<QCheckBox*> members) {
        auto* g = new QGroupBox(title, this);
        auto* l = new QVBoxLayout(g);
        for (QCheckBox* b : members)
            l->addWidget(b);
        return g;
    };
    // The basic information in the order 会社情報, 担当責任者, 取引先情報, 分類名称, 単位.
    KihonGb = group(QStringLiteral(u"基本情報"), boxes.mid(0, 5));
    MasGb = group(QStringLiteral(u"品目マスタ－"), {boxes[5]});
    TanaGb = group(QStringLiteral(u"棚卸"), {boxes[6]});
    HachuuGb = group(QStringLiteral(u"発注"), {boxes[7]});
    auto* groups = new QHBoxLayout;
    groups->addWidget(KihonGb);
    auto* right = new QVBoxLayout;
    right->addWidget(MasGb);
    right->addWidget(TanaGb);
    right->addWidget(HachuuGb);
    groups->addLayout(right);
    outer->addLayout(groups);

    auto* buttons = new QHBoxLayout;
    HelpBtn = new QToolButton(this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    HelpBtn->setText(QStringLiteral("?"));
    connect(HelpBtn, &QToolButton::clicked, this, [] { ShowHelpTopic(QStringLiteral("HLP000056")); });
    buttons->addWidget(HelpBtn);
    buttons->addStretch(1);
    const auto button = [this, buttons](const char* name, const QString& text) {
        auto* b = new TCuteButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(90, 30);
        b->setHotColor(QColor(255, 128, 64), true);
        buttons->addWidget(b);
        return b;
    };
    ExecBtn = button("ExecBtn", QStringLiteral(u"実行"));
    RetBtn = button("RetBtn", QStringLiteral(u"中止"));
    connect(ExecBtn, &QAbstractButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(RetBtn, &QAbstractButton::clicked, this, [this] { done(QDialog::Rejected); });
    outer->addLayout(buttons);

    StatusLb = new QLabel(
        QStringLiteral(u"　　時間をかけて、準備されたデ－タを一瞬で失いかねません、良くご検討のうえ御使用下さい。"), this);
    StatusLb->setObjectName(QStringLiteral("StatusLb"));
    StatusLb->setFrameShape(QFrame::StyledPanel);
    outer->addWidget(StatusLb);

    // The boxes start from the stored reset marks, which RunDataResetDialog may then override.
    setMarks(DataResetMarks().toText());
}

void TVtanaFileInitF::setMarks(const QString& marks)
{
    // Character i drives box i: only '1' checks it, and a string that is too short leaves the
    // remaining boxes unchecked, e.g. "10" with eight boxes checks only the first.
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(i < marks.size() && marks[i] == u'1');
}

QString TVtanaFileInitF::marks() const
{
    QString text;
    // The string is built in box order, one character per box, so feeding it back to setMarks
    // restores the same checks.
    for (QCheckBox* b : boxes)
        text += b->isChecked() ? u'1' : u'0';
    return text;
}

void TVtanaFileInitF::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The guard keeps focus on 中止 only for the first show, so a later show does not move the
    // user's focus again.
    if (activated_)
        return;
    activated_ = true;
    RetBtn->setFocus();
}

Answer RunDataResetDialog(const Question& q)
{
    TVtanaFileInitF dialog(q.parent);
    // A "marks" entry in the question's extra data replaces the stored marks before the dialog
    // opens.
    if (q.extra.contains(QStringLiteral("marks")))
        dialog.setMarks(q.extra.value(QStringLiteral("marks")).toString());
    Answer a;
    // Only 実行 accepts the dialog; 中止, the close button and Escape all reject it, and a rejected
    // answer carries no marks text.
    if (dialog.exec() == QDialog::Accepted) {
        a.button = 0;
        a.text = dialog.marks();
    } else {
        a.button = 1;
    }
    return a;
}
