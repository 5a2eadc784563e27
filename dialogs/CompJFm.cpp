/*
 * A frame with three labelled line edits for a company's name, phone and fax, laid out in a
 * two-column grid. The constructor builds each row through one lambda, stores each edit's input
 * mode as a dynamic property, and ends with FrameInit so the edits start empty and editable.
 * FrameInit fills the values, switches read-only and colours the background, reapplying the stored
 * input mode each time. AllTextClear empties the texts only.
 */
#include "dialogs/CompJFm.h"

#include "controls/WidgetRoutines.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
// The Base colour of editable edits; read-only ones take the parent's window colour.
const QColor EditColor(255, 255, 128);
}

TCompJFm::TCompJFm(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("CompJFm"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    QFont f = font();
    f.setPixelSize(13);
    f.setBold(true);
    auto make = [&](int row, const QString& name, const QString& caption, int width, int inputMode,
                    QLabel*& label) {
        label = new QLabel(caption, this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setFont(f);
        edit->setFixedWidth(width);
        // The property keeps the mode so that FrameInit can restore it after changing read-only.
        edit->setProperty("inputMode", inputMode);
        SetInputMode(edit, inputMode);
        label->setBuddy(edit);
        // Labels sit right-aligned in column 0 and edits left-aligned in column 1, one row per
        // field.
        grid->addWidget(label, row, 0, Qt::AlignRight);
        grid->addWidget(edit, row, 1, Qt::AlignLeft);
        return edit;
    };
    MeCName = make(0, QStringLiteral("MeCName"), QStringLiteral(u"会社名"), 136, 6, NameLb);
    MeCTel = make(1, QStringLiteral("MeCTel"), QStringLiteral("Tel"), 118, 0, TelLb);
    MeCFax = make(2, QStringLiteral("MeCFax"), QStringLiteral("Fax"), 118, 0, FaxLb);
    // Column 2 takes all spare width, so the fixed-width edits stay packed to the left.
    grid->setColumnStretch(2, 1);
    FrameInit(QString(), QString(), QString(), true);
}

void TCompJFm::FrameInit(const QString& name, const QString& tel, const QString& fax, bool editable)
{
    // A frame without a parent uses its own window colour.
    const QColor parentColor = (parentWidget() ? parentWidget() : this)->palette().color(QPalette::Window);
    const QStringList values{name, tel, fax};
    const QList<QLineEdit*> edits{MeCName, MeCTel, MeCFax};
    // values and edits are paired by index in the order name, phone, fax.
    for (int i = 0; i < edits.size(); ++i) {
        QLineEdit* e = edits[i];
        e->setText(values[i]);
        e->setReadOnly(!editable);
        // Changing the read-only state resets the input method; the edit's own mode comes back.
        SetInputMode(e, e->property("inputMode").toInt());
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, editable ? EditColor : parentColor);
        e->setPalette(pal);
    }
}

void TCompJFm::AllTextClear()
{
    // The read-only state and colours set by FrameInit stay as they are.
    MeCName->clear();
    MeCTel->clear();
    MeCFax->clear();
}
