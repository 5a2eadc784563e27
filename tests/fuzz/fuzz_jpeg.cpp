// The menu's JPEG decoder: any bytes give either a picture of a sane size or a null image with a
// message; libjpeg's fatal errors come back as errors, never as an abort, a leak or a stray write.
#include "app/Picture.h"

#include <cstdint>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const QImage image = DecodeJpeg(bytes, &error);
    if (image.isNull()) {
        Check(!error.isEmpty());
        return 0;
    }
    Check(image.width() > 0 && image.height() > 0);
    Check(image.width() <= 20000 && image.height() <= 20000);
    // Touch every row, so a row the decoder left unwritten or a wrong stride shows under the sanitizers.
    unsigned sum = 0;
    for (int y = 0; y < image.height(); ++y)
        sum += image.constScanLine(y)[image.bytesPerLine() - 1];
    (void)sum;
    return 0;
}
