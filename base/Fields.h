#pragma once
// Splitting record lines into the shared field array.
#include <QString>
#include <array>

inline constexpr int FieldCount = 101;      // Fields[0] .. Fields[100]
inline constexpr int MaxSeparators = 300;   // more than this is outside the line format

// The shared array every caller reads right after SplitToFields (read-only: only the splitter
// writes it, reusing the strings' storage so that splitting a line allocates nothing).
extern const std::array<QString, FieldCount>& Fields;

// Set by SplitToFields when the line had more separators than Fields can hold (over 100):
// the fields past 100 were dropped. Readers of data files report such a line as broken.
extern bool FieldsOverflow;

// Splits `text` at every `separator` into Fields; returns the number of separators found (0..300).
// An apostrophe starts a comment; blanks of both widths are trimmed at the ends of the line only.
int SplitToFields(QChar separator, const QString& text);
// SplitToFields, plus one when the field after the last separator is not empty.
int SplitCountFields(QChar separator, const QString& text);
