#pragma once
// The small HTTP server a phone counts through. It serves one page and the sheet's categories,
// items and counts (CountSheet), nothing else: every request must carry the token of this start
// ("/c/<token>…", 128 random bits, compared in constant time; 403 otherwise, the same for every
// wrong part). It listens only on private and loopback addresses and takes connections only from
// such peers. Requests are bounded: header ≤ 8 KiB (431), body ≤ 4 KiB (413), 20 requests a
// second per peer (429), 8 connections per peer, 10 s to send a request; every answer closes its
// connection.
//
// It is written over QTcpServer rather than a ready-made HTTP server so that an oversized request
// is refused before its body is read into memory.
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

class CountSheet;
class QTcpServer;
class QTcpSocket;

// Private (10/8, 172.16/12, 192.168/16, IPv6 fc00::/7 and link-local) or loopback addresses.
bool IsPrivateOrLoopback(const QHostAddress& address);
// The machine's private IPv4 addresses on interfaces that are up, preferred first (Wi-Fi or
// Ethernet before virtual ones).
QList<QHostAddress> PrivateLanAddresses();

// A fresh token: 16 bytes of the system's cryptographic generator as 32 hex digits.
QString NewCountToken();
// Equal texts, compared without stopping at the first difference.
bool SameTokenText(const QByteArray& a, const QByteArray& b);

class CountServer : public QObject {
    Q_OBJECT
public:
    struct Limits {
        int maxHeaderBytes = 8 * 1024;
        int maxBodyBytes = 4 * 1024;
        int requestsPerSecond = 20;
        int connectionsPerPeer = 8;
        int requestTimeoutMs = 10000;
    };

    explicit CountServer(CountSheet& sheet, QObject* parent = nullptr);
    ~CountServer() override;

    // Listens on each address (private or loopback only; others are skipped) on one free port,
    // with a new token. False, with the reason, when no address could listen.
    bool start(const QList<QHostAddress>& addresses, QString* error = nullptr);
    void stop();
    bool isRunning() const { return !listeners_.isEmpty(); }
    quint16 port() const { return port_; }
    QList<QHostAddress> addresses() const;
    const QString& token() const { return token_; }
    // The page's address on the first address listened on: http://<address>:<port>/c/<token>
    QString pageUrl() const;
    Limits& limits() { return limits_; }

    // The page as served (from the program's resources).
    static QByteArray PageHtml();

Q_SIGNALS:
    // Each request answered: its peer and status (for a log line).
    void answered(const QHostAddress& peer, int status);

private:
    struct Connection;
    struct Response {
        int status = 200;
        QByteArray contentType;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
    };
    void accept(QTcpServer* listener);
    void readFrom(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const Response& r);
    void drop(QTcpSocket* socket);
    bool takeRateToken(const QHostAddress& peer);
    Response route(const QByteArray& method, const QByteArray& target, const QByteArray& body);
    Response treeJson();
    Response itemsJson(const QByteArray& query);
    Response countPost(const QByteArray& body);

    CountSheet& sheet_;
    Limits limits_;
    QList<QTcpServer*> listeners_;
    quint16 port_ = 0;
    QString token_;
    QHash<QTcpSocket*, Connection*> connections_;
    QHash<QString, int> perPeer_;
    struct Bucket {
        double tokens = 0;
        qint64 at = 0;
    };
    QHash<QString, Bucket> buckets_;
    QElapsedTimer clock_;
};
