#include "app/VtMenuF.h"
#include "base/TextConv.h"

#include "app/AppInfo.h"
#include "app/FontConfigLoad.h"
#include "app/Picture.h"
#include "base/DataFiles.h"
#include "base/FontChoice.h"
#include "base/Interaction.h"
#include "base/Settings.h"
#include "controls/AppHint.h"
#include "controls/PCalenderFm.h"
#include "controls/ToolButtons.h"
#include "controls/VLabel3d.h"
#include "controls/VMenu2.h"
#include "controls/Vbox.h"
#include "controls/WidgetRoutines.h"
#include "controls/WinPlace.h"
#include "data/FileOps.h"
#include "data/TidyUp.h"
#include "dialogs/Outside.h"
#include "history/RestoreRules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {

const QString MenuSection = QStringLiteral("MainMenu");
// The menu's settings: the sound switch, the window style (1 = with frame) and the background picture.
const Setting<bool> SoundOnSetting{MenuSection, QStringLiteral("SoundOnFlg"), false};
const Setting<int> WindowStyleSetting{MenuSection, QStringLiteral("TBarBtn"), 0};
const Setting<QString> BackgroundSetting{MenuSection, QStringLiteral("BackGrp"), QString()};

QStringList MenuEntries()
{
    return {QStringLiteral(u" 棚　卸"), QStringLiteral(u" 発　注"), QStringLiteral(u" マスタ－"),
            QStringLiteral(u"基本情報"), QStringLiteral(u" 終　了")};
}

QFont GothicFont(const QString& family, int pixelSize, bool bold, bool italic = false)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// F1 opens the help of the window in front: the screen's own help button when it has one (so the
// screen's topic opens), the program's contents otherwise. Works above modal screens too.
class HelpKey : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F1
            || static_cast<QKeyEvent*>(e)->modifiers() != Qt::NoModifier || !watched->isWidgetType())
            return false;
        QWidget* front = QApplication::activeModalWidget();
        if (!front)
            front = static_cast<QWidget*>(watched)->window();
        if (front && front->objectName() == QStringLiteral("HelpWindow"))
            return true;
        const QList<QAbstractButton*> buttons = front ? front->findChildren<QAbstractButton*>(QStringLiteral("HelpBtn"))
                                                      : QList<QAbstractButton*>();
        for (QAbstractButton* b : buttons) {
            if (b->isVisible() && b->isEnabled()) {
                b->click();
                return true;
            }
        }
        ShowHelpTopic(QStringLiteral("HLP000001"));
        return true;
    }
};

} // namespace

std::function<void(QWidget*)>& TVtMenuF::ScreenCopyHook()
{
    static std::function<void(QWidget*)> hook;
    return hook;
}

std::function<bool(const QString&, const QStringList&)>& TVtMenuF::StartDetachedHook()
{
    static std::function<bool(const QString&, const QStringList&)> hook = [](const QString& program,
                                                                            const QStringList& args) {
        return QProcess::startDetached(program, args);
    };
    return hook;
}

std::function<bool()>& TVtMenuF::BeforeRestartHook()
{
    static std::function<bool()> hook;
    return hook;
}

int& TVtMenuF::ClosingWaitMs()
{
    static int ms = 1000;
    return ms;
}

