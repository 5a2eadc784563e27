#pragma once
// Registers the dialogs of the basic information with the real driver: "EditPartnerLine",
// "EditCategoryTree" and "DataReset".
class RealDriver;

void RegisterBaseInfoDialogs(RealDriver& driver);
