/*
 * Sends the program's outward calls through two hooks, the online probe and the URL opener. Each
 * is a function-local static that tests can replace and that falls back to QNetworkInformation or
 * QDesktopServices while empty. The maker's mail address and home page come from the "Maker"
 * settings, with built-in defaults. A web page is opened only after IsOnline, while a mail goes
 * straight to the opener.
 */
#include "dialogs/Outside.h"

#include "base/Interaction.h"
#include "base/Settings.h"

#include <QDesktopServices>
#include <QNetworkInformation>
#include <QUrlQuery>

namespace {
// Function-local statics exist from their first use, whatever the order in which file-scope
// objects are initialised. An empty function means the platform's behaviour.
std::function<bool()>& onlineProbe()
{
    static std::function<bool()> probe;
    return probe;
}
std::function<bool(const QUrl&)>& urlOpener()
{
    static std::function<bool(const QUrl&)> opener;
    return opener;
}
bool openUrl(const QUrl& url)
{
    if (urlOpener())
        return urlOpener()(url);
    return QDesktopServices::openUrl(url);
}
const QString MakerSection = QStringLiteral("Maker");
const Setting<QString> SupportMailSetting{MakerSection, QStringLiteral("SupportMail"), QStringLiteral("support@stockle.example")};
const Setting<QString> HomePageSetting{MakerSection, QStringLiteral("HomePage"), QStringLiteral("https://stockle.example/")};
}

void SetOnlineProbe(std::function<bool()> probe)
{
    onlineProbe() = std::move(probe);
}

void SetUrlOpener(std::function<bool(const QUrl&)> opener)
{
    urlOpener() = std::move(opener);
}

QString OfflineMessage()
{
    return QStringLiteral(u"残念！、ﾌﾟﾛﾊﾞｲﾀﾞ-に接続してから試してみてね。");
}

QString SupportMailAddress()
{
    return SupportMailSetting.read();
}

QString HomePageUrl()
{
    return HomePageSetting.read();
}

bool IsOnline()
{
    if (onlineProbe())
        return onlineProbe()();
    // The default backend is loaded once, when no instance exists yet. If it cannot load, the
    // computer counts as offline.
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        return false;
    const QNetworkInformation* info = QNetworkInformation::instance();
    // Only Online counts, so a reachability of Site, Local or Unknown also counts as offline.
    return info && info->reachability() == QNetworkInformation::Reachability::Online;
}

void OpenWebPage(const QString& url)
{
    if (!IsOnline()) {
        InfoBox(OfflineMessage());
        return;
    }
    // fromUserInput also takes an address typed without a scheme and turns it into a URL.
    openUrl(QUrl::fromUserInput(url));
}

QUrl MailToUrl(const QString& address, const QString& subject, const QString& body)
{
    // Every character outside the unreserved set is encoded, "&", "=", "+", "#" and "?" included,
    // so the mail program gets the texts exactly as they were.
    auto encoded = [](const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    QUrlQuery query;
    // Example: the subject "a&b=c" goes in as "a%26b%3Dc", so it cannot be split into extra query
    // items.
    query.setQueryItems({{QStringLiteral("subject"), encoded(subject)}, {QStringLiteral("body"), encoded(body)}});
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // With no host set, the address follows "mailto:" directly, without "//".
    url.setPath(address);
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

void MailToMaker(const QString& subject, const QString& body)
{
    openUrl(MailToUrl(SupportMailAddress(), subject, body));
}