TVtMenuF::TVtMenuF(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VtMenuF"));
    setWindowTitle(QString::fromUtf16(AppTitle));
    resize(510, 357);
    setMinimumSize(120, 80);

    // 1. Folders and data-file names before anything reads them.
    ResolveDataFiles();

    TitleBox = new TVbox(this);
    TitleBox->setObjectName(QStringLiteral("Vbox1"));
    TitleBox->setGeometry(10, 10, 238, 58);
    TitleBox->setBColor(QColor(0, 0, 128));
    TitleBox->setBrush(Qt::VerPattern);
    TitleBox->setBoxPushPop(TVboxType::Pop);
    TitleBox->setColorBtop(QColor(160, 160, 255));
    TitleBox->setColorBbtm(QColor(0, 0, 64));
    TitleBox->setBoxHenWid(2);
    TitleBox->setWKage(true);
    TitleBox->setCapPos(26, 8);
    TitleBox->setFontColor(QColor(255, 255, 128));
    TitleBox->setCaption(QString::fromUtf16(AppTitle));

    VersionLb = new TVLabel3d(this);
    VersionLb->setObjectName(QStringLiteral("VersionLb"));
    VersionLb->setGeometry(150, 72, 98, 20);
    VersionLb->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    VersionLb->setFontColor(Qt::white);

    VMenu21 = new TVMenu2(this);
    VMenu21->setObjectName(QStringLiteral("VMenu21"));
    VMenu21->setGeometry(10, 96, 238, 206);
    VMenu21->setItems(MenuEntries());
    VMenu21->setMenuN(-1);
    VMenu21->setMenuCol(1);
    VMenu21->setMenuMkType(true);
    VMenu21->setTrnsparent(true);
    VMenu21->setBoxPushPop(TVboxType::Pop);
    VMenu21->setBoxHenWid(2);
    VMenu21->setBoxStH(3);
    VMenu21->setBoxTextX(44);
    VMenu21->setColorBtop(Qt::black);
    VMenu21->setColorBbtm(QColor(232, 232, 255));
    VMenu21->setColorStex(QColor(255, 64, 64));
    VMenu21->setColorMrkT(QColor(255, 255, 0));
    VMenu21->setFontColor(Qt::white);
    VMenu21->setCursor(Qt::PointingHandCursor);
    connect(VMenu21, &TVMenu2::OnClick, this, [this] { MMen(MenuEntry(VMenu21->MenuN())); });

    TPCalenderFm1 = new TPCalenderFm(this);
    TPCalenderFm1->setObjectName(QStringLiteral("TPCalenderFm1"));
    TPCalenderFm1->move(266, 10);

    // Tool buttons along the bottom edge; Image2, the home page picture, at the right.
    SpeedButton1 = toolButton(QStringLiteral("SpeedButton1"), QStringLiteral(u"〒"),
                              QStringLiteral(u"作者にメ－ルで質問します。"), MenuTool::Mail);
    SpeedButton2 = toolButton(QStringLiteral("SpeedButton2"), QStringLiteral(u"印"),
                              QStringLiteral(u"画面をコピ－印刷します。"), MenuTool::ScreenCopy);
    SpeedButton3 = toolButton(QStringLiteral("SpeedButton3"), QStringLiteral(u"Ａ"),
                              QStringLiteral(u"メニュ－のフォントを変えます。"), MenuTool::MenuFont);
    SpeedButton4 = toolButton(QStringLiteral("SpeedButton4"), QStringLiteral(u"絵"),
                              QStringLiteral(u"メニュ－のバックイメ－ジを変えます。"), MenuTool::Background);
    SpeedButton5 = toolButton(QStringLiteral("SpeedButton5"), QStringLiteral(u"？"),
                              QStringLiteral(u"ヘルプです。お役にたてますかどうか？"), MenuTool::Help);
    SpeedButton7 = toolButton(QStringLiteral("SpeedButton7"), QStringLiteral(u"整"),
                              QStringLiteral(u"古い棚卸・発注表を整理します。"), MenuTool::TidyUp);
    SpeedButton8 = toolButton(QStringLiteral("SpeedButton8"), QStringLiteral(u"履"),
                              QStringLiteral(u"登録する前のデ－タに戻します。"), MenuTool::History);
    TBarBtn = toolButton(QStringLiteral("TBarBtn"), QStringLiteral(u"窓"),
                         QStringLiteral(u"タスクバ－を表示します。"), {});
    SpeedButton6 = toolButton(QStringLiteral("SpeedButton6"), QStringLiteral(u"♪"),
                              QStringLiteral(u"サウンド　ＯＮ/ＯＦＦ"), {});
    Image2 = toolButton(QStringLiteral("Image2"), QStringLiteral(u"Go"), QStringLiteral(u"Ｇｏ　ホ－ムペ-ジ"), MenuTool::HomePage);
    const QList<QToolButton*> row{SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5,
                                  SpeedButton7, SpeedButton8, TBarBtn, SpeedButton6};
    int x = 10;
    for (QToolButton* b : row) {
        b->setGeometry(x, 312, 30, 30);
        x += b == SpeedButton8 ? 44 : 32;
    }
    Image2->setGeometry(446, 296, 52, 48);
    connect(TBarBtn, &QToolButton::clicked, this, [this] { TBarBtnClick(); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { SoundButtonClick(); });
    updateScreenCopyButton();

    WinPlace1 = new TWinPlace(this);
    WinPlace1->setObjectName(QStringLiteral("WinPlace1"));

    // The application's hints: rounded, after 500 ms, for 2.5 s. Off until the first activation.
    AppHint1 = TAppHint::instance() ? TAppHint::instance() : TAppHint::create(this);
    if (AppHint1) {
        AppHint1->setRoundSize(10);
        AppHint1->setHintPause(500);
        AppHint1->setHintHidePause(2500);
        AppHint1->setEnabled(false);
    }

    background_ = DesignedBackground(size());

    qApp->installEventFilter(new HelpKey(this));
    // Coming back from another program is no activation from within the program: no greeting.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            cameFromOutside_ = true;
        else if (QGuiApplication::focusWindow() && QGuiApplication::focusWindow() != windowHandle())
            cameFromOutside_ = false; // the user came back to another window of ours
    });

    // 2. Placement, 3. sound and window style, 4. calendar.
    WinPlace1->RestorePlacement();
    SoundOn = SoundOnSetting.read();
    applyWindowStyle(WindowStyleSetting.read() == 1 ? 1 : 0);
    TPCalenderFm1->FrameInit();
    showSoundState();

    // 5. The fonts last: the font configuration is read on a thread of its own meanwhile. The face
    // "ＭＳ Ｐゴシック" stands for is asked by its own name: the same face, found at once.
    WaitForFontConfig();
    gothic_ = InstalledFamily(QStringLiteral(u"ＭＳ Ｐゴシック"));
    TitleBox->setFont(GothicFont(gothic_, 34, true, true));
    VersionLb->setFont(GothicFont(gothic_, 13, true, true));
    VMenu21->setFont(GothicFont(gothic_, 22, true, true));
    for (QToolButton* b : row)
        b->setFont(GothicFont(gothic_, 16, true));
    Image2->setFont(GothicFont(gothic_, 20, true, true));
}

