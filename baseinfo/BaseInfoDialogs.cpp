/*
 * Registers the partner line, category tree and data reset dialogs with the real driver, each
 * under its Kind and paired with the function that runs it.
 */
#include "baseinfo/BaseInfoDialogs.h"

#include "baseinfo/DataReset.h"
#include "baseinfo/PartnerEntry.h"
#include "baseinfo/PtreevItemSetF.h"
#include "baseinfo/TreeEditor.h"
#include "baseinfo/VSysnewF.h"
#include "baseinfo/VtanaFileInitF.h"

#include "dialogs/RealDriver.h"

void RegisterBaseInfoDialogs(RealDriver& driver)
{
    driver.RegisterDialog(Kind::EditPartnerLine, RunPartnerEntryDialog);
    driver.RegisterDialog(Kind::EditCategoryTree, RunCategoryTreeEditor);
    driver.RegisterDialog(Kind::DataReset, RunDataResetDialog);
}
