/*
 * A dialog for entering or editing one item master row, with one field per item line field laid
 * over a two-column label grid. Each field's tag is its master grid column, which is also its
 * index in fields_ plus one. RunEditItemRow calls InpHyouFmInit1 for the labels and lists, then
 * DataSet to spread a comma row into the fields, then DataGet on OK. A private GridModel, shaped
 * by SetUpMasterGrid, supplies the per-column character rules for typed text. eventFilter routes
 * each field's keys and focus changes, and every hinted control's hover, to the movement,
 * colouring, list-opening and status-bar helpers.
 */
#include "master/VtananewF.h"

#include "base/ShiftJis.h"
#include "base/TextConv.h"
#include "controls/ComboBoxKw.h"
#include "controls/CompoString.h"
#include "controls/CuteButton.h"
#include "controls/EditEx.h"
#include "controls/WidgetRoutines.h"
#include "data/BasicInfo.h"
#include "master/MasterColumns.h"
#include "sheet/CellText.h"
#include "sheet/GridModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Pixel layout: each label grid row and each field is RowHeight high, and fields start LabelWidth
// to the right of the grid's left edge.
constexpr int RowHeight = 26;
constexpr int LabelWidth = 64;
constexpr int GridLeft = 10;
constexpr int GridTop = 40;
constexpr int ValueWidth = 300;

QFont FieldFont()
{
    QFont f(QStringLiteral(u"ＭＳ ゴシック"));
    f.setPixelSize(15);
    f.setBold(true);
    return f;
}

// A field's tag is its master grid column; these fields offer lists.
bool IsCombo(int tag)
{
    // These are the four fields that placeFields covers with combo boxes: category, unit and the
    // two suppliers.
    return tag == MasterGridColumn(MasterField::Category) || tag == MasterGridColumn(MasterField::Unit) ||
           tag == MasterGridColumn(MasterField::SupplierA) || tag == MasterGridColumn(MasterField::SupplierB);
}

// What is typed, pasted or committed by the input method into a field passes the character rule
// of the master grid's column for the same field (the tag is the column): code page 932, integer
// columns (full-width digits become half-width, other characters are refused), half-width katakana
// for the reading, "," and "'" in their full-width forms. Only the inserted part is filtered, so a
// loaded value is never changed behind the user's back.
void KeepColumnRule(QLineEdit* edit, const GridModel* rules, int column, std::function<void(const TypedText&)> refused)
{
    // Both lambdas share this last-shown text, and the shared pointer keeps it alive after the
    // function returns.
    auto last = std::make_shared<QString>(edit->text());
    // textEdited comes before textChanged, and textChanged may carry a text already replaced:
    // the edit's own text is what was shown last.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, last] { *last = edit->text(); });
    // The insertion is found by comparing the old and new texts. For example, before "abc" and
    // after "abXYc" give head 2 and tail 1, so inserted is "XY". Only that part is filtered.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [=](const QString& text) {
        const QString& before = *last;
        qsizetype head = 0;
        const qsizetype shorter = qMin(before.size(), text.size());
        while (head < shorter && before[head] == text[head])
            ++head;
        qsizetype tail = 0;
        // The bound shorter - head keeps the common tail from overlapping the common head when the
        // same character repeats.
        while (tail < shorter - head && before[before.size() - 1 - tail] == text[text.size() - 1 - tail])
            ++tail;
        const QString inserted = text.mid(head, text.size() - head - tail);
        const TypedText t = FilterTypedText(*rules, column, inserted);
        if (t.text != inserted) {
            // The filtered part replaces the inserted one, and the cursor is placed right after
            // it.
            edit->setText(text.left(head) + t.text + text.right(tail));
            edit->setCursorPosition(int(head + t.text.size()));
        }
        *last = edit->text();
        // Refused characters are reported, whether or not the text was changed.
        if (!t.refused.isEmpty())
            refused(t);
    });
}

} // namespace