TVtMenuF::~TVtMenuF()
{
    PlaySound(Sound::Ding);
    WinPlace1->SavePlacement();
    {
        SettingsBatch batch;
        SoundOnSetting.write(SoundOn);
        WindowStyleSetting.write(style_);
    }
    MenuInputMode(this, false);
    // Let the closing sound be heard before the process ends; the sound plays on while we wait.
    if (ClosingWaitMs() > 0) {
        QEventLoop wait;
        QTimer::singleShot(ClosingWaitMs(), &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

QToolButton* TVtMenuF::toolButton(const QString& name, const QString& glyph, const QString& hint,
                                  std::optional<MenuTool> tool)
{
    ToolButtonLook look;
    look.pointingHand = true;
    look.takesFocus = false;
    QToolButton* b = MakeToolButton(this, name, glyph, hint, look);
    if (tool)
        connect(b, &QToolButton::clicked, this, [this, t = *tool] { SpeedButtonClick(t); });
    return b;
}

void TVtMenuF::updateScreenCopyButton()
{
    SpeedButton2->setEnabled(bool(ScreenCopyHook()));
}

void TVtMenuF::setScreen(MenuEntry entry, ScreenOpener opener)
{
    const int index = int(entry);
    if (index >= 0 && index < int(screens_.size()))
        screens_[size_t(index)] = std::move(opener);
}

void TVtMenuF::MMen(MenuEntry entry)
{
    const int index = int(entry);
    if (index >= 0 && index < int(screens_.size())) {
        const ScreenOpener& open = screens_[size_t(index)];
        if (open) {
            const int result = open();
            // New basic information takes effect through a restart.
            if (entry == MenuEntry::BasicInformation && result == 1) {
                VMenu21->setMenuN(-1);
                Restart();
                return;
            }
        } else {
            NoticeBox(MenuEntries()[index].trimmed(),
                      QStringLiteral(u"この画面はまだ用意されていません。,次の版をお待ちください。"));
        }
    } else if (entry == MenuEntry::Exit) {
        VMenu21->setMenuN(-1);
        close();
        return;
    }
    VMenu21->setMenuN(-1);
}

void TVtMenuF::Restart()
{
    // The relauncher lies beside the program; it waits for this copy's guard before it starts
    // the new one, so only the program name and one further word pass, never through a shell.
    const QString relauncher = QDir(ProgramDir).filePath(QStringLiteral("relauncher"));
    if (!StartDetachedHook()(relauncher, {ProgramBaseName(), QStringLiteral("restart")})) {
        // Ending now would leave the user with no program at all: say so and keep running.
        NoticeBox(QStringLiteral("エラー"),
                  ListToCommaText({QStringLiteral("再起動できませんでした。"),
                                   QStringLiteral("%1 を起動できません。").arg(QDir::toNativeSeparators(relauncher)),
                                   QStringLiteral("プログラムを終了してから、もう一度起動してください。")}));
        return;
    }
    // The basic information screen asked the other screens before it registered.
    quitAsked_ = true;
    close();
}

bool TVtMenuF::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        if (activated_ && cameFromOutside_)
            showSoundState();
        else
            FormActivate();
        cameFromOutside_ = false;
    }
    else if (e->type() == QEvent::Show && !activated_) {
        // Without a window manager no activation may ever come; the one-time set-up must not
        // depend on it.
        activateWindow();
        QTimer::singleShot(200, this, [this] {
            if (!activated_)
                FormActivate();
        });
    }
    return QWidget::event(e);
}

void TVtMenuF::closeEvent(QCloseEvent* e)
{
    // Unregistered changes are not dropped silently: each screen asks its own question first.
    if (!quitAsked_ && BeforeQuit) {
        if (!BeforeQuit()) {
            e->ignore();
            return;
        }
        quitAsked_ = true;
    }
    QWidget::closeEvent(e);
    if (!e->isAccepted())
        return;
    // The help window and any other window left open must not keep the program alive: the
    // settings are written only when the event loop ends.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (w != this && w->isVisible() && !w->isModal())
            w->close();
    QCoreApplication::quit();
}

void TVtMenuF::FormActivate()
{
    if (!activated_) {
        activated_ = true;
        FirstActivation();
    }
    showSoundState();
    PlaySound(Sound::Ding);
    PlaySound(Sound::MenuActivated);
}

void TVtMenuF::FirstActivation()
{
    VersionLb->setText(VersionText);
    HelpFile = QDir(ProgramDir).filePath(QString::fromUtf16(HelpFileName));
    if (AppHint1)
        AppHint1->setEnabled(true);
    // A stored picture that is gone keeps the designed one; one that cannot be read leaves none.
    // Either way the path is not remembered for this run (the settings file keeps it).
    const QString stored = BackgroundSetting.read();
    if (!stored.isEmpty() && QFileInfo::exists(stored) && !loadBackground(stored)) {
        background_ = QImage();
        backgroundPath_.clear();
        update();
    }
    PointAt(VMenu21, 1);
}

void TVtMenuF::SpeedButtonClick(MenuTool tool)
{
    PlaySound(tool == MenuTool::Mail || tool == MenuTool::HomePage ? Sound::Ok : Sound::Click);
    switch (tool) {
    case MenuTool::ScreenCopy:
        if (ScreenCopyHook())
            ScreenCopyHook()(this);
        break;
    case MenuTool::MenuFont: {
        QString font = VMenu21->font().toString();
        if (ChooseFont(font)) {
            QFont f;
            if (f.fromString(font))
                VMenu21->setFont(f);
        }
        break;
    }
    case MenuTool::Background: {
        const QString current = QFileInfo(backgroundPath_).absolutePath();
        const QString folder = !backgroundPath_.isEmpty() && QDir(current).exists() ? current : ScrJpgDir;
        const QString chosen = AskOpenFileName(folder, PictureFilter(), QStringLiteral("jpg"), {});
        if (chosen.isEmpty())
            break;
        QString error;
        if (loadBackground(chosen, &error))
            BackgroundSetting.write(chosen);
        else
            ErrorBox(QStringLiteral(u"バックイメ－ジ"), error, QStringLiteral(u"画像を読めません。"));
        break;
    }
    case MenuTool::Help:
        ShowHelpTopic(QStringLiteral("HLP000001"));
        break;
    case MenuTool::Mail:
        MailToMaker(QString::fromUtf16(AppTitle) + VersionText, QStringLiteral(u"質問"));
        break;
    case MenuTool::HomePage:
        OpenWebPage(HomePageUrl());
        break;
    case MenuTool::TidyUp:
        TidyUpSheets(DataDir + QDir::separator(), QStringLiteral("ord,zik"),
                     QStringLiteral(u" 削除するﾌｧｲﾙを選択します。"));
        break;
    case MenuTool::History: {
        // The files read only at start take effect through a restart, as after a registration.
        QString file;
        if (RunRestore(&file) == RestoreOutcome::Restored && RestoreNeedsRestart(file) && AskRestartAfterRestore(file)
            && (!BeforeRestartHook() || BeforeRestartHook()()))
            Restart();
        break;
    }
    }
}

void TVtMenuF::showSoundState()
{
    // Flat while sounds are on.
    SpeedButton6->setAutoRaise(SoundOn);
    SpeedButton6->setDown(false);
    SpeedButton6->setText(SoundOn ? QStringLiteral(u"♪") : QStringLiteral(u"×"));
}

void TVtMenuF::SoundButtonClick()
{
    SoundOn = !SoundOn;
    showSoundState();
    PlaySound(Sound::Ding);
}

void TVtMenuF::TBarBtnClick()
{
    applyWindowStyle(style_ == 0 ? 1 : 0);
}

void TVtMenuF::applyWindowStyle(int style)
{
    style_ = style;
    const bool visible = isVisible();
    // The outer corner stays where it is (or where a restored placement put it): keeping the inner
    // rectangle instead would push a gained title bar above the corner, run after run.
    const QPoint corner = pos();
    const QSize inner = size();
    Qt::WindowFlags flags = Qt::Window;
    if (style == 0)
        flags |= Qt::FramelessWindowHint;
    if (windowFlags() != flags) {
        setWindowFlags(flags);
        move(corner);
        resize(inner);
        if (visible)
            show();
    }
}

bool TVtMenuF::loadBackground(const QString& path, QString* error)
{
    QImage img = LoadPicture(path, error);
    if (img.isNull())
        return false;
    background_ = img;
    backgroundPath_ = path;
    update();
    return true;
}

QImage TVtMenuF::DesignedBackground(const QSize& size)
{
    // Night blue into teal with a fine diagonal sheen: calm behind white and yellow text.
    QImage img(size.isEmpty() ? QSize(510, 357) : size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, img.width(), img.height());
    g.setColorAt(0.0, QColor(16, 24, 96));
    g.setColorAt(0.55, QColor(24, 72, 140));
    g.setColorAt(1.0, QColor(20, 128, 140));
    p.fillRect(img.rect(), g);
    p.end();
    // The sheen: every sixth rising diagonal (x + y a multiple of 6) in white at 18/255. Blended
    // here pixel by pixel as the painter blends a pen of that colour (premultiplied source over,
    // rounded as it rounds): the same pixels as drawing the lines, without a painter's line
    // drawing for a sixth of the picture.
    const auto over = [](int c) {
        const uint t = uint(c) * (255 - 18);
        return 18 + int((t + (t >> 8) + 0x80) >> 8);
    };
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = (6 - y % 6) % 6; x < img.width(); x += 6)
            line[x] = qRgb(over(qRed(line[x])), over(qGreen(line[x])), over(qBlue(line[x])));
    }
    return img;
}

void TVtMenuF::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (background_.isNull())
        p.fillRect(rect(), palette().window());
    else
        p.drawImage(rect(), background_);
}

void TVtMenuF::mousePressEvent(QMouseEvent* e)
{
    // Dragging the surface itself resizes the window from its bottom-right corner.
    if (e->button() == Qt::LeftButton) {
        if (windowHandle() && windowHandle()->startSystemResize(Qt::BottomEdge | Qt::RightEdge))
            return;
        resizing_ = true;
        resizeStart_ = e->globalPosition().toPoint();
        resizeStartSize_ = size();
    }
    QWidget::mousePressEvent(e);
}

void TVtMenuF::mouseMoveEvent(QMouseEvent* e)
{
    if (resizing_ && (e->buttons() & Qt::LeftButton)) {
        const QPoint d = e->globalPosition().toPoint() - resizeStart_;
        resize(resizeStartSize_ + QSize(d.x(), d.y()));
    }
    QWidget::mouseMoveEvent(e);
}

void TVtMenuF::mouseReleaseEvent(QMouseEvent* e)
{
    resizing_ = false;
    QWidget::mouseReleaseEvent(e);
}
