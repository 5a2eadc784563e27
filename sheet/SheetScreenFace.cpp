/*
 * Builds the shared frame of a modal sheet screen: header rows above the input frame, the window
 * colour and placement kept under the screen's section, and the frame's colour, help, print and
 * copy buttons wired back to this dialog. The calls run in order: makeFrame creates the frame,
 * layOut places it and creates the placement keeper, createSheet restores placement and colour and
 * sets up the grid, and saveLook writes both back.
 */
#include "sheet/SheetScreenFace.h"

#include "base/Interaction.h"
#include "base/Settings.h"
#include "controls/ToolButtons.h"
#include "controls/VColor.h"
#include "controls/WidgetRoutines.h"
#include "controls/WinPlace.h"
#include "sheet/InpSgFm.h"
#include "sheet/SGridEx.h"

#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// The window colour (BGR; -1 = the designed one), in the screen's section.
Setting<int> BkColorSetting(const QString& section)
{
    // The default of -1 means no colour was saved; createSheet then uses the screen's designed
    // colour.
    return {section, u"BkColor"_s, -1};
}
} // namespace

SheetScreenFace::SheetScreenFace(QWidget* parent, SheetScreenLook look) : QDialog(parent), look_(std::move(look))
{
    setObjectName(look_.section);
    setWindowTitle(look_.caption);
    setModal(true);
    setAutoFillBackground(true);
}

SheetScreenFace::~SheetScreenFace() = default;

void SheetScreenFace::makeFrame()
{
    TInpSgFm1 = new TInpSgFm(this);
}

QToolButton* SheetScreenFace::makeButton(const QString& name, const QString& text, const QString& hint)
{
    ToolButtonLook wide;
    wide.minimumSize = QSize(64, 30);
    return MakeToolButton(this, name, text, hint, wide);
}

QLabel* SheetScreenFace::makeCaption(const QString& text)
{
    auto* l = new QLabel(text, this);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

void SheetScreenFace::layOut(std::initializer_list<QLayout*> header)
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 0);
    lay->setSpacing(2);
    for (QLayout* row : header)
        lay->addLayout(row);
    lay->addWidget(TInpSgFm1, 1);

    // WinPlace1 exists only from here on, so createSheet and saveLook must be called after layOut.
    WinPlace1 = new TWinPlace(this);
    WinPlace1->setObjectName(u"WinPlace1"_s);

    connect(TInpSgFm1, &TInpSgFm::BkColorCgBtnClick, this, &SheetScreenFace::TInpSgFm1BkColorCgBtnClick);
    connect(TInpSgFm1, &TInpSgFm::HelpBtnClick, this, &SheetScreenFace::TInpSgFm1HelpBtnClick);
    // 戻る: what the rows become is each screen's close; nothing is asked here.
    connect(TInpSgFm1, &TInpSgFm::closeRequested, this, [this] { reject(); });

    resize(1000, 640);
}

void SheetScreenFace::createSheet(void (*setUpGrid)(GridModel&), int rows, SheetKind kind, int categoryField)
{
    WinPlace1->RestorePlacement();
    // The stored value is a BGR integer and is converted before use; for example, -1 falls back to
    // look_.designedColor.
    const int color = BkColorSetting(look_.section).read();
    setWindowColor(color < 0 ? look_.designedColor : TColorToQColor(color));
    GridModel& grid = TInpSgFm1->SGridEx1->grid();
    // The grid gets its columns before its row count and before FmCreate, which receives the
    // section, kind and category field.
    setUpGrid(grid);
    grid.setRowCount(rows);
    TInpSgFm1->FmCreate(look_.section, kind, categoryField, false);
}

void SheetScreenFace::offerFrameHooks(bool canPrint, bool canChoose)
{
    // Each hook is set or cleared on every call, so a hook from an earlier call never stays
    // behind; choosing a print is offered only when printing is.
    if (canPrint)
        TInpSgFm1->PrintShownHook = [this] { DenPrin1Click(); };
    else
        TInpSgFm1->PrintShownHook = nullptr;
    if (canPrint && canChoose)
        TInpSgFm1->PrintChosenHook = [this] { DenPrin2Click(); };
    else
        TInpSgFm1->PrintChosenHook = nullptr;
    if (look_.screenCopy && *look_.screenCopy)
        TInpSgFm1->ScreenCopyHook = [this] { TInpSgFm1ScCopyBtnClick(); };
    else
        TInpSgFm1->ScreenCopyHook = nullptr;
    TInpSgFm1->updateHookButtons();
}

void SheetScreenFace::saveLook()
{
    // The colour is written in the same integer form that createSheet reads.
    BkColorSetting(look_.section).write(QColorToTColor(windowColor()));
    WinPlace1->SavePlacement();
}

void SheetScreenFace::closeUnless(bool activated)
{
    // Queued, so the dialog is rejected from the event loop after the current call returns, not in
    // the middle of it.
    if (!activated)
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

QColor SheetScreenFace::windowColor() const
{
    return palette().color(QPalette::Window);
}

void SheetScreenFace::setWindowColor(const QColor& c)
{
    SetWindowColor({this, TInpSgFm1}, c);
}

void SheetScreenFace::TInpSgFm1BkColorCgBtnClick()
{
    setWindowColor(TInpSgFm1->BkColorChnge());
}

void SheetScreenFace::TInpSgFm1ScCopyBtnClick()
{
    if (look_.screenCopy && *look_.screenCopy)
        (*look_.screenCopy)(this);
}

void SheetScreenFace::TInpSgFm1HelpBtnClick()
{
    ShowHelpTopic(look_.helpTopic);
}

void SheetScreenFace::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only a show made by the program runs activation; a show from the window system, such as a
    // restore, does not.
    if (!e->spontaneous()) {
        updateHookButtons();
        FormActivate();
    }
}

void SheetScreenFace::keyPressEvent(QKeyEvent* e)
{
    // Escape without modifiers is swallowed, so it never triggers QDialog's reject; with modifiers
    // it passes on.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
