/*
 * Pairs each order question kind with the function that runs its dialog, registering all four
 * pairs with the real driver the caller passes in.
 */
#include "order/OrderDialogs.h"

#include "order/OrderQuestions.h"
#include "order/PmDayChengeF.h"
#include "order/PmKIkannF.h"
#include "order/PselCalendarF.h"
#include "order/VtOrdaPalF.h"

#include "dialogs/RealDriver.h"

void RegisterOrderDialogs(RealDriver& driver)
{
    driver.RegisterDialog(Kind::OrderChange, RunOrderChangeDialog);
    driver.RegisterDialog(Kind::DateChange, RunDateChangeDialog);
    driver.RegisterDialog(Kind::DeliveryDate, RunDeliveryDatePicker);
    driver.RegisterDialog(Kind::Period, RunPeriodDialog);
}
