// The basic information reader: any lines give a record; what it writes reads back to the same
// record and partner lines.
#include "FuzzInput.h"
#include "data/BasicInfo.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QStringList lines;
    if (!FuzzLines(data, size, lines))
        return 0;

    ResetBasicInfo();
    ParseBasicInfoLines(lines);
    BuildPartnerRecords();
    if (PartnerRecordCount > PartnerLines.size() || PartnerNames.size() > PartnerLines.size())
        __builtin_trap();

    const TTanaBase first = TanaBase;
    const QStringList partners = PartnerLines;
    ParseBasicInfoLines(BasicInfoLines());
    if (!(TanaBase == first) || PartnerLines != partners)
        __builtin_trap();
    return 0;
}
