#pragma once
// The button grid without a widget: cells, columns, captions and their ready-made tables, the
// current cell, the radio and pressed looks, the geometry, the hit test and the caption-fits rule.
// TManyBtn draws it and wires the mouse to it.
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>

enum class TAutoCaption {
    acNone,
    acHKana,
    acKKana,
    acAbcBig,
    acAbcSmall,
    acNumber,
    acNumber0,
    acOKorNo,
    acAbout,
    acOKorNoorAb,
    acCalc,
    acCalcSho,
    acTCG,
};

// The 71-entry kana tables: the 46 basic kana, the 20 voiced and the 5 half-voiced ones.
const QStringList& HiraganaTable();
const QStringList& KatakanaTable();
// The fixed caption table of a kind (empty for the kinds computed from caption 1 and for acNone).
QStringList FixedCaptionTable(TAutoCaption kind);

struct ManyBtnGeometry {
    int cellWidth = 0;   // W
    int cellHeight = 0;  // H
    int rows = 0;
};

class ManyBtnModel {
public:
    static constexpr int MaxCells = 255;

    ManyBtnModel();

    int cells() const { return cells_; }
    // 1..255; captions beyond the new count are cleared. Returns false when the value is ignored.
    bool setCells(int value);
    int cols() const { return cols_; }
    // Accepted only when 1 ≤ value ≤ cells. Returns false when ignored.
    bool setCols(int value);

    // Caption of cell i (1..255); empty outside.
    QString caption(int i) const;
    void setCaptionOf(int i, const QString& text);
    // The caption of the current cell.
    QString caption() const { return caption(current_); }
    void setCaption(const QString& text) { setCaptionOf(current_, text); }

    int current() const { return current_; }
    // Makes cell i (1..cells) the current cell; false (and nothing changes) otherwise.
    bool select(int i);

    bool allowRadio() const { return allowRadio_; }
    void setAllowRadio(bool on);
    bool pressedLook() const { return pressedLook_; }
    void setPressedLook(bool on) { pressedLook_ = on; }
    // Whether cell i is drawn pressed: the current cell with the radio look, or while it is pressed.
    bool drawnPressed(int i) const;

    TAutoCaption isAutoCaption() const { return autoCaption_; }
    void setIsAutoCaption(TAutoCaption kind);

    bool centred = true;  // Alignment: centre, or captions 40 pixels from the cell's left edge

    // --- Geometry for a control of width × height ---------------------------------------------
    ManyBtnGeometry geometry(int width, int height) const;
    QRect cellRect(int i, int width, int height) const;
    // The captioned cell at (x, y), or 0 for none.
    int hitTest(int x, int y, int width, int height) const;
    // The caption is drawn only when it fits in a W × H cell.
    static bool captionFits(int cellWidth, int cellHeight, int fontHeight, int textWidth);
    // The top-left corner of the caption in cell i.
    QPoint captionPos(int i, int width, int height, int fontHeight, int textWidth) const;

private:
    int cells_ = 1;
    int cols_ = 1;
    int current_ = 1;
    bool allowRadio_ = false;
    bool pressedLook_ = false;
    TAutoCaption autoCaption_ = TAutoCaption::acNone;
    std::array<QString, MaxCells + 1> captions_;  // index 0 unused
};
