/*
 * Builds a right-aligned row of five fixed-size buttons that pass their clicks on as the frame's
 * signals, and keeps a background colour for the host. The colour is either the last one loaded or
 * chosen, or, while it is -1, the host window's own Window palette colour. FrameInit reads it from
 * the host's settings section, BkColorChnge lets the user change it, and FrameClose writes color()
 * back to the same section. "登録" and "戻る" both start with ModalAbort as their modal result until
 * the host changes them.
 */
#include "dialogs/FormChFm.h"

#include "base/Choices.h"
#include "base/Interaction.h"
#include "base/Settings.h"
#include "controls/CuteButton.h"
#include "controls/VColor.h"

#include <QHBoxLayout>

namespace {
// The background colour (BGR; -1 = the designed one) in the section of the screen hosting the frame.
const SettingKey<int> BkColorKey{QStringLiteral("BkColor"), -1};
}

TFormChFm::TFormChFm(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("FormChFm"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(3);
    // The register and back buttons keep to the right edge whatever the host's width.
    row->addStretch(1);
    // Each button gets its name, caption, tooltip, a fixed width with height 25 and the hot
    // colour, and is appended after the stretch, so the order of the calls below is the
    // left-to-right order.
    auto make = [this, row](const QString& name, const QString& caption, const QString& hint, int width) {
        auto* b = new TCuteButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(hint);
        b->setFixedSize(width, 25);
        b->setHotColor(CuteHotColor());
        row->addWidget(b);
        return b;
    };
    BkColorCgBtn = make(QStringLiteral("BkColorCgBtn"), QStringLiteral(u"色"), QStringLiteral(u"画面ﾊﾞｯｸｶﾗ-変更"), 30);
    ScCopyBtn = make(QStringLiteral("ScCopyBtn"), QStringLiteral(u"写"), QStringLiteral(u"画面ｺﾋﾟ-"), 30);
    HelpBtn = make(QStringLiteral("HelpBtn"), QStringLiteral("?"), QStringLiteral("Help"), 30);
    SaveBtn = make(QStringLiteral("SaveBtn"), QStringLiteral(u"登録"), QString(), 75);
    FormAbortBtn = make(QStringLiteral("FormAbortBtn"), QStringLiteral(u"戻る"), QStringLiteral(u"中止"), 75);
    connect(BkColorCgBtn, &QAbstractButton::clicked, this, &TFormChFm::colorClicked);
    connect(ScCopyBtn, &QAbstractButton::clicked, this, &TFormChFm::screenCopyClicked);
    // The topic is opened only when one was set, but helpClicked is emitted in every case, so a
    // host can add to the help or replace it.
    connect(HelpBtn, &QAbstractButton::clicked, this, [this] {
        if (!helpTopic_.isEmpty())
            ShowHelpTopic(helpTopic_);
        Q_EMIT helpClicked();
    });
    // Connected before the results are set, so the host's handlers run before the host closes.
    connect(SaveBtn, &QAbstractButton::clicked, this, &TFormChFm::saveClicked);
    connect(FormAbortBtn, &QAbstractButton::clicked, this, &TFormChFm::abortClicked);
    setSaveResult(ModalAbort);
    setAbortResult(ModalAbort);
}

void TFormChFm::setSaveResult(int r)
{
    SaveBtn->setModalResult(r);
}

void TFormChFm::setAbortResult(int r)
{
    FormAbortBtn->setModalResult(r);
}

int TFormChFm::color() const
{
    // Any non-negative stored value wins. With -1 (the default, or what FrameInit read when the
    // key was absent) the host window's palette colour is converted with QColorToTColor.
    if (color_ >= 0)
        return color_;
    const QWidget* host = window();
    return QColorToTColor(host->palette().color(QPalette::Window));
}

void TFormChFm::setColor(int color)
{
    color_ = color;
}

int TFormChFm::FrameInit(const QString& section)
{
    // The value read is stored as it is, so a missing key (-1) makes color() follow the host
    // palette again.
    const int c = BkColorKey.in(section).read();
    color_ = c;
    return c;
}

void TFormChFm::FrameClose(const QString& section)
{
    // color() is written rather than color_, so even when nothing was chosen the host's current
    // colour is stored, and the next FrameInit returns it instead of -1.
    BkColorKey.in(section).write(color());
}

int TFormChFm::BkColorChnge()
{
    int c = color();
    // Only when ChooseColor reports true does the frame take c. Otherwise the previous colour, or
    // the host's, is returned unchanged.
    if (ChooseColor(c))
        color_ = c;
    return color();
}

void TFormChFm::BkColorCgBtnClick()
{
    // The returned colour is dropped, so the host's own background is not changed from here.
    BkColorChnge();
}
