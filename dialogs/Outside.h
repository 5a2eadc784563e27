#pragma once
// The calls that leave the program: the online state, a web page, a mail to the maker.
#include <QString>
#include <QUrl>
#include <functional>

// Whether the computer reports a connection to the internet.
bool IsOnline();
// Opens the address in the default browser when online; otherwise says so and opens nothing.
void OpenWebPage(const QString& url);
// Opens a new mail to the maker's support address with the subject and the body.
void MailToMaker(const QString& subject, const QString& body);

// "mailto:" + address with the subject and the body, every text percent-encoded.
QUrl MailToUrl(const QString& address, const QString& subject, const QString& body);
// The maker's support mail address and home page: settings "SupportMail" and "HomePage" of the
// section "Maker" of the settings file, with our own values when they are absent.
QString SupportMailAddress();
QString HomePageUrl();
QString OfflineMessage();

// For tests: replace the online state and the opening of addresses (nullptr: the platform's).
void SetOnlineProbe(std::function<bool()> probe);
void SetUrlOpener(std::function<bool(const QUrl&)> opener);
