/*
 * Holds the state of a grid of up to 255 buttons with no widget attached: the cell and column
 * counts, one caption per cell (indexed from 1), the current cell and two pressed looks.
 * setIsAutoCaption fills captions from kana, alphabet, number or fixed tables, and for the kana,
 * alphabet and number kinds takes its starting point from caption 1. cellRect, hitTest and
 * captionPos each start from geometry(), which splits a width × height area into cols_ columns and
 * as many rows as the cells need, so drawing, clicking and caption placement agree on where a cell
 * lies.
 */
#include "controls/ManyBtnModel.h"

#include <cstdlib>

namespace {

// One entry per UTF-16 unit of the string, so each kana of the tables becomes a one-character
// caption.
QStringList splitChars(const QString& chars)
{
    QStringList out;
    for (QChar c : chars)
        out << QString(c);
    return out;
}

// An empty literal gives an empty caption, and hitTest treats a cell with an empty caption as no
// button.
QStringList captionsOf(std::initializer_list<const char16_t*> items)
{
    QStringList out;
    for (const char16_t* s : items)
        out << QString::fromUtf16(s);
    return out;
}

// Caption 1 read as an integer; 1 when it is not one.
int leadingNumber(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are ignored, so " 5 " reads as 5, while "a" or an empty caption falls
    // back to 1.
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 1;
}

}  // namespace

const QStringList& HiraganaTable()
{
    // A function-local static is built once, on the first call, and the same list is returned
    // afterwards.
    static const QStringList table = splitChars(QStringLiteral(
        u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
        u"がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ"));
    return table;
}

const QStringList& KatakanaTable()
{
    static const QStringList table = splitChars(QStringLiteral(
        u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン"
        u"ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ"));
    return table;
}

QStringList FixedCaptionTable(TAutoCaption kind)
{
    switch (kind) {
    case TAutoCaption::acOKorNo: return captionsOf({u"OK", u"NO"});
    case TAutoCaption::acAbout: return captionsOf({u"OK", u"中止"});
    case TAutoCaption::acOKorNoorAb: return captionsOf({u"OK", u"NO", u"中止"});
    case TAutoCaption::acCalc:
        // The layout has twenty captions. Its empty entries leave cells that are never hit, since
        // hitTest skips empty captions.
        return captionsOf({u"a", u"", u"", u"C", u"7", u"8", u"9", u"/", u"4", u"5", u"6", u"*", u"1", u"2",
                           u"3", u"-", u"0", u"", u"=", u"+"});
    case TAutoCaption::acCalcSho:
        return captionsOf({u"C", u"a", u"-", u"/", u"7", u"8", u"9", u"*", u"4", u"5", u"6", u"+", u"1", u"2",
                           u"3", u"=", u"0", u"", u".", u"R"});
    case TAutoCaption::acTCG: return captionsOf({u"T", u"C", u"G"});
    // The kana, alphabet and number kinds reach here too, because setIsAutoCaption computes their
    // captions itself.
    default: return {};
    }
}

ManyBtnModel::ManyBtnModel() = default;

bool ManyBtnModel::setCells(int value)
{
    if (value < 1 || value > MaxCells)
        return false;
    cells_ = value;
    // Captions past the new count are emptied, so shrinking and then growing the grid does not
    // bring old captions back.
    for (int i = value + 1; i <= MaxCells; ++i)
        captions_[i].clear();
    return true;
}

bool ManyBtnModel::setCols(int value)
{
    if (value < 1 || value > cells_)
        return false;
    cols_ = value;
    return true;
}

QString ManyBtnModel::caption(int i) const
{
    // Index 0 is the unused slot of captions_ and gives an empty string, like any out-of-range
    // index.
    return (i >= 1 && i <= MaxCells) ? captions_[i] : QString();
}

void ManyBtnModel::setCaptionOf(int i, const QString& text)
{
    if (i >= 1 && i <= MaxCells)
        captions_[i] = text;
}

bool ManyBtnModel::select(int i)
{
    // The bound is the live cell count, not MaxCells, so a cell that exists only as a stored
    // caption cannot become current.
    if (i < 1 || i > cells_)
        return false;
    current_ = i;
    return true;
}

void ManyBtnModel::setAllowRadio(bool on)
{
    // With the radio look on, pressedLook_ is cleared, and drawnPressed then depends on
    // allowRadio_ alone.
    if (on)
        pressedLook_ = false;
    allowRadio_ = on;
}

bool ManyBtnModel::drawnPressed(int i) const
{
    // Only the current cell can draw pressed. For example, with current_ 3, cell 3 draws pressed
    // while either look is on, and cell 2 never does.
    return i == current_ && (allowRadio_ || pressedLook_);
}

