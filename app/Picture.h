#pragma once
// Pictures for the menu background: JPEG through libjpeg, bitmaps and icons through Qt.
#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes a JPEG held in memory. A damaged picture gives a null image and the decoder's message in
// *error; a picture cut short shows what was read (libjpeg fills the rest grey). It never ends the
// program.
QImage DecodeJpeg(const QByteArray& bytes, QString* error = nullptr);

// Loads the picture the file's extension names: "jpg"/"jpeg" by DecodeJpeg, anything else through
// Qt's image readers. A null image and the reason in *error when it cannot be read.
QImage LoadPicture(const QString& path, QString* error = nullptr);

// The chooser's filter of the picture kinds LoadPicture reads.
QString PictureFilter();
