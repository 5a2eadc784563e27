#pragma once
// Row lines grouped, counted and totalled per category of the category tree.
#include <QList>
#include <QString>
#include <QStringList>

class TreeModel;

// Per category position (the index of a category in TanaBase.CategoryNames), plus one spare entry.
extern QList<int> CategoryRowCounts;
extern QList<double> CategoryQtySums;
extern QList<double> CategoryAmountSums;
// The amount total of the rows a stocktake grid does not show.
extern double HiddenAmountTotal;
// Per partner position, plus one spare entry: the number of order rows of each partner.
extern QList<int> PartnerRowCountList;

// The position of a category among TanaBase.CategoryNames, letter case ignored; a text that is not
// there belongs to the last name.
int CategoryPosition(const QString& category);

// Sorts row lines stably by the category position of their field `categoryField`; empty lines are
// dropped and CategoryRowCounts holds the number of rows per position.
void SortRowsByCategory(QStringList& rows, int categoryField);
// Turns the per-node counts into per-subtree counts.
void SumNodeCounts(const TreeModel& tree);
// Counts, quantity and amount sums per category: row kind 1 stocktake lines, 2 item master lines.
void CategoryTotals(const QStringList& rows, int rowKind);
// SumNodeCounts for the counts and both sums.
void SumNodeTotals(const TreeModel& tree);
// The three category tables get n zero entries; returns n - 1.
int ResetCategoryTotals(int n);
// Counts the rows of each partner's row list; returns one "1" (rows) or "0" per entry.
QString PartnerRowCounts(const QList<QStringList>& partnerRows);

// Empties every table (tests).
void ResetCategorySums();
