/*
 * Builds a StocktakeCountSheet over the stocktake rules and sheet editor, then a CountServer over
 * that sheet, and shows how to reach it. Open finds or creates the dialog on a stocktake screen
 * and starts it, either through start (address discovery, with message boxes) or startOn (given
 * addresses, silent). Only after the server is listening does showAddress draw the page URL as a
 * QR code and as text. Counts applied by phones arrive through the sheet's countApplied signal and
 * update the status line. Closing deletes the dialog, and its destructor stops the server.
 */
#include "phone/PhoneCountDialog.h"

#include "base/Interaction.h"
#include "phone/CountServer.h"
#include "phone/QrCode.h"
#include "phone/StocktakeCountSheet.h"
#include "sheet/InpSgFm.h"
#include "stocktake/VtOrosiF.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString Title = u"スマホで数える"_s;
}

PhoneCountDialog::PhoneCountDialog(StocktakeRules& rules, SheetEditor& editor, QWidget* screen)
    : QDialog(screen)
{
    setObjectName(u"PhoneCountDialog"_s);
    setWindowTitle(Title);
    setModal(false);
    // Closing deletes the dialog, so the stop button, the close box and the screen's own hiding or
    // closing all end in the destructor, which stops the server.
    setAttribute(Qt::WA_DeleteOnClose);
    // The server keeps a reference to *sheet_. sheet_ is declared before server_, so the server is
    // destroyed first and never outlives the sheet.
    sheet_ = std::make_unique<StocktakeCountSheet>(rules, editor);
    server_ = std::make_unique<CountServer>(*sheet_);

    auto* lead = new QLabel(u"店内のWi-Fiにつないだスマホのカメラで読み取ってください。"_s, this);
    lead->setWordWrap(true);
    QrLb = new QLabel(this);
    QrLb->setObjectName(u"QrLb"_s);
    QrLb->setAlignment(Qt::AlignCenter);
    QrLb->setMinimumSize(260, 260);
    AddressLb = new QLabel(this);
    AddressLb->setObjectName(u"AddressLb"_s);
    AddressLb->setTextInteractionFlags(Qt::TextSelectableByMouse);
    AddressLb->setAlignment(Qt::AlignCenter);
    QFont mono(u"IPAGothic"_s);
    mono.setStyleHint(QFont::Monospace);
    AddressLb->setFont(mono);
    auto* note = new QLabel(u"この画面は店内のWi-Fi専用です。通信は暗号化されていません。\n"
                            u"閉じるか「停止」を押すと、スマホからは数えられなくなります。"_s,
                            this);
    note->setWordWrap(true);
    QPalette np = note->palette();
    np.setColor(QPalette::WindowText, QColor(0xA0, 0x20, 0x20));
    note->setPalette(np);
    StatusLb = new QLabel(u"スマホからの入力を待っています。"_s, this);
    StatusLb->setObjectName(u"StatusLb"_s);
    StopBtn = new QPushButton(u"停止"_s, this);
    StopBtn->setObjectName(u"StopBtn"_s);
    StopBtn->setMinimumSize(90, 30);
    connect(StopBtn, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(StopBtn);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(lead);
    lay->addWidget(QrLb, 1);
    lay->addWidget(AddressLb);
    lay->addWidget(StatusLb);
    lay->addWidget(note);
    lay->addLayout(buttons);

    // received_ counts applied counts for this dialog only. A cleared count is shown as a
    // placeholder rather than as an empty text.
    connect(sheet_.get(), &StocktakeCountSheet::countApplied, this, [this](const QString& name, const QString& count) {
        ++received_;
        StatusLb->setText(u"受信 %1件　最後: %2 = %3"_s.arg(received_).arg(name, count.isEmpty() ? u"（空）"_s : count));
    });
    // Leaving the stocktake screen stops the counting with it.
    if (screen)
        screen->installEventFilter(this);
}

PhoneCountDialog::~PhoneCountDialog()
{
    // The server is stopped explicitly before the members are destroyed, so no request is answered
    // while the dialog is being torn down.
    server_->stop();
}

bool PhoneCountDialog::eventFilter(QObject* watched, QEvent* e)
{
    // The watched object is the screen given to the constructor, which is the dialog's parent. The
    // base result is returned, so the screen still receives its own Hide or Close event.
    if (watched == parent() && (e->type() == QEvent::Hide || e->type() == QEvent::Close))
        close();
    return QDialog::eventFilter(watched, e);
}

bool PhoneCountDialog::startOn(const QList<QHostAddress>& addresses, QString* error)
{
    // On failure nothing is shown here; the server fills `error`, and start turns it into a
    // message box.
    if (!server_->start(addresses, error))
        return false;
    // pageUrl needs the port and token chosen by start, so the address is drawn only after the
    // server is listening.
    showAddress();
    return true;
}

bool PhoneCountDialog::start()
{
    // STOCKLE_PHONE_ADDRESS names the address to use where the PC has several networks (or none
    // the program recognises); it too must be a private one.
    const QString chosen = qEnvironmentVariable("STOCKLE_PHONE_ADDRESS").trimmed();
    // The chosen address must pass the same private-or-loopback rule the server applies, so a
    // public address is refused with a notice instead of being silently skipped.
    if (!chosen.isEmpty() && !IsPrivateOrLoopback(QHostAddress(chosen))) {
        NoticeBox(Title, u"STOCKLE_PHONE_ADDRESS の「%1」は店内ネットワークのアドレスではありません。"_s.arg(chosen));
        return false;
    }
    // A chosen address replaces discovery entirely: only it, plus loopback, is listened on.
    QList<QHostAddress> addresses = chosen.isEmpty() ? PrivateLanAddresses() : QList<QHostAddress>{QHostAddress(chosen)};
    if (addresses.isEmpty()) {
        NoticeBox(Title, u"この PC に店内ネットワーク（Wi-Fi）のアドレスが見つかりません。,"
                         u"ネットワークにつないでから、もう一度押してください。"_s);
        return false;
    }
    // Loopback is added once, so the page is also reachable from this machine; the contains check
    // keeps it from being listed twice.
    if (!addresses.contains(QHostAddress(QHostAddress::LocalHost)))
        addresses.append(QHostAddress(QHostAddress::LocalHost));
    QString error;
    if (!startOn(addresses, &error)) {
        ErrorBox(Title, error, u"スマホ用の受付を始められませんでした。"_s);
        return false;
    }
    return true;
}

void PhoneCountDialog::showAddress()
{
    const QString url = server_->pageUrl();
    // At 5 px per module, a 29-module code becomes (29 + 8) × 5 = 185 px square, inside the
    // label's 260 px minimum. A null image leaves the label without a picture.
    QrLb->setPixmap(QPixmap::fromImage(QrCodeImage(url, 5)));
    AddressLb->setText(url);
}

void PhoneCountDialog::Open(TVtOrosiF* screen, const QList<QHostAddress>& addresses)
{
    // The constructor sets this object name and makes the screen the parent, so at most one dialog
    // per screen is found here and reused.
    if (auto* open = screen->findChild<PhoneCountDialog*>(u"PhoneCountDialog"_s, Qt::FindDirectChildrenOnly)) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* dialog = new PhoneCountDialog(screen->rules(), screen->TInpSgFm1->editor(), screen);
    // A dialog that could not start is deleted without ever being shown.
    if (addresses.isEmpty() ? !dialog->start() : !dialog->startOn(addresses)) {
        delete dialog;
        return;
    }
    dialog->show();
    // Beside the sheet where the screen has room, else at its right edge: the count column and
    // the totals stay in sight while the counts arrive.
    const QRect sheet = screen->frameGeometry();
    const QRect frame = dialog->frameGeometry();
    // Example: screen frame right edge 1000, dialog width 400, available right edge 1280. Then x =
    // 1008, and 1008 + 400 > 1280, so x becomes 880.
    int x = sheet.right() + 8;
    if (QScreen* display = screen->screen(); display && x + frame.width() > display->availableGeometry().right())
        x = display->availableGeometry().right() - frame.width();
    dialog->move(x, sheet.top() + 120);
}
