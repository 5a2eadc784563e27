// The basic information reader: any lines give a record; what it writes reads back to the same
// record and partner lines.
#include "base/ShiftJis.h"
#include "data/BasicInfo.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    bool ok = false;
    const QString text = DecodeCp932(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &ok);
    if (!ok)
        return 0;
    QStringList lines = text.split(u'\n');
    for (QString& l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);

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
