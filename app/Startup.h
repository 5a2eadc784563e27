#pragma once
// Start-up after the guard: the first-start sample offer, the long-lived screens in their order,
// and what the basic information screen's creation will load once it exists.
#include <QList>
#include <QString>
#include <memory>

class DataFolderLock;
class RealDriver;
class TPCalcF;
class TPSeleCodeF;
class TVtMasF;
class TVtOrdaF;
class TVtOrosiF;
class TVtSysF;
class TVtMenuF;

// The first start of an installation, or a later one on which nothing was installed: the data
// folder holds no data of the user's. The sample offer clears the data folder, so it is made only then.
bool IsFirstStart();
// When IsFirstStart, offers the two sample sets; true when the offer was made.
bool OfferSamplesOnFirstStart();

// Makes the data folder ready before anything reads or writes it: creates it when missing, takes
// the data-folder lock and removes what interrupted saves left. Null when the program must end
// without touching the data (the folder cannot be made, or another user holds it); the reason
// has been shown then.
std::unique_ptr<DataFolderLock> PrepareDataFolder();

// Loads the basic information, the category tree and the item master lines, as the basic
// information screen does when it is created. Problems are reported and start-up goes on; a data
// folder that holds none of the three files is new, empty data and says nothing.
void LoadStartupData();

// The long-lived screens, created once and destroyed at the end (the menu last, so that its
// closing sound and wait come after every other screen saved its settings).
struct Screens {
    Screens();
    ~Screens();
    std::unique_ptr<TVtSysF> sys;
    std::unique_ptr<TPCalcF> calc;
    std::unique_ptr<TPSeleCodeF> seleCode;
    std::unique_ptr<TVtMasF> master;
    std::unique_ptr<TVtOrosiF> stocktake;
    std::unique_ptr<TVtOrdaF> order;
    std::unique_ptr<TVtMenuF> menu;
};

// Creates the screens in their order and connects them to the menu. With a real driver, the
// program's own dialogs of these layers are registered with it.
std::unique_ptr<Screens> CreateScreens(RealDriver* driver);

// The work of the stocktake and order sheets that was not registered when the program last ended
// (or was killed): each recovery file newer than its sheet's last registration is offered back; an
// accepted one opens as the sheet's previous work. A damaged file is reported and put aside as it
// is. Returns the menu entries (as MenuEntry numbers) of the sheets brought back, to be opened.
QList<int> OfferRecoveredWork(Screens& screens);
// Before the program ends: the item master, the stocktake sheet, the order sheet and the basic
// information screen each ask their registration question when they hold changes not registered;
// what stays unregistered is written to the recovery files. False keeps the program running (a
// registration the user wanted could not be done, or the work could not be kept).
bool RegisterBeforeQuit(Screens& screens);

// The real font dialog for the "ChooseFont" question.
void RegisterAppDialogs(RealDriver& driver);