TVtananewF::TVtananewF(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VtananewF"));
    setWindowTitle(QStringLiteral("VtnewF"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, WindowColor());
    setPalette(pal);
    // The 14 grid rows of 26 pixels, plus 2 for the frame, make 366 pixels.
    const int gridHeight = 14 * RowHeight + 2;
    // The width is 10 * 2 + 64 + 300 + 2 = 386, and the height is 40 + 366 + 74 = 480.
    setFixedSize(GridLeft * 2 + LabelWidth + ValueWidth + 2, GridTop + gridHeight + 74);

    InpHyouTaitLb = new QLabel(this);
    InpHyouTaitLb->setObjectName(QStringLiteral("InpHyouTaitLb"));
    InpHyouTaitLb->setGeometry(GridLeft, 8, 250, 26);
    QFont tf = FieldFont();
    tf.setPixelSize(17);
    InpHyouTaitLb->setFont(tf);
    InpHyouTaitLb->setStyleSheet(QStringLiteral("color: #000080;"));

    // The small buttons take no focus, so Tab moves only among the fields and the OK and cancel
    // buttons.
    auto smallButton = [this](const QString& name, const QString& text, const QString& hint, int x) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        b->setGeometry(x, 8, 28, 26);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    // The small buttons are placed leftward from the right edge: 全 at -92, 名 at -62 and ？ at -28,
    // each 28 pixels wide.
    const int right = width() - GridLeft;
    ClearBtn1 = smallButton(QStringLiteral("ClearBtn1"), QStringLiteral(u"全"), QStringLiteral(u"全てクリア－"), right - 92);
    ClearBtn2 = smallButton(QStringLiteral("ClearBtn2"), QStringLiteral(u"名"), QStringLiteral(u"名称クリア－"), right - 62);
    HelpBtn = smallButton(QStringLiteral("HelpBtn"), QStringLiteral(u"？"), QStringLiteral(u"ヘルプ"), right - 28);
    connect(ClearBtn1, &QToolButton::clicked, this, [this] { DataClear(); });
    connect(ClearBtn2, &QToolButton::clicked, this, [this] { ClearName(); });
    connect(HelpBtn, &QToolButton::clicked, this, [] { ShowHelpTopic(QStringLiteral("HLP000011")); });

    // The label grid: captions in the first column, the fields lie over the second.
    Dg = new QTableWidget(14, 2, this);
    Dg->setObjectName(QStringLiteral("Dg"));
    Dg->setGeometry(GridLeft, GridTop, LabelWidth + ValueWidth + 2, gridHeight);
    Dg->horizontalHeader()->hide();
    Dg->verticalHeader()->hide();
    Dg->verticalHeader()->setDefaultSectionSize(RowHeight);
    Dg->verticalHeader()->setMinimumSectionSize(RowHeight);
    Dg->setColumnWidth(0, LabelWidth);
    Dg->setColumnWidth(1, ValueWidth);
    Dg->setFocusPolicy(Qt::NoFocus);
    Dg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Dg->setSelectionMode(QAbstractItemView::NoSelection);
    Dg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Dg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Dg->setFrameShape(QFrame::Box);

    CheckBox1 = new QCheckBox(QStringLiteral(u"在庫調査に使用する。"), this);
    auto edit = [this](const QString& name, int imeMode) {
        auto* e = new TEditEx(this);
        e->setObjectName(name);
        e->setFont(FieldFont());
        e->setAutoFillBackground(true);
        SetInputMode(e, imeMode);
        return e;
    };
    auto combo = [this](const QString& name) {
        auto* c = new TComboBoxKw(this);
        c->setObjectName(name);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setFont(FieldFont());
        return c;
    };
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setAutoFillBackground(true);
    Edit1 = edit(QStringLiteral("Edit1"), 6);
    Edit2 = edit(QStringLiteral("Edit2"), 7);
    Cbox1 = combo(QStringLiteral("Cbox1"));
    CBox2 = combo(QStringLiteral("CBox2"));
    Edit3 = edit(QStringLiteral("Edit3"), 0);
    Edit4 = edit(QStringLiteral("Edit4"), 0);
    Edit5 = edit(QStringLiteral("Edit5"), 0);
    Edit6 = edit(QStringLiteral("Edit6"), 0);
    Edit7 = edit(QStringLiteral("Edit7"), 0);
    CBox3 = combo(QStringLiteral("CBox3"));
    CBox4 = combo(QStringLiteral("CBox4"));
    Edit8 = edit(QStringLiteral("Edit8"), 6);

    const int bottom = GridTop + gridHeight + 8;
    DropDownck = new QCheckBox(QStringLiteral("DropDown"), this);
    DropDownck->setObjectName(QStringLiteral("DropDownck"));
    DropDownck->setGeometry(GridLeft, bottom + 4, 100, 24);
    DropDownck->setToolTip(QStringLiteral(u"空の選択欄に入ると一覧を開きます。"));
    DropDownck->setFocusPolicy(Qt::NoFocus);
    connect(DropDownck, &QCheckBox::toggled, this, [this](bool on) { dropDown_ = on; });

    InpOkBtn = new TCuteButton(QStringLiteral("O K"), this);
    InpOkBtn->setObjectName(QStringLiteral("InpOkBtn"));
    InpOkBtn->setToolTip(QStringLiteral(u"登録する"));
    InpAbortBtn = new TCuteButton(QStringLiteral(u"中止"), this);
    InpAbortBtn->setObjectName(QStringLiteral("InpAbortBtn"));
    InpAbortBtn->setToolTip(QStringLiteral(u"中止する"));
    for (TCuteButton* b : {InpOkBtn, InpAbortBtn}) {
        b->setHotColor(CuteHotColor(), true);
        b->setFont(FieldFont());
        b->setFocusPolicy(Qt::StrongFocus);
    }
    InpAbortBtn->setGeometry(right - 90, bottom, 90, 32);
    InpOkBtn->setGeometry(right - 190, bottom, 90, 32);
    connect(InpOkBtn, &TCuteButton::clicked, this, [this] { accept(); });
    connect(InpAbortBtn, &TCuteButton::clicked, this, [this] { reject(); });

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, height() - 22, width(), 22);

    // The order here is the tag order: fields_[i] has tag i + 1, which matches master grid columns
    // 1 to 13.
    fields_ = {CheckBox1, Edit1, Edit2, Cbox1, CBox2, Edit3, Edit4, Edit5, Edit6, Edit7, CBox3, CBox4, Edit8};
    for (QWidget* w : fields_) {
        w->installEventFilter(this);
        w->setFocusPolicy(Qt::StrongFocus);
    }
    fieldRules_ = new GridModel(this);
    SetUpMasterGrid(*fieldRules_);
    // The rule filtering starts at tag 2 because the check box has no text to filter. The combos
    // are editable, so their line edit takes the filter.
    for (int tag = 2; tag <= FieldCount; ++tag) {
        QWidget* w = fields_[tag - 1];
        auto* box = qobject_cast<QComboBox*>(w);
        auto* edit = box ? box->lineEdit() : qobject_cast<QLineEdit*>(w);
        KeepColumnRule(edit, fieldRules_, tag, [this](const TypedText& t) {
            PlaySound(Sound::Refused);
            // Refused characters beep and are named in the status bar for 3000 ms.
            StatusBar1->showMessage(RefusedCharsMessage(t), 3000);
        });
    }
    // Every control's hint goes to the status bar while the dialog is open.
    const QList<QWidget*> children = findChildren<QWidget*>();
    // Fields already carry the filter, so only other hinted controls get it here, for the Enter
    // and Leave status messages.
    for (QWidget* w : children)
        if (!w->toolTip().isEmpty() && !fields_.contains(w))
            w->installEventFilter(this);
    // Tab runs through the check box, then each field in tag order, then OK, then cancel.
    setTabOrder(CheckBox1, Edit1);
    for (int i = 1; i < fields_.size(); ++i)
        setTabOrder(fields_[i - 1], fields_[i]);
    setTabOrder(Edit8, InpOkBtn);
    setTabOrder(InpOkBtn, InpAbortBtn);

    // Each reading the input method composes for the name is appended to the reading field, so
    // typing a name fills in its reading.
    CompoString1 = new TCompoString(Edit1);
    connect(CompoString1, &TCompoString::OnCompositionStr, this,
            [this](const QString& reading) {
                // Start is the reading's old length, so the selection covers just the appended
                // part.
                const int start = int(Edit2->text().size());
                Edit2->setText(Edit2->text() + reading);
                // A reading the input method completed beyond what was typed stays selected, so
                // the user sees that it may need finishing.
                if (CompoString1->LastPartial())
                    Edit2->setSelection(start, int(reading.size()));
            });
}

