#pragma once
// What may be typed or pasted into a grid cell: characters code page 932 cannot hold are refused,
// integer columns take only their characters, and in grids whose cells become row lines "," and "'"
// are replaced by their full-width forms so that the line format stays valid and nothing is lost.
#include <QString>

class GridModel;

struct TypedText {
    QString text;      // what goes into the cell
    QString refused;   // the characters that were dropped, in order
    bool cp932Refused = false;   // at least one was dropped because code page 932 cannot hold it
};

// Filters typed or pasted text for a cell of column `col`. `multiLine` keeps line breaks (others
// become nothing, so a pasted line break never splits a row). A column whose input mode is
// half-width katakana receives hiragana and full-width katakana as half-width katakana; an integer
// column receives full-width digits and signs as their half-width forms.

TypedText FilterTypedText(const GridModel& grid, int col, const QString& typed, bool multiLine = false);

// Full-width digits, "＋", "－", "．" and the full-width blank as the half-width characters an
// integer column takes ("３８００" → "3800"); other characters are kept.
QString HalfWidthNumberText(const QString& text);

// The replacements of row-line text alone ("," → "，", "'" → "’") after folding to code page 932.
QString RowLineSafeText(const QString& text);

// A cell of a multi-line column may hold line breaks; a line written to a file may not. Each CR LF,
// CR or LF becomes one blank. AppendNoLineBreaks appends a text that way.
QString LineBreaksToBlanks(const QString& text);
void AppendNoLineBreaks(QString& out, QStringView text);

// The short message shown when characters were refused.
QString RefusedCharsMessage(const TypedText& t);
