#pragma once
// The application-wide hint style: the hints of every widget are shown in its own window with its
// background, font, shadow and pause times. Only one may exist.
#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QPainter;
class THintEx;

class TAppHint : public QObject {
    Q_OBJECT
public:
    // The message when a second one is asked for.
    static QString duplicateError();
    // Creates the one instance (owned by parent); nullptr and the message in *error when one exists.
    static TAppHint* create(QObject* parent, QString* error = nullptr);
    static TAppHint* instance();
    ~TAppHint() override;

    QColor color() const { return color_; }
    void setColor(const QColor& c) { color_ = c; }
    QFont font() const { return font_; }
    void setFont(const QFont& f) { font_ = f; }
    QColor fontColor() const { return fontColor_; }
    void setFontColor(const QColor& c) { fontColor_ = c; }
    bool shadow() const { return shadow_; }
    void setShadow(bool on) { shadow_ = on; }
    int roundSize() const { return round_; }
    void setRoundSize(int n) { round_ = n; }
    // Milliseconds before a hint appears and before it disappears again.
    int hintPause() const { return pause_; }
    void setHintPause(int ms) { pause_ = ms; }
    int hintHidePause() const { return hidePause_; }
    void setHintHidePause(int ms) { hidePause_ = ms; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

    THintEx* window() const;

Q_SIGNALS:
    // Fired before the hint window draws itself; a slot may paint over it.
    void OnPaint(QPainter* painter, const QRect& rect, const QString& text);

public:
    // Shows the hints of every widget; the platform's own hint events are swallowed.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    explicit TAppHint(QObject* parent);
    void showPending();
    void hideHint();

    QColor color_{255, 255, 225};
    QFont font_;
    QColor fontColor_{Qt::black};
    bool shadow_ = true;
    int round_ = 8;
    int pause_ = 500;
    int hidePause_ = 2500;
    bool enabled_ = true;
    QTimer showTimer_;
    QTimer hideTimer_;
    QPointer<QWidget> pending_;
    THintEx* window_ = nullptr;
};
