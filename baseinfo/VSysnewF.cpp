/*
 * Builds the fixed-size partner entry form and carries six values in and out of it. The
 * constructor creates a grid of labels and parents the input controls to the grid's viewport.
 * InpDataSet lays those controls over the value cells and lists them in fields_, where slot 0 is
 * null to match grid row 0. DataSet and DataValues map list item k to field k+1 in that order.
 * eventFilter on each field handles Enter/Up/Down navigation, Esc and the focus colour.
 * RunPartnerEntryDialog answers with button 0 and the values, or with button 1.
 */
#include "baseinfo/VSysnewF.h"

#include "baseinfo/PartnerEntry.h"

#include "base/TextConv.h"
#include "controls/CuteButton.h"
#include "controls/EditEx.h"
#include "controls/Fonts.h"
#include "controls/VColor.h"
#include "controls/WidgetRoutines.h"
#include "data/CategoryTree.h"
#include "dialogs/SelectTv.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

namespace {

const QColor DialogColour(236, 236, 255);
const QColor FixedColour(225, 225, 255);
const QColor FocusColour(232, 208, 255);
const QColor HoverColour(255, 128, 64);
constexpr int GridLeft = 10, GridTop = 40;
constexpr int ColWidth0 = 64, ColWidth1 = 298, RowHeight = 26, Rows = 7;

void PaintWindow(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setBackgroundRole(QPalette::Window);
    w->setAutoFillBackground(true);
}

} // namespace

TVSysnewF::TVSysnewF(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("VSysnewF"));
    setWindowTitle(QStringLiteral(u"取引先情報"));
    PaintWindow(this, DialogColour);
    // Worked sizes: the grid is 64+298+2 = 364 wide and 26*7+2 = 184 high. The dialog is therefore
    // 10*2+364 = 384 wide and 40+184+78 = 302 high.
    const int gridWidth = ColWidth0 + ColWidth1 + 2;
    const int gridHeight = RowHeight * Rows + 2;
    setFixedSize(GridLeft * 2 + gridWidth, GridTop + gridHeight + 78);

    InpHyouTaitLb = new QLabel(this);
    InpHyouTaitLb->setObjectName(QStringLiteral("InpHyouTaitLb"));
    InpHyouTaitLb->setAlignment(Qt::AlignCenter);
    QFont tf = font();
    tf.setPixelSize(13);
    tf.setBold(true);
    InpHyouTaitLb->setFont(tf);
    // The title is inset 30 px on each side, so it starts at x = 40, just right of the 30 px clear
    // button at x = 10.
    InpHyouTaitLb->setGeometry(GridLeft + 30, 10, gridWidth - 60, 22);

    ClearBtn1 = new QToolButton(this);
    ClearBtn1->setObjectName(QStringLiteral("ClearBtn1"));
    ClearBtn1->setText(QStringLiteral(u"ｸﾘｱ"));
    ClearBtn1->setToolTip(QStringLiteral(u"全てクリア－"));
    ClearBtn1->setGeometry(GridLeft, 8, 30, 26);
    connect(ClearBtn1, &QToolButton::clicked, this, &TVSysnewF::DataClear);

    Dg = new QTableWidget(Rows, 2, this);
    Dg->setObjectName(QStringLiteral("Dg"));
    Dg->horizontalHeader()->hide();
    Dg->verticalHeader()->hide();
    Dg->setColumnWidth(0, ColWidth0);
    Dg->setColumnWidth(1, ColWidth1);
    for (int r = 0; r < Rows; ++r)
        Dg->setRowHeight(r, RowHeight);
    Dg->verticalHeader()->setMinimumSectionSize(RowHeight);
    Dg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Dg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Dg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Dg->setSelectionMode(QAbstractItemView::NoSelection);
    Dg->setFocusPolicy(Qt::NoFocus);
    Dg->setGeometry(GridLeft, GridTop, gridWidth, gridHeight);
    PaintWindow(Dg->viewport(), DialogColour);

    // The check box and edits are children of the viewport. This lets InpDataSet use visualRect
    // cell rectangles, which are in viewport coordinates, directly as their geometry.
    CheckBox1 = new QCheckBox(QStringLiteral(u"発注に使用する。　(スペ－スキ－でON/Oｆｆ)"), Dg->viewport());
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    QList<TEditEx*> edits;
    for (int i = 1; i <= 5; ++i) {
        auto* e = new TEditEx(Dg->viewport());
        e->setObjectName(QStringLiteral("Edit%1").arg(i));
        QFont ef = font();
        ef.setPixelSize(15);
        ef.setBold(true);
        e->setFont(ef);
        e->setFrame(false);
        edits << e;
    }
    Edit1 = edits[0];
    Edit2 = edits[1];
    Edit3 = edits[2];
    Edit4 = edits[3];
    Edit5 = edits[4];
    SetInputMode(Edit1, 6);  // hiragana
    SetInputMode(Edit2, 8);  // half-width katakana
    SetInputMode(Edit3, 0);
    SetInputMode(Edit4, 0);
    SetInputMode(Edit5, 0);

    // It takes no focus, so the field-to-field navigation never stops on it.
    BitBtn1 = new QPushButton(QStringLiteral("e"), Dg->viewport());
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setFocusPolicy(Qt::NoFocus);
    QFont bf = font();
    bf.setBold(true);
    BitBtn1->setFont(bf);
    QPalette bp = BitBtn1->palette();
    bp.setColor(QPalette::ButtonText, Qt::red);
    BitBtn1->setPalette(bp);
    connect(BitBtn1, &QPushButton::clicked, this, &TVSysnewF::BitBtn1Click);

    // buttonsTop = 40+184+10 = 234, which puts the 30 px buttons between 234 and 264, above the
    // status bar at 302-22 = 280.
    const int buttonsTop = GridTop + gridHeight + 10;
    HelpBtn = new QToolButton(this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    HelpBtn->setText(QStringLiteral("?"));
    HelpBtn->setGeometry(GridLeft, buttonsTop + 2, 26, 26);
    connect(HelpBtn, &QToolButton::clicked, this, &TVSysnewF::HelpBtnClick);

    // Makes a 90x30 button with a hover colour at the given position.
    const auto button = [this](const char* name, const QString& text, const QString& hint, int x, int y) {
        auto* b = new TCuteButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setGeometry(x, y, 90, 30);
        b->setHotColor(HoverColour, true);
        return b;
    };
    // With the width of 384, OK spans 174–263 and 中止 spans 274–363, which leaves a 10 px gap
    // between them and 20 px at the right edge.
    InpOkBtn = button("InpOkBtn", QStringLiteral("O K"), QStringLiteral(u"登録する"), width() - 210, buttonsTop);
    InpAbortBtn = button("InpAbortBtn", QStringLiteral(u"中止"), QStringLiteral(u"中止する"), width() - 110,
                         buttonsTop);
    connect(InpOkBtn, &QAbstractButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(InpAbortBtn, &QAbstractButton::clicked, this, [this] { done(QDialog::Rejected); });

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, height() - 22, width(), 22);

    InpHyouFmInit1(QString(), PartnerEntryLabels());
}

