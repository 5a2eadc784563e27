#pragma once
// "Print chosen tables" of a sheet whose tables are the nodes of its category tree: the choice of
// nodes (the root left out, item k − 1 of the choice is node k) with their row counts, the page
// set-up, then every chosen node shown in turn and printed into one document.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class SheetEditor;

using NodeTablesAsk = std::function<bool(const QString& title, const QStringList& items,
                                         const QList<int>& counts, QString& marks)>;
using NodePrintSetupAsk = std::function<bool(int& orientation)>;

// "Print the table shown": the page set-up asked with the sheet's orientation, which is kept for
// next time, then the print. Nothing when there is no set-up to ask or it was cancelled.
void PrintShownNode(SheetEditor& ed, const NodePrintSetupAsk& setup, const std::function<void()>& printNode);

// With `kept`, the choice offered is the one kept from last time and the choice made is kept
// there as soon as it is made; without, every node that holds rows is offered. False when either
// question was cancelled. The root is shown again at the end.
bool PrintChosenNodes(SheetEditor& ed, const NodeTablesAsk& select, const NodePrintSetupAsk& setup,
                      QString* kept, const std::function<void()>& printNode);