void TVtananewF::InpHyouFmInit1(const QString& title, const QString& captions, const QString& categories,
                                const QString& units, const QString& partners)
{
    // The drop-down choice is reset each time the dialog is prepared.
    dropDown_ = false;
    DropDownck->setChecked(false);
    InpHyouTaitLb->setText(title);
    const QStringList labels = CommaTextToList(captions);
    // Each grid row gets a label, and rows beyond the caption list get an empty one through
    // value(row).
    for (int row = 0; row < Dg->rowCount(); ++row) {
        auto* item = new QTableWidgetItem(labels.value(row));
        item->setTextAlignment(Qt::AlignCenter);
        item->setBackground(QColor(224, 224, 240));
        Dg->setItem(row, 0, item);
    }
    // Both supplier combos offer the same partner list.
    const QList<QPair<QComboBox*, QString>> lists{{Cbox1, categories}, {CBox2, units}, {CBox3, partners}, {CBox4, partners}};
    for (const auto& [box, text] : lists) {
        box->clear();
        box->addItems(CommaTextToList(text, true));
        // No chosen item and an empty edit text mean that an untouched combo returns "" from
        // currentText.
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    placeFields();
}

void TVtananewF::placeFields()
{
    for (int tag = 1; tag <= FieldCount; ++tag) {
        QWidget* w = fields_[tag - 1];
        // For example, tag 1 lands at x 10 + 64 + 2 = 76 and y 40 + 1 + 26 = 67, on grid row 1. A
        // height of 25 leaves the row's grid line showing, and raise keeps the field above Dg.
        w->setGeometry(GridLeft + LabelWidth + 2, GridTop + 1 + tag * RowHeight, ValueWidth - 2, RowHeight - 1);
        w->raise();
        paintField(w, WindowColor());
    }
}

QWidget* TVtananewF::field(int tag) const
{
    // Tags outside 1..FieldCount give null; moveTo clamps low tags and handles high ones before
    // calling this.
    return tag >= 1 && tag <= FieldCount ? fields_[tag - 1] : nullptr;
}

int TVtananewF::tagOf(const QWidget* control) const
{
    const int i = int(fields_.indexOf(const_cast<QWidget*>(control)));
    // Controls that are not fields have tag 0.
    return i < 0 ? 0 : i + 1;
}

QString TVtananewF::fieldText(int tag) const
{
    QWidget* w = field(tag);
    // A check box reads as "1" or "0", the same form that DataSet accepts.
    if (auto* c = qobject_cast<QCheckBox*>(w))
        return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    // Combos are editable, so currentText returns whatever was typed, even when it is not in the
    // list.
    if (auto* b = qobject_cast<QComboBox*>(w))
        return b->currentText();
    return {};
}

void TVtananewF::DataClear()
{
    CheckBox1->setChecked(false);
    for (QWidget* w : fields_) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        else if (auto* b = qobject_cast<QComboBox*>(w)) {
            b->setCurrentIndex(-1);
            b->setEditText(QString());
        }
    }
}

