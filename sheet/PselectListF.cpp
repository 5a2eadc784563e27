/*
 * Shows entries with check boxes and answers a SelectList question with the marks the user left.
 * RunSelectListDialog builds the dialog, restores its placement, fills it from the question's
 * lines and its "marks" and "prompt" extras, and returns the mark string on Ok. The three quick
 * buttons and every check change keep the count label current. RegisterSheetDialogs ties this
 * handler, and the stock list dialog, to the real driver.
 */
#include "sheet/PselectListF.h"

#include "controls/CuteButton.h"
#include "controls/WidgetRoutines.h"
#include "controls/WinPlace.h"
#include "dialogs/RealDriver.h"
#include "base/SelectList.h"
#include "sheet/PSelListVF.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
const QString DesignPrompt = QStringLiteral(u" 使用する、項目をﾏ-ｸします。");
}

TPselectListF::TPselectListF(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TPselectListF"));
    setWindowTitle(QStringLiteral(u"項目の選択"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 255));
    setPalette(pal);
    auto* lay = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    SpeedButton1 = new TCuteButton(QStringLiteral("All On"), this);
    SpeedButton2 = new TCuteButton(QStringLiteral("All Off"), this);
    SpeedButton3 = new TCuteButton(QStringLiteral(u"反転"), this);
    CountLb = new QLabel(this);
    top->addWidget(SpeedButton1);
    top->addWidget(SpeedButton2);
    top->addWidget(SpeedButton3);
    top->addStretch(1);
    top->addWidget(CountLb);
    lay->addLayout(top);
    CheckListBox1 = new QListWidget(this);
    QFont f = CheckListBox1->font();
    f.setBold(true);
    f.setPixelSize(16);
    CheckListBox1->setFont(f);
    lay->addWidget(CheckListBox1, 1);
    auto* bottom = new QHBoxLayout;
    BtnOK = new TCuteButton(QStringLiteral("Ok"), this);
    BtnAbort = new TCuteButton(QStringLiteral(u"中止"), this);
    bottom->addStretch(1);
    bottom->addWidget(BtnOK);
    bottom->addWidget(BtnAbort);
    lay->addLayout(bottom);
    StatusBar1 = new QLabel(DesignPrompt, this);
    StatusBar1->setFrameShape(QFrame::Panel);
    StatusBar1->setFrameShadow(QFrame::Sunken);
    lay->addWidget(StatusBar1);
    for (TCuteButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, BtnOK, BtnAbort}) {
        b->setHotColor(QColor(255, 128, 64), true);
        b->setFixedSize(75, 25);
    }
    // The quick buttons hand CheckAll the tags 1, 2 and 3 in button order (All On, All Off, 反転),
    // so reordering the list below changes which action each button gets.
    int tag = 1;
    for (TCuteButton* b : {SpeedButton1, SpeedButton2, SpeedButton3}) {
        const int how = tag++;
        connect(b, &TCuteButton::clicked, this, [this, how] {
            CheckAll(CheckListBox1, how);
            showCount();
        });
    }
    connect(BtnOK, &TCuteButton::clicked, this, &QDialog::accept);
    connect(BtnAbort, &TCuteButton::clicked, this, &QDialog::reject);
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { showCount(); });
    resize(360, 420);
}

void TPselectListF::setup(const QStringList& entries, const QString& marks, const QString& prompt)
{
    CheckListBox1->clear();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        auto* it = new QListWidgetItem(entries.at(i), CheckListBox1);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        // Mark i is '1' to check entry i; a marks string shorter than the list leaves the rest
        // unchecked, e.g. three entries with "10" give checked, unchecked, unchecked.
        it->setCheckState(i < marks.size() && marks.at(i) == u'1' ? Qt::Checked : Qt::Unchecked);
    }
    // An empty prompt falls back to the default hint.
    StatusBar1->setText(prompt.isEmpty() ? DesignPrompt : prompt);
    showCount();
}

QString TPselectListF::marks() const
{
    // One character per entry, '1' checked and '0' not, in list order; the example above returns
    // "100" if left untouched.
    QString m;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        m += CheckListBox1->item(i)->checkState() == Qt::Checked ? u'1' : u'0';
    return m;
}

void TPselectListF::showCount()
{
    int checked = 0;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        checked += CheckListBox1->item(i)->checkState() == Qt::Checked;
    // E.g. two of five checked shows "2 / 5".
    CountLb->setText(QString::asprintf("%d / %d", checked, int(CheckListBox1->count())));
}

void TPselectListF::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    BtnOK->setFocus();
    PointAt(BtnOK, 1);
}

Answer RunSelectListDialog(const Question& question)
{
    TPselectListF dlg(question.parent);
    // The placement is restored before the dialog runs and saved afterwards, whether the user
    // pressed Ok or 中止.
    TWinPlace place(&dlg);
    place.RestorePlacement();
    dlg.setup(question.lines, question.extra.value(QStringLiteral("marks")).toString(),
              question.extra.value(QStringLiteral("prompt")).toString());
    const int result = dlg.exec();
    place.SavePlacement();
    // Any result other than Accepted answers code 1 with no text; Ok answers 0 with the marks.
    if (result != QDialog::Accepted)
        return Answer{1, {}, {}};
    return Answer{0, dlg.marks(), {}};
}

void RegisterSheetDialogs(RealDriver& driver)
{
    driver.RegisterDialog(Kind::SelectList, RunSelectListDialog);
    RegisterStockListDialog(driver);
}