void TVSysnewF::InpHyouFmInit1(const QString& title, const QString& labels)
{
    InpHyouTaitLb->setText(title);
    // list.value(r) gives an empty string for a missing entry, so fewer than seven labels leave
    // blank rows instead of failing.
    const QStringList list = CommaTextToList(labels);
    for (int r = 0; r < Rows; ++r) {
        auto* label = new QTableWidgetItem(list.value(r));
        label->setBackground(FixedColour);
        Dg->setItem(r, 0, label);
    }
    InpDataSet();
}

void TVSysnewF::InpDataSet()
{
    // This order is the order of values in DataSet and DataValues and of Up/Down movement. The
    // null slot 0 matches grid row 0.
    fields_ = {nullptr, CheckBox1, Edit1, Edit2, Edit3, Edit4, Edit5};
    // The grid's right edge: the end of the value column (the viewport is sized only when shown).
    const int right = Dg->columnViewportPosition(1) + Dg->columnWidth(1);
    // Field i goes over row i of the value column.
    for (int i = 1; i < fields_.size(); ++i) {
        QWidget* w = fields_[i];
        w->setProperty("Tag", i);
        const QRect cell = Dg->visualRect(Dg->model()->index(i, 1));
        const int left = cell.left() + 3;
        int width = right - left;
        // The last field, Edit5, gives up 24 px so that the 22 px "e" button and its gap fit
        // inside the row.
        if (i == fields_.size() - 1)
            width -= 24;
        w->setGeometry(left, cell.top() + 2, width, cell.height() - 3);
        PaintWindow(w, DialogColour);
        // Routes the field's keys and focus changes through eventFilter.
        w->installEventFilter(this);
    }
    const QRect last = Edit5->geometry();
    // Places the button in the space left free right of Edit5, at the same top and height.
    BitBtn1->setGeometry(last.right() + 2, last.top(), 22, last.height());
}

