#pragma once
// TManyBtn: a grid of flat buttons drawn in one control; reports which cell was pressed. The
// geometry, hit test and captions are ManyBtnModel's; this class paints it and wires the mouse.
#include "controls/ManyBtnModel.h"

#include <QWidget>

class TManyBtn : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Cells READ Cells WRITE setCells)
    Q_PROPERTY(int Cols READ Cols WRITE setCols)
    Q_PROPERTY(bool AllowRadio READ AllowRadio WRITE setAllowRadio)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Trnsparent READ Trnsparent WRITE setTrnsparent)

public:
    explicit TManyBtn(QWidget* parent = nullptr);

    int Cells() const { return model_.cells(); }
    void setCells(int value);
    int Cols() const { return model_.cols(); }
    void setCols(int value);
    TAutoCaption IsAutoCaption() const { return model_.isAutoCaption(); }
    void setIsAutoCaption(TAutoCaption kind);
    bool AllowRadio() const { return model_.allowRadio(); }
    void setAllowRadio(bool on);
    // The caption of the current cell.
    QString Caption() const { return model_.caption(); }
    void setCaption(const QString& text);
    // Qt::AlignHCenter centres the captions; any other value starts them 40 pixels in.
    Qt::Alignment Alignment() const { return model_.centred ? Qt::AlignHCenter : Qt::AlignLeft; }
    void setAlignment(Qt::Alignment alignment);
    bool Trnsparent() const { return trnsparent_; }
    void setTrnsparent(bool on);

    // Captions of single cells (1..255).
    QString CellCaption(int i) const { return model_.caption(i); }
    void setCellCaption(int i, const QString& text);
    int CurrentCell() const { return model_.current(); }
    // Makes cell i (1..Cells) the current cell; other values do nothing.
    void SelectCell(int i);
    // The captioned cell at a point of the control, or 0.
    int CellAt(const QPoint& pos) const;
    QRect CellRect(int i) const;

    const ManyBtnModel& model() const { return model_; }

Q_SIGNALS:
    // Fired for presses on captioned cells (after the cell became current); read Caption().
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos);
    void OnMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& pos);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void updateCell(int i);

    ManyBtnModel model_;
    bool trnsparent_ = false;
};
