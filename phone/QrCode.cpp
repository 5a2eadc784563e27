/*
 * Encodes the text's UTF-8 bytes in 8-bit mode at error-correction level M with libqrencode, then
 * copies each module's low bit into a flat list. QrCodeImage paints those modules as scale-sized
 * black squares offset by the four-module quiet zone. Both functions return empty results when
 * encoding fails.
 */
#include "phone/QrCode.h"

#include <QPainter>
#include <qrencode.h>

QList<bool> QrCodeModules(const QString& text, int* side)
{
    *side = 0;
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets the library pick the smallest symbol that fits; it returns null when the text
    // cannot be encoded.
    QRcode* code = QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M);
    if (!code)
        return {};
    const int w = code->width;
    QList<bool> modules(qsizetype(w) * w);
    for (int i = 0; i < w * w; ++i)
        modules[i] = (code->data[i] & 1) != 0;
    QRcode_free(code);
    *side = w;
    return modules;
}

QImage QrCodeImage(const QString& text, int scale)
{
    int side = 0;
    const QList<bool> modules = QrCodeModules(text, &side);
    if (side == 0 || scale < 1)
        return {};
    constexpr int quiet = 4;
    // Example: side 25 at scale 5 gives (25 + 8) × 5 = 165 px.
    const int px = (side + 2 * quiet) * scale;
    QImage image(px, px, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (modules.at(qsizetype(y) * side + x))
                p.fillRect((x + quiet) * scale, (y + quiet) * scale, scale, scale, Qt::black);
    return image;
}
