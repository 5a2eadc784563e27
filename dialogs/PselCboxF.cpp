/*
 * A modal choice dialog that shows a prompt, an editable combo box listing the allowed answers
 * (typed text is accepted too), and Yes/No buttons that end exec() with ModalYes or ModalNo.
 * RunChoiceDialog builds the dialog, passes the question's prompt, preset, closeOnChoice flag and
 * lines to setup, runs it, and reads answerText only after ModalYes. Picking an entry or pressing
 * Enter while the list is closed both go through chosen(). Depending on closeOnChoice_, chosen()
 * either closes the dialog with ModalYes or moves the pointer to the Yes button. On the first
 * show, a deferred step either points at Yes or drops the list down.
 */
#include "dialogs/PselCboxF.h"

#include "controls/ComboBoxKw.h"
#include "controls/CuteButton.h"
#include "controls/ModalResult.h"
#include "controls/WidgetRoutines.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {
constexpr int DialogWidth = 320;
constexpr int DialogHeight = 150;
}

TPselCboxF::TPselCboxF(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PselCboxF"));
    setWindowTitle(QStringLiteral(u"選択"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 255));
    setPalette(pal);
    setAutoFillBackground(true);

    Label1 = new QLabel(QStringLiteral(u"貴方の名前を教えてください。"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f = Label1->font();
    f.setPointSize(11);
    f.setBold(true);
    Label1->setFont(f);
    Label1->setGeometry(16, 12, DialogWidth - 32, 24);

    ComboBox1 = new TComboBoxKw(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // With NoInsert, Enter never adds typed text to the list. The typed text stays only as edit
    // text, which answerText reads back.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMaxVisibleItems(20);
    // No completer, so typed text is not filled in from matching entries.
    ComboBox1->setCompleter(nullptr);
    QPalette cpal = ComboBox1->palette();
    cpal.setColor(QPalette::Base, QColor(255, 217, 255));
    ComboBox1->setPalette(cpal);
    ComboBox1->lineEdit()->setPalette(cpal);
    SetInputMode(ComboBox1, 6);
    ComboBox1->setGeometry(16, 44, DialogWidth - 32, 26);
    // Both the combo and its line edit are filtered because, in an editable combo, key presses
    // reach the line edit.
    ComboBox1->installEventFilter(this);
    ComboBox1->lineEdit()->installEventFilter(this);
    // activated fires when the user picks an entry from the list. This leads to the same chosen()
    // path that Enter takes.
    connect(ComboBox1, &QComboBox::activated, this, [this](int) { chosen(); });

    YesBtn = new TCuteButton(QStringLiteral(u"はい"), this);
    YesBtn->setObjectName(QStringLiteral("YesBtn"));
    YesBtn->setModalResult(ModalYes);
    NoBtn = new TCuteButton(QStringLiteral(u"いいえ"), this);
    NoBtn->setObjectName(QStringLiteral("NoBtn"));
    NoBtn->setModalResult(ModalNo);
    for (TCuteButton* b : {YesBtn, NoBtn}) {
        b->resize(78, 25);
        b->setHotColor(CuteHotColor(), true);
    }
    // The buttons are centred in pairs. With a width of 320, Yes sits at x 82 and No at x 170,
    // both at y 105.
    YesBtn->move(DialogWidth / 2 - 78 - 10, DialogHeight - 45);
    NoBtn->move(DialogWidth / 2 + 10, DialogHeight - 45);
    setFixedSize(DialogWidth, DialogHeight);
}

void TPselCboxF::setup(const QString& prompt, const QString& preset, bool closeOnChoice, const QStringList& choices)
{
    closeOnChoice_ = closeOnChoice;
    Label1->setText(prompt);
    ComboBox1->clear();
    ComboBox1->addItems(choices);
    // Clearing the index first keeps the first added item from replacing the preset. An empty
    // preset leaves the edit empty, and showEvent relies on that.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(preset);
}

QString TPselCboxF::answerText() const
{
    return ComboBox1->currentText();
}

void TPselCboxF::chosen()
{
    // When closeOnChoice_ is false, a choice only moves the pointer to Yes, so the user still has
    // to confirm.
    if (closeOnChoice_)
        done(ModalYes);
    else
        PointAt(YesBtn, 1);
}

bool TPselCboxF::eventFilter(QObject* watched, QEvent* e)
{
    if ((watched == ComboBox1 || watched == ComboBox1->lineEdit()) && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // While the list is open, Enter belongs to the list's own selection, which reaches
        // chosen() through activated. Returning true stops the key here.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !ComboBox1->view()->isVisible()) {
            chosen();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TPselCboxF::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first show runs the deferred step, so showing the dialog again neither re-points
    // nor re-drops the list.
    if (activated_)
        return;
    activated_ = true;
    // The step is deferred until after the show has been processed, so the widgets are on screen
    // when it runs.
    QTimer::singleShot(0, this, [this] {
        // A preset such as a filled-in name points at Yes, and so do no choices at all. An empty
        // preset with three choices drops the list down.
        if (!ComboBox1->currentText().isEmpty() || ComboBox1->count() == 0)
            PointAt(YesBtn, 1);
        else
            DropDown(ComboBox1);
    });
}

Answer RunChoiceDialog(const Question& q)
{
    TPselCboxF dialog(q.parent);
    dialog.setup(q.extra.value(QStringLiteral("prompt")).toString(), q.extra.value(QStringLiteral("preset")).toString(),
                 q.extra.value(QStringLiteral("closeOnChoice")).toBool(), q.lines);
    Answer a;
    // Anything but ModalYes (No, Esc, the close box) gives button 1 with no text.
    if (dialog.exec() == ModalYes) {
        a.button = 0;
        a.text = dialog.answerText();
    } else {
        a.button = 1;
    }
    return a;
}
