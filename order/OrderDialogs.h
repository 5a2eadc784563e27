#pragma once
// Registers the order dialogs with the real driver: "OrderChangeAsk", "DateChangeAsk",
// "DeliveryDatePick" and "PeriodAsk".
class RealDriver;

void RegisterOrderDialogs(RealDriver& driver);
