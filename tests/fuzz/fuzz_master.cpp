// Item master lines: any lines load, are found by name and give records within their byte limits;
// after the apostrophe reading no apostrophe is left inside a field, and a second reading changes
// nothing.
#include "FuzzInput.h"
#include "base/Fields.h"
#include "base/TextConv.h"
#include "data/ItemMaster.h"
#include "base/RowLine.h"
#include "data/RowLineRead.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QStringList lines;
    if (!FuzzLines(data, size, lines))
        return 0;

    KeepApostrophesAsText(lines);
    for (const QString& line : lines) {
        const qsizetype at = line.indexOf(u'\'');
        if (at >= 0 && !TrimBlanks(line.left(at)).isEmpty())
            __builtin_trap();
    }
    QStringList again = lines;
    if (KeepApostrophesAsText(again) != 0 || again != lines)
        __builtin_trap();

    ResetItemMaster();
    MasterList = lines;
    RebuildMasterNameIndex();
    if (MasterNameIndex.size() != MasterList.size())
        __builtin_trap();
    for (int i = 0; i < int(lines.size()); ++i) {
        const ItemRecord r = GetItemRecord(i);
        if (r.LineIndex != i || Cp932Width(r.ItemName) > 40 || Cp932Width(r.Reading) > 10 ||
            Cp932Width(r.Category) > 30 || Cp932Width(r.Unit) > 8 || Cp932Width(r.Spec) > 8 ||
            Cp932Width(r.Price) > 8 || Cp932Width(r.Stock) > 8 || Cp932Width(r.CategoryNo) > 5)
            __builtin_trap();
        // The one-field reader and the splitter agree on every field of an item line.
        SplitToFields(u',', lines[i]);
        for (int k = 0; k < MasterField::Count; ++k)
            if (RowLineField(lines[i], k) != Fields[size_t(k)])
                __builtin_trap();
        const QString name = Fields[MasterField::Name];
        const QString amount = AmountText(Fields[MasterField::Price], Fields[MasterField::Stock]);
        if (!amount.isEmpty() && amount.size() < 8)
            __builtin_trap();
        // The first line of that name (letter case ignored) is found, never a later one.
        const int found = FindItem(name);
        if (!name.isEmpty() && (found < 0 || found > i ||
                                MasterNameIndex.at(found).toCaseFolded() != name.toCaseFolded()))
            __builtin_trap();
    }
    QStringList sheet = lines;
    MasterStockToRows(sheet, false);
    if (sheet.size() != lines.size())
        __builtin_trap();
    ResetItemMaster();
    return 0;
}
