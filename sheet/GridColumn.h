#pragma once
// The column model of the extended grid: one TGridColumn per grid column, owned by TGridColumns,
// which always holds exactly ColCount items.
#include <QColor>
#include <QFont>
#include <QString>
#include <memory>
#include <vector>

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TInputDataType { dtString, dtInteger };
enum TInplaceKind { ikEdit, ikComboBox, ikButton, ikCheckBox, ikELip };
// The toolkit's input-method modes, numbered as SetInputMode's modes: imDisable switches the input
// method off, imClose leaves it usable but not composing, the others switch it on.
enum TImeMode { imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata,
                imChinese, imSHanguel, imHanguel };
inline bool ImeModeEnabled(TImeMode m) { return m != imDisable && m != imClose; }

class TGridColumns;

class TGridColumn {
public:
    TAlignment FixAlignment() const { return fixAlignment_; }
    TAlignment Alignment() const { return alignment_; }
    bool CanEdit() const { return canEdit_; }
    const QString& Caption() const { return caption_; }
    const QColor& Color() const { return color_; }
    TInputDataType DataType() const { return dataType_; }
    TInplaceKind InplKind() const { return inplKind_; }
    const QString& DisplayMask() const { return displayMask_; }
    const QFont& Font() const { return font_; }
    // The colour of the font (part of the font on the screens' designs); invalid = the grid's text
    // colour.
    const QColor& FontColor() const { return fontColor_; }
    const QFont& FixCellFont() const { return fixCellFont_; }
    TImeMode ImeMode() const { return imeMode_; }
    bool Wordwrap() const { return wordwrap_; }
    bool MultiLine() const { return multiLine_; }

    // Setters of what is drawn repaint the grid; the others only change the rules.
    void setFixAlignment(TAlignment a);
    void setAlignment(TAlignment a);
    void setCanEdit(bool b);
    void setCaption(const QString& s);
    void setColor(const QColor& c);
    void setDataType(TInputDataType t);
    void setInplKind(TInplaceKind k);
    void setDisplayMask(const QString& s);
    void setFont(const QFont& f);
    void setFontColor(const QColor& c);
    void setFixCellFont(const QFont& f);
    void setImeMode(TImeMode m);
    void setWordwrap(bool b);
    void setMultiLine(bool b);

    // Copies all thirteen properties.
    void Assign(const TGridColumn& other);
    int Index() const { return index_; }

private:
    friend class TGridColumns;
    TGridColumn(TGridColumns* owner, int index, const QColor& color, const QFont& font);
    void changed(bool repaint);

    TGridColumns* owner_;
    int index_;
    TAlignment fixAlignment_ = taLeftJustify;
    TAlignment alignment_ = taLeftJustify;
    bool canEdit_ = true;
    QString caption_;
    QColor color_;
    TInputDataType dataType_ = dtString;
    TInplaceKind inplKind_ = ikEdit;
    QString displayMask_;
    QFont font_;
    QColor fontColor_;
    QFont fixCellFont_;
    TImeMode imeMode_ = imDontCare;
    bool wordwrap_ = false;
    bool multiLine_ = false;
};

class GridModel;

class TGridColumns {
public:
    explicit TGridColumns(GridModel* grid) : grid_(grid) {}
    int Count() const { return int(items_.size()); }
    TGridColumn& Items(int i) { return *items_.at(size_t(i)); }
    const TGridColumn& Items(int i) const { return *items_.at(size_t(i)); }
    TGridColumn& operator[](int i) { return Items(i); }
    const TGridColumn& operator[](int i) const { return Items(i); }
    // The definition of column i, or nullptr beyond the definitions.
    const TGridColumn* at(int i) const { return i >= 0 && i < Count() ? items_[size_t(i)].get() : nullptr; }
    TGridColumn* at(int i) { return i >= 0 && i < Count() ? items_[size_t(i)].get() : nullptr; }

    // Adding or removing items makes ColCount follow.
    TGridColumn& Add();
    void Delete(int i);

private:
    friend class GridModel;
    friend class TGridColumn;
    // Called by the grid when ColCount changes: append defaults or drop from the end.
    void resize(int n);
    void removeAt(int i);
    void notify(int index, bool repaint);

    GridModel* grid_;
    std::vector<std::unique_ptr<TGridColumn>> items_;
};
