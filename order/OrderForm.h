#pragma once
// The order form on paper: what the order screen hands over becomes the table print's settings,
// and several partners' forms go into one document.
#include "order/OrderRules.h"
#include "print/TablePlan.h"

class GridModel;

TablePrintOptions OrderFormOptions(const OrderFormPrint& job);
// Prints the grid as one order form (into the open document, if any).
bool PrintOrderForm(const GridModel& grid, const OrderFormPrint& job);
// Runs the body inside one print document: every form printed in it starts on a new page and
// numbers its pages from 1.
void InOnePrintDocument(const std::function<void()>& body);
