#pragma once
// Connects the screens' print buttons to the print layer: the printer dialog, the table prints,
// the screen copies, and the print colours kept in the settings.

struct Screens;
class TVtOrdaF;

// Hooks every created screen's print entries to the printer.
void ConnectPrinting(Screens& screens);
// The order screen's printer dialog, order forms (one document for several partners) and screen copy.
void ConnectOrderPrinting(TVtOrdaF* order);
