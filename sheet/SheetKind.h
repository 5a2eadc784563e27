#pragma once
// Which table a sheet frame or a grid routine works on. The numbers are the ones the screens have
// always passed, kept so that a stored or compared value reads the same.
enum class SheetKind : int {
    Stocktake = 0,    // the stocktake sheet: rows per category, amounts in column 6
    Order = 1,        // the order sheet: one row list and memo per partner, the tree lists partners
    ItemMaster = 2,   // the item master: rows per category
    PartnerTable = 3  // the partner table (basic information)
};