void ManyBtnModel::setIsAutoCaption(TAutoCaption kind)
{
    autoCaption_ = kind;
    // Caption 1 is copied first because every fill below overwrites captions_[1].
    const QString first = captions_[1];
    auto fillFrom = [this](const QStringList& table, int start) {
        for (int i = 1; i <= cells_; ++i) {
            const int at = start + i - 1;
            // Cells past the table's end get empty captions. For example, a table of 26 letters
            // started at 'Y' with 4 cells gives Y, Z, empty, empty.
            captions_[i] = at < table.size() ? table.at(at) : QString();
        }
    };
    switch (kind) {
    case TAutoCaption::acNone:
        break;
    case TAutoCaption::acHKana:
    case TAutoCaption::acKKana: {
        const QStringList& table = kind == TAutoCaption::acHKana ? HiraganaTable() : KatakanaTable();
        // Only the first character of caption 1 is looked up. An empty caption, or one not in the
        // table, starts the fill at the table's first entry.
        const int at = first.isEmpty() ? -1 : table.indexOf(first.left(1));
        fillFrom(table, at < 0 ? 0 : at);
        break;
    }
    case TAutoCaption::acAbcBig:
    case TAutoCaption::acAbcSmall: {
        const QChar base = kind == TAutoCaption::acAbcBig ? u'A' : u'a';
        QStringList table;
        // The table holds 26 consecutive letters from 'A' or 'a'.
        for (int k = 0; k < 26; ++k)
            table << QString(QChar(base.unicode() + k));
        const int at = first.isEmpty() ? -1 : table.indexOf(first.left(1));
        fillFrom(table, at < 0 ? 0 : at);
        break;
    }
    case TAutoCaption::acNumber:
    case TAutoCaption::acNumber0: {
        // For example, caption 1 "10" with 3 cells gives 10, 11, 12 for acNumber and 9, 10, 11 for
        // acNumber0. An empty caption 1 gives 1, 2, 3 and 0, 1, 2.
        const int n = leadingNumber(first) - (kind == TAutoCaption::acNumber0 ? 1 : 0);
        for (int i = 1; i <= cells_; ++i)
            captions_[i] = QString::number(n + i - 1);
        break;
    }
    default:
        // Fixed tables always start at their first entry, whatever caption 1 holds. An empty
        // table, as for an unhandled kind, empties every cell.
        fillFrom(FixedCaptionTable(kind), 0);
        break;
    }
}

ManyBtnGeometry ManyBtnModel::geometry(int width, int height) const
{
    ManyBtnGeometry g;
    // Integer division leaves the remainder unused at the right. For example, width 100 over 3
    // columns gives cells 33 wide, with 1 pixel spare.
    g.cellWidth = width / cols_;
    // Rounds up. For example, 7 cells in 3 columns need 3 rows, and 6 cells need 2.
    g.rows = (cells_ - 1) / cols_ + 1;
    g.cellHeight = height / g.rows;
    return g;
}

QRect ManyBtnModel::cellRect(int i, int width, int height) const
{
    const ManyBtnGeometry g = geometry(width, height);
    // Cells run row by row from 1. For example, with 3 columns cell 5 is at column 1, row 1,
    // counting from 0.
    const int col = (i - 1) % cols_;
    const int row = (i - 1) / cols_;
    return QRect(col * g.cellWidth, row * g.cellHeight, g.cellWidth, g.cellHeight);
}

int ManyBtnModel::hitTest(int x, int y, int width, int height) const
{
    const ManyBtnGeometry g = geometry(width, height);
    // When the area is too small for the grid, the cells are 0 pixels wide or high and nothing can
    // be hit. Negative coordinates are outside too.
    if (g.cellWidth <= 0 || g.cellHeight <= 0 || x < 0 || y < 0)
        return 0;
    const int col = x / g.cellWidth;
    // The spare pixels right of the last column give no cell rather than a cell of the next row.
    if (col >= cols_)
        return 0;
    // Rows below the grid are not checked here. They give an index above cells_, which the next
    // test rejects.
    const int index = (y / g.cellHeight) * cols_ + col + 1;
    if (index < 1 || index > cells_ || captions_[index].isEmpty())
        return 0;
    return index;
}

bool ManyBtnModel::captionFits(int cellWidth, int cellHeight, int fontHeight, int textWidth)
{
    // The font height is taken as an absolute value, so a negative height is judged by its size.
    // For example, a cell 30 high with a font 20 high keeps 10 ≥ 30/15+2 = 4 and fits. A cell 60
    // wide with text 56 wide keeps 4 < 60/15+1 = 5 and does not fit.
    return cellHeight - std::abs(fontHeight) >= cellHeight / 15 + 2 && cellWidth - textWidth >= cellWidth / 15 + 1;
}

QPoint ManyBtnModel::captionPos(int i, int width, int height, int fontHeight, int textWidth) const
{
    const QRect r = cellRect(i, width, height);
    // Left alignment uses a fixed 40-pixel offset whatever the cell width. Vertically the caption
    // is always centred.
    const int x = r.left() + (centred ? (r.width() - textWidth) / 2 : 40);
    const int y = r.top() + (r.height() - std::abs(fontHeight)) / 2;
    return {x, y};
}
