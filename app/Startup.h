#pragma once
// Start-up after the guard: the first-start sample offer, the long-lived screens in their order,
// and what the basic information screen's creation will load once it exists.
#include "app/ScreenHolder.h"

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

// The long-lived screens. The menu is created at start-up; the others are set up there in their
// order as holders and built when first needed, then kept until the end. They are destroyed at
// the end in the reverse order, the menu last, so that its closing sound and wait come after every
// other screen saved its settings.
struct Screens {
    Screens();
    ~Screens();
    ScreenHolder<TVtSysF> sys;
    ScreenHolder<TPCalcF> calc;
    ScreenHolder<TPSeleCodeF> seleCode;
    ScreenHolder<TVtMasF> master;
    ScreenHolder<TVtOrosiF> stocktake;
    ScreenHolder<TVtOrdaF> order;
    std::unique_ptr<TVtMenuF> menu;
};

// Creates the menu, loads the start-up data and sets up the other screens in their order, each
// connected to the menu and to the others as it will be once built. With a real driver, the
// program's own dialogs of these layers are registered with it.
std::unique_ptr<Screens> CreateScreens(RealDriver* driver);

// The work of the stocktake and order sheets that was not registered when the program last ended
// (or was killed): each recovery file newer than its sheet's last registration is offered back; an
// accepted one opens as the sheet's previous work (the sheet is built for it). A damaged file is reported and put aside as it
// is. Returns the menu entries (as MenuEntry numbers) of the sheets brought back, to be opened.
QList<int> OfferRecoveredWork(Screens& screens);
// Before the program ends: the item master, the stocktake sheet, the order sheet and the basic
// information screen each ask their registration question when they hold changes not registered
// (a screen never built holds none and asks nothing);
// what stays unregistered is written to the recovery files. False keeps the program running (a
// registration the user wanted could not be done, or the work could not be kept).
bool RegisterBeforeQuit(Screens& screens);
// Before a restart (new basic information, a restore from the history): the item master and each
// sheet that was built offer their own registration. False stops the restart.
bool RegisterBeforeRestart(Screens& screens);

// The real font dialog for the "ChooseFont" question.
void RegisterAppDialogs(RealDriver& driver);
