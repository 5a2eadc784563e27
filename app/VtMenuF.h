#pragma once
// TVtMenuF, the main menu: the program's main window with the title, the version, the five menu
// entries, the tool buttons and the calendar. Every screen is opened from here; closing it ends
// the program.
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QToolButton;
class TAppHint;
class TPCalenderFm;
class TVbox;
class TVLabel3d;
class TVMenu2;
class TWinPlace;

// The menu's five entries, in the order they stand; the numbers are the menu control's indexes.
enum class MenuEntry : int { Stocktake = 0, Order = 1, ItemMaster = 2, BasicInformation = 3, Exit = 4 };

// What a tool button along the bottom edge does. Sound and window style have buttons of their own
// handlers and no tool code.
enum class MenuTool : int {
    ScreenCopy = 1, // prints a copy of the menu window
    MenuFont = 2,   // chooses the menu entries' font
    Background = 3, // chooses the background picture
    Help = 4,       // opens the help
    Mail = 5,       // writes a mail to the maker
    HomePage = 6,   // opens the home page
    TidyUp = 7,     // deletes old stocktake and order sheets the user picks
    History = 8,    // puts an earlier version of a data file back from the history
};

class TVtMenuF : public QWidget {
    Q_OBJECT
public:
    // Resolves the data folder, restores the placement, reads the sound switch and the window
    // style, initialises the calendar.
    explicit TVtMenuF(QWidget* parent = nullptr);
    // Plays the closing sound, saves the placement and the settings, waits for the sound.
    ~TVtMenuF() override;

    // What a menu entry opens: shows the screen modally and returns its result (1 = OK). Entries
    // without a screen tell the user so.
    using ScreenOpener = std::function<int()>;
    void setScreen(MenuEntry entry, ScreenOpener opener);

    // The entry clicked: opens its screen, or ends the program for Exit.
    void MMen(MenuEntry entry);
    // Asked before the program ends (終了 or the window's close box, not a restart): the screens
    // with unregistered changes ask their registration questions. False keeps the program running.
    std::function<bool()> BeforeQuit;
    // Starts the relauncher beside the program and closes the menu.
    void Restart();

    // Every activation; the first one also does the one-time set-up.
    void FormActivate();
    bool firstActivationDone() const { return activated_; }
    // The tool buttons' actions.
    void SpeedButtonClick(MenuTool tool);
    void SoundButtonClick();
    void TBarBtnClick();

    // 0 frameless, 1 framed and sizeable.
    int windowStyle() const { return style_; }
    void applyWindowStyle(int style);

    // The picture the background shows (null: none), and the file it came from (empty: designed).
    const QImage& background() const { return background_; }
    QString backgroundPath() const { return backgroundPath_; }
    // Loads a picture file as the background; false and the reason when it cannot be read.
    bool loadBackground(const QString& path, QString* error = nullptr);
    static QImage DesignedBackground(const QSize& size);

    TVMenu2* VMenu21 = nullptr;
    TVbox* TitleBox = nullptr;
    TVLabel3d* VersionLb = nullptr;
    TPCalenderFm* TPCalenderFm1 = nullptr;
    TWinPlace* WinPlace1 = nullptr;
    TAppHint* AppHint1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;  // mail
    QToolButton* SpeedButton2 = nullptr;  // screen copy
    QToolButton* SpeedButton3 = nullptr;  // menu font
    QToolButton* SpeedButton4 = nullptr;  // background
    QToolButton* SpeedButton5 = nullptr;  // help
    QToolButton* SpeedButton6 = nullptr;  // sound
    QToolButton* SpeedButton7 = nullptr;  // tidy-up
    QToolButton* SpeedButton8 = nullptr;  // history: restore an earlier version
    QToolButton* Image2 = nullptr;        // home page
    QToolButton* TBarBtn = nullptr;       // window style

    // Hooks for what lands later and for tests.
    static std::function<void(QWidget*)>& ScreenCopyHook();
    // The screen-copy button is enabled while a screen copy hook is set.
    void updateScreenCopyButton();
    // Starts program with arguments without a shell; the default is QProcess::startDetached.
    static std::function<bool(const QString&, const QStringList&)>& StartDetachedHook();
    // Asked before a restart after a restore (each sheet offers its unregistered work); false
    // stops the restart. None: the restart goes ahead.
    static std::function<bool()>& BeforeRestartHook();
    // The wait after the closing sound (one second; tests shorten it).
    static int& ClosingWaitMs();

protected:
    bool event(QEvent* e) override;
    // The main window: closing it ends the program, whatever other window is still open.
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QToolButton* toolButton(const QString& name, const QString& glyph, const QString& hint,
                            std::optional<MenuTool> tool);
    void showSoundState();
    void FirstActivation();

    std::array<ScreenOpener, 4> screens_;
    int style_ = 0;
    bool activated_ = false;
    QImage background_;
    // The installed family the menu's "ＭＳ Ｐゴシック" texts are drawn with.
    QString gothic_;
    QString backgroundPath_;
    // The application was left for another program; the next activation is the user coming back.
    bool cameFromOutside_ = false;
    bool resizing_ = false;
    // The questions before the end were asked (or a restart follows, which asked its own).
    bool quitAsked_ = false;
    QPoint resizeStart_;
    QSize resizeStartSize_;
};
