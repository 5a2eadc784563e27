#pragma once
// A QR code of a text as an image: black modules on white with the four-module quiet zone,
// `scale` pixels per module. A null image when the text cannot be encoded.
#include <QImage>
#include <QString>

QImage QrCodeImage(const QString& text, int scale);
// The modules alone (true = dark), row by row, side × side; empty when the text cannot be encoded.
QList<bool> QrCodeModules(const QString& text, int* side);
