#pragma once
// The dialog of counting with phones: it starts the count server for the stocktake sheet, shows
// the page's address as a QR code and as text, and the counts arriving. Closing it (or its stop
// button, or the stocktake screen closing) stops the server. It is modeless, so the sheet stays
// in use on the PC meanwhile.
#include <QDialog>
#include <QHostAddress>
#include <QList>
#include <memory>

class CountServer;
class QLabel;
class QPushButton;
class SheetEditor;
class StocktakeCountSheet;
class StocktakeRules;
class TVtOrosiF;

class PhoneCountDialog : public QDialog {
    Q_OBJECT
public:
    PhoneCountDialog(StocktakeRules& rules, SheetEditor& editor, QWidget* screen);
    ~PhoneCountDialog() override;

    // Starts the server on the machine's private addresses (and loopback); false, with a message
    // already shown, when there is no such address or none could listen.
    bool start();
    // Starts on these addresses only (tests and the browser check use loopback).
    bool startOn(const QList<QHostAddress>& addresses, QString* error = nullptr);
    CountServer& server() { return *server_; }
    StocktakeCountSheet& sheet() { return *sheet_; }

    QLabel* QrLb = nullptr;       // the QR code of the address
    QLabel* AddressLb = nullptr;  // the address as text
    QLabel* StatusLb = nullptr;   // the counts received
    QPushButton* StopBtn = nullptr;

    // The stocktake screen's tool button: opens the dialog, or raises the one already open. The
    // server listens on the given addresses, or without any on the machine's private ones.
    static void Open(TVtOrosiF* screen, const QList<QHostAddress>& addresses = {});

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showAddress();
    std::unique_ptr<StocktakeCountSheet> sheet_;
    std::unique_ptr<CountServer> server_;
    int received_ = 0;
};
