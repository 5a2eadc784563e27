#pragma once
// The display mask of a grid column: a numeric format picture for numbers, an edit mask otherwise.
#include <QString>

// The text a cell shows: when every character is one of "+-.0123456789" the text is read as a number
// and formatted with the mask as a picture, otherwise the mask is applied as an edit mask.
QString MaskedText(const QString& mask, const QString& text);

// A numeric picture: sections "positive;negative;zero"; "0" a digit always shown, "#" a digit when
// needed, "." the decimal point, "," thousands separators; other characters are copied.
QString FormatFloatPicture(const QString& picture, double value);
// An edit mask "mask;keep literals;blank": 0 and 9 digits, # digit or sign, L/l letters, A/a letters
// or digits, C/c any character, "\" makes the next character literal, ">" and "<" change letter case.
QString ApplyEditMask(const QString& mask, const QString& text);