void TVSysnewF::DataSet(const QString& title, const QStringList& values)
{
    InpHyouTaitLb->setText(title);
    // Clearing first means that fields with no value in a short list end up empty or unticked
    // instead of keeping old contents.
    DataClear();
    // values[i-1] fills field i and extra values are ignored. For example, {"1", "ABC"} ticks the
    // flag, sets Edit1 to "ABC" and leaves the other edits empty.
    for (int i = 1; i < fields_.size() && i - 1 < values.size(); ++i) {
        if (auto* box = qobject_cast<QCheckBox*>(fields_[i]))
            box->setChecked(values[i - 1] == u"1");
        else if (auto* edit = qobject_cast<TEditEx*>(fields_[i]))
            edit->SetText(values[i - 1]);
    }
}

QStringList TVSysnewF::DataValues() const
{
    QStringList values;
    // Gives one entry per field in fields_ order, so the check box comes first as "1" or "0",
    // followed by the five trimmed edit texts.
    for (int i = 1; i < fields_.size(); ++i) {
        if (auto* box = qobject_cast<QCheckBox*>(fields_[i]))
            values << (box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        else if (auto* edit = qobject_cast<TEditEx*>(fields_[i]))
            values << TrimBlanks(edit->Text());
    }
    return values;
}

QString TVSysnewF::DataGet() const
{
    return PartnerLineOfFields(DataValues());
}

void TVSysnewF::DataClear()
{
    CheckBox1->setChecked(false);
    for (TEditEx* e : {Edit1, Edit2, Edit3, Edit4, Edit5})
        e->clear();
}

void TVSysnewF::BitBtn1Click()
{
    const QString title = QStringLiteral(u"発注分類の選択");
    // The chooser starts from Edit5's current text and writes its choice back into the same
    // variable.
    QString text = Edit5->Text();
    const PartnerCategoryChooser& hook = PartnerCategoryChooserHook();
    // The category tree of the basic information, without its root, in 12 points.
    const bool chosen = hook ? hook(title, text) : SelectCategories(title, CategoryTree, text, 12, 1);
    // On cancel, Edit5 keeps its text and focus does not move.
    if (chosen) {
        Edit5->SetText(text);
        Edit5->setFocus();
    }
}

void TVSysnewF::HelpBtnClick()
{
    ShowHelpTopic(QStringLiteral("HLP000033"));
}

void TVSysnewF::focusButton(TCuteButton* button)
{
    button->setFocus();
    PointAt(button, 1);
}

// Unlike PaintWindow, this only changes the palette. The background role and auto-fill were
// already set when InpDataSet laid out the field.
void TVSysnewF::paintField(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

bool TVSysnewF::Edit1Keydown(QWidget* fieldWidget, int key)
{
    const int index = int(fields_.indexOf(fieldWidget));
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        // For the last field, index 6+1 = 7 is not below fields_.size() = 7, so Enter or Down
        // moves to OK instead.
        if (index + 1 < fields_.size())
            fields_[index + 1]->setFocus();
        else
            focusButton(InpOkBtn);
        return true;
    case Qt::Key_Up:
        // Requiring index > 1 keeps focus from moving to the null slot 0, so Up on the check box
        // does nothing.
        if (index > 1)
            fields_[index - 1]->setFocus();
        return true;
    case Qt::Key_Escape:
        // Esc only moves to 中止; a second key decides.
        focusButton(InpAbortBtn);
        return true;
    default:
        // Other keys return false and reach the field unchanged.
        return false;
    }
}

bool TVSysnewF::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // Only the six fields are handled. w is non-null here, so the null slot in fields_ never
    // matches.
    if (w && fields_.contains(w)) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (Edit1Keydown(w, static_cast<QKeyEvent*>(event)->key()))
                return true;
            break;
        case QEvent::ShortcutOverride:
            // Esc would otherwise close the dialog before the field sees it.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                event->accept();
                return true;
            }
            break;
        // The focused field takes the highlight colour and gets the dialog colour back when it
        // loses focus.
        case QEvent::FocusIn:
            paintField(w, FocusColour);
            break;
        case QEvent::FocusOut:
            paintField(w, DialogColour);
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TVSysnewF::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first show sets focus to the check box, so a later show keeps whatever focus the
    // user left.
    if (activated_)
        return;
    activated_ = true;
    CheckBox1->setFocus();
    // The zero-delay timer runs PointAt from the event loop after the show has finished.
    QTimer::singleShot(0, this, [this] { PointAt(CheckBox1, 1); });
}

Answer RunPartnerEntryDialog(const Question& q)
{
    TVSysnewF dialog(q.parent);
    dialog.DataSet(q.title, q.lines);
    Answer a;
    if (dialog.exec() == QDialog::Accepted) {
        // OK gives button 0 with the six values. Any other close, including the window's close
        // button, gives button 1 with no value.
        a.button = 0;
        a.value = dialog.DataValues();
    } else {
        a.button = 1;
    }
    return a;
}