void TVtananewF::DataSet(const QString& title, const QString& rowText)
{
    InpHyouTaitLb->setText(title);
    DataClear();
    const QStringList values = CommaTextToList(rowText);
    // values[0] is the "No" column and is skipped, and values[i] goes to tag i. For example,
    // "5,1,…" ignores the 5 and checks the box. Values past FieldCount are ignored, and missing
    // ones leave their fields cleared.
    for (int i = 1; i < values.size() && i <= FieldCount; ++i) {
        QWidget* w = field(i);
        if (auto* c = qobject_cast<QCheckBox*>(w))
            c->setChecked(values[i] == u"1");
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(values[i]);
        else if (auto* b = qobject_cast<QComboBox*>(w))
            b->setEditText(values[i]);
    }
}

QString TVtananewF::DataGet() const
{
    // The row has the same shape as a grid row: an empty "No" field, then each field trimmed and
    // followed by a comma, for example ",1,name,…,note,".
    QString row = QStringLiteral(",");
    for (int tag = 1; tag <= FieldCount; ++tag)
        row += TrimBlanks(fieldText(tag)) + u',';
    return row;
}

void TVtananewF::ComboBoxOpenCk(QWidget* control, bool force)
{
    auto* box = qobject_cast<QComboBox*>(control);
    if (!box)
        return;
    // A forced open, from F11 or Ctrl+B, always shows the list. Otherwise the list opens only for
    // an empty combo while DropDown is checked.
    if (force || (box->currentText().isEmpty() && dropDown_)) {
        // listOpen_ leaves Up and Down to the list, and popupOf_ keeps the focus move into the
        // popup from counting as leaving the field.
        listOpen_ = true;
        popupOf_ = box;
        box->showPopup();
    }
}

