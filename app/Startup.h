#pragma once
// Start-up after the guard: the first-start sample offer, the long-lived screens in their order,
// and what the basic information screen's creation will load once it exists.
#include <QString>
#include <memory>

class RealDriver;
class TPCalcF;
class TVtMasF;
class TVtMenuF;

// The first start of an installation: the settings file has never recorded the sample offer and
// the data folder holds no basic information yet.
bool IsFirstStart();
// Records the offer so that IsFirstStart is true exactly once.
void MarkFirstStartDone();
// On the first start records it and offers the two sample sets; true when the offer was made.
bool OfferSamplesOnFirstStart();

// Loads the basic information, the category tree and the item master lines, as the basic
// information screen does when it is created. Problems are reported and start-up goes on.
void LoadStartupData();

// The long-lived screens, created once and destroyed at the end (the menu last, so that its
// closing sound and wait come after every other screen saved its settings).
struct Screens {
    Screens();
    ~Screens();
    std::unique_ptr<TPCalcF> calc;
    std::unique_ptr<TVtMasF> master;
    std::unique_ptr<TVtMenuF> menu;
};

// Creates the screens in their order and connects them to the menu. With a real driver, the
// program's own dialogs of these layers are registered with it.
std::unique_ptr<Screens> CreateScreens(RealDriver* driver);

// The real font dialog for the "ChooseFont" question.
void RegisterAppDialogs(RealDriver& driver);
