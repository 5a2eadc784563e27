#pragma once
// A panel-like push button: a raised inner bevel (none when flat) and an outer bevel that is raised
// while the mouse is over it or it has the focus, lowered while the left button is held, and gone
// otherwise. Space, Enter and the accelerator of its caption (&X) click it.
#include <QAbstractButton>
#include <QColor>

class TCuteButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TCuteButton(QWidget* parent = nullptr);
    explicit TCuteButton(const QString& caption, QWidget* parent = nullptr);

    bool isFlat() const { return flat_; }
    void setFlat(bool on) { flat_ = on; update(); }
    // The face colour; invalid means the parent's colour.
    QColor color() const { return color_; }
    void setColor(const QColor& c) { color_ = c; update(); }
    // A colour shown while the mouse is over the button (and, with hotOnFocus, while it has the
    // focus); the face returns to its own colour afterwards. Invalid: no change.
    QColor hotColor() const { return hotColor_; }
    void setHotColor(const QColor& c, bool onFocusToo = false);
    // The result a host dialog closes with when the button is clicked (0: none). The dialog closes
    // after the click handlers connected before the first call.
    int modalResult() const { return modalResult_; }
    void setModalResult(int r);

    // The colour the face shows now.
    QColor faceColor() const;
    bool isHot() const;

    QSize sizeHint() const override { return {75, 25}; }

Q_SIGNALS:
    void mouseEntered();
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void nextCheckState() override {}

private:
    void init();

    bool flat_ = false;
    bool hover_ = false;
    QColor color_;
    QColor hotColor_;
    bool hotOnFocus_ = false;
    int modalResult_ = 0;
    bool closerConnected_ = false;
};

// The hover colour of the program's buttons.
inline QColor CuteHotColor() { return QColor(255, 128, 64); }