void TVtananewF::Mouse_SetCursolObj(QWidget* control)
{
    if (!control)
        return;
    // The pointer goes to the control's centre in global coordinates.
    const QRect r(control->mapToGlobal(QPoint(0, 0)), control->size());
    Driver().movePointer(r.center(), control->objectName());
}

void TVtananewF::QbtnSetFocus(QWidget* button)
{
    Mouse_SetCursolObj(button);
    button->setFocus(Qt::OtherFocusReason);
}

void TVtananewF::ClearName()
{
    Edit1->clear();
    Edit2->clear();
    Mouse_SetCursolObj(Edit1);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TVtananewF::moveTo(int tag)
{
    // Moving past the last field goes to the OK button.
    if (tag > FieldCount) {
        QbtnSetFocus(InpOkBtn);
        return;
    }
    // Tag 0, reached by Up on the check box, is clamped to the first field, so the focus stays
    // there.
    field(qMax(1, tag))->setFocus(Qt::OtherFocusReason);
}

bool TVtananewF::fieldKey(QWidget* control, int key, Qt::KeyboardModifiers mods)
{
    const int tag = tagOf(control);
    if (mods & Qt::ControlModifier) {
        // In a field, Ctrl+C clears the name and reading rather than copying.
        if (key == Qt::Key_C) {
            ClearName();
            return true;
        }
        // Any other key is examined below as if Ctrl were not held.
        if (key == Qt::Key_B && IsCombo(tag))
            key = Qt::Key_F11;
    }
    switch (key) {
    case Qt::Key_Escape:
        // Escape is consumed and only moves the focus to cancel, so it does not close the dialog
        // by itself.
        QbtnSetFocus(InpAbortBtn);
        return true;
    case Qt::Key_Up:
        // While the list is open, Up and Down are left to the combo for moving through its items.
        if (listOpen_)
            return false;
        moveTo(tag - 1);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (key == Qt::Key_Down && listOpen_)
            return false;
        moveTo(tag + 1);
        return true;
    case Qt::Key_F11:
        ComboBoxOpenCk(control, true);
        return true;
    default:
        return false;
    }
}

void TVtananewF::paintField(QWidget* control, const QColor& colour)
{
    QPalette pal = control->palette();
    pal.setColor(QPalette::Base, colour);
    pal.setColor(QPalette::Window, colour);
    control->setPalette(pal);
    // A combo's line edit draws its own background, so it needs the colour as well.
    if (auto* box = qobject_cast<QComboBox*>(control))
        box->lineEdit()->setPalette(pal);
}

void TVtananewF::enterField(QWidget* control)
{
    current_ = tagOf(control);
    paintField(control, FocusColor());
    ComboBoxOpenCk(control, false);
    Mouse_SetCursolObj(control);
}

void TVtananewF::leaveField(QWidget* control)
{
    paintField(control, WindowColor());
    // Leaving a field closes the list state, so Up and Down move between fields again.
    listOpen_ = false;
}

bool TVtananewF::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::InputMethodQuery) {
        // The input method opens its candidate list below the cursor: the name's cursor is
        // reported down to the reading's bottom edge, so the list never covers the reading.
        auto* query = static_cast<QInputMethodQueryEvent*>(event);
        if (query->queries() & Qt::ImCursorRectangle) {
            const Qt::InputMethodQueries queries = query->queries();
            // Each set bit is one query; its value is copied from Edit1's own answer before the
            // cursor rectangle is overridden.
            for (int bit = 0; bit < 32; ++bit) {
                const auto q = Qt::InputMethodQuery(int(queries & (1u << bit)));
                if (q)
                    query->setValue(q, Edit1->inputMethodQuery(q));
            }
            QRect cursor = Edit1->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            // Edit2's bottom edge is mapped into Edit1's coordinates. For example, Edit1 at y 93
            // and Edit2 at y 119 with height 25 give a bottom of 143, or 50 in Edit1's
            // coordinates.
            const int readingBottom = Edit1->mapFrom(this, Edit2->geometry().bottomLeft()).y();
            cursor.setBottom(qMax(cursor.bottom(), readingBottom));
            query->setValue(Qt::ImCursorRectangle, cursor);
            query->accept();
            return true;
        }
    }
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && fields_.contains(w)) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            if (fieldKey(w, k->key(), k->modifiers()))
                return true;
            break;
        }
        case QEvent::FocusIn:
            // The focus coming back from the field's own list is no new entry.
            if (popupOf_ == w)
                popupOf_ = nullptr;
            else
                enterField(w);
            break;
        case QEvent::FocusOut: {
            // Opening the field's own list is no leaving.
            auto* box = qobject_cast<QComboBox*>(w);
            if (popupOf_ == w && box && box->view()->isVisible())
                break;
            // Any other focus loss ends the popup state and restores the window colour.
            popupOf_ = nullptr;
            leaveField(w);
            break;
        }
        default:
            break;
        }
    }
    // Hovering a hinted control shows its hint in the status bar, and leaving any control clears
    // the message.
    if (w && event->type() == QEvent::Enter && !w->toolTip().isEmpty())
        StatusBar1->showMessage(w->toolTip());
    else if (w && event->type() == QEvent::Leave)
        StatusBar1->clearMessage();
    return QDialog::eventFilter(watched, event);
}

void TVtananewF::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each opening starts on the check box, with the pointer on it.
    CheckBox1->setFocus(Qt::OtherFocusReason);
    Mouse_SetCursolObj(CheckBox1);
}

Answer RunEditItemRow(const Question& question)
{
    TVtananewF dialog(question.parent);
    dialog.InpHyouFmInit1(question.title, MasterCaptionText(), TanaBase.CategoryNames, TanaBase.Units,
                          PartnerNamesText);
    // InpHyouFmInit1 empties the combos, so it must come before DataSet, or the loaded combo
    // values would be wiped.
    dialog.DataSet(question.title, question.extra.value(QStringLiteral("row")).toString());
    const bool ok = dialog.exec() == QDialog::Accepted;
    Answer a;
    // Button 0 means OK and 1 means cancel, and the row text is filled only on OK.
    a.button = ok ? 0 : 1;
    if (ok)
        a.text = dialog.DataGet();
    PlayResult(ok);
    return a;
}
