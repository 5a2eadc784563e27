#pragma once
// The grid's in-place editor: multi-line capable, with the column's input-method mode, word wrap
// and multi-line switch. What is typed, pasted or committed by the input method passes the cell's
// text rules first (code page 932, integer columns, row-line characters).
#include "sheet/GridColumn.h"

#include <QPlainTextEdit>

class TSGridEx;

class TInplaceEditEx : public QPlainTextEdit {
    Q_OBJECT
public:
    TInplaceEditEx(TSGridEx* grid, QWidget* parent);

    TImeMode ImeMode() const { return imeMode_; }
    void setImeMode(TImeMode m);
    bool MultiLine() const { return multiLine_; }
    void setMultiLine(bool b);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool b);
    // The grid column whose rules apply.
    int column() const { return col_; }
    void setColumn(int col) { col_ = col; }

    QString text() const { return toPlainText(); }
    // The cell text the editor was last loaded with or stored: the editor is modified when it differs.
    const QString& original() const { return original_; }
    void setOriginal(const QString& t) { original_ = t; }
    bool modified() const { return toPlainText() != original_; }
    void setText(const QString& t);
    void selectAll();
    void deselect();
    bool atStart() const;
    bool atEnd() const;
    // Inserts text at the cursor through the cell's rules (what a key, a paste or the input method do).
    void typeText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QString filtered(const QString& text);
    void centreLine();

    TSGridEx* grid_;
    QString original_;
    int col_ = 0;
    TImeMode imeMode_ = imDontCare;
    bool multiLine_ = false;
    bool wordWrap_ = false;
};
