/*
 * Runs a small HTTP/1.x server through which phones on the private network read and update the
 * count sheet. start listens on each given private address, with one shared port, and makes a
 * random token that pageUrl puts into the page's URL. accept checks each new socket's peer and its
 * per-peer connection count and attaches a Connection record with a timer. readFrom buffers and
 * parses the head, applies the size and rate limits, and waits for the body. route then checks the
 * token and path and calls the sheet. respond writes at most one answer per connection, always
 * with Connection: close, and drop frees the record and the socket.
 */
#include "phone/CountServer.h"

#include "phone/CountJson.h"
#include "phone/CountSheet.h"

#include <QFile>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

using namespace Qt::StringLiterals;

// One record per accepted socket. It lives in connections_ from accept until drop deletes it.
struct CountServer::Connection {
    QByteArray buffer;
    bool headDone = false;
    // Once this is set, no other request is served on the socket, and any bytes that still arrive
    // are drained.
    bool answered = false;
    QByteArray method, target;
    bool lengthKnown = false;     // the head was read: bodyStart and contentLength hold
    qsizetype bodyStart = 0;
    qint64 contentLength = 0;
    qint64 drain = 0;             // body bytes still to be read and dropped after an early answer
    QString peer;
    QTimer* timer = nullptr;
};

namespace {
constexpr qint64 MaxDrainBytes = 64 * 1024;

QByteArray StatusText(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Error";
    }
}

// An IPv4-mapped IPv6 address is reduced to its dotted IPv4 form, so one client counts as the same
// peer whichever way it arrives.
QString PeerKey(const QHostAddress& address)
{
    bool v4 = false;
    const quint32 ip = address.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip).toString() : address.toString();
}

bool AllDigits(const QByteArray& text)
{
    // An empty text is not a number and gives false.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Wi-Fi and Ethernet rank 0, other kinds 1, and interfaces named like container bridges, virtual
// machine networks or tunnels rank 2; lower ranks are listed first.
int InterfaceRank(const QNetworkInterface& nif)
{
    const QString name = nif.name();
    for (const char* prefix : {"docker", "br-", "veth", "virbr", "vmnet", "vboxnet", "tun", "tap", "zt", "tailscale"})
        if (name.startsWith(QLatin1StringView(prefix)))
            return 2;
    return nif.type() == QNetworkInterface::Wifi || nif.type() == QNetworkInterface::Ethernet ? 0 : 1;
}
} // namespace

bool IsPrivateOrLoopback(const QHostAddress& address)
{
    if (address.isNull())
        return false;
    bool v4 = false;
    const quint32 ip = address.toIPv4Address(&v4);
    if (v4) {
        const QHostAddress a(ip);
        for (const auto& [net, bits] : {std::pair{"127.0.0.0", 8}, {"10.0.0.0", 8}, {"172.16.0.0", 12}, {"192.168.0.0", 16}})
            if (a.isInSubnet(QHostAddress(QLatin1StringView(net)), bits))
                return true;
        return false;
    }
    if (address.isLoopback())
        return true;
    // IPv6 is accepted only as loopback, unique local (fc00::/7) or link-local (fe80::/10).
    return address.isInSubnet(QHostAddress(u"fc00::"_s), 7) || address.isInSubnet(QHostAddress(u"fe80::"_s), 10);
}

QList<QHostAddress> PrivateLanAddresses()
{
    QList<std::pair<int, QHostAddress>> found;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& nif : interfaces) {
        const auto flags = nif.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        const auto entries = nif.addressEntries();
        for (const QNetworkAddressEntry& e : entries) {
            const QHostAddress a = e.ip();
            // Only IPv4 addresses are collected.
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback() && IsPrivateOrLoopback(a))
                found.append({InterfaceRank(nif), a});
        }
    }
    // stable_sort keeps the system's interface order within each rank.
    std::stable_sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    QList<QHostAddress> out;
    for (const auto& f : std::as_const(found))
        out.append(f.second);
    return out;
}

QString NewCountToken()
{
    // Four 32-bit words are 16 random bytes, which become 32 hex characters.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
}

bool SameTokenText(const QByteArray& a, const QByteArray& b)
{
    // Every byte of the expected text is looked at whatever the other holds.
    unsigned diff = a.size() == b.size() ? 0u : 1u;
    // The loop always runs over all of b, padding a shorter a with zeros. a="ab" and b="abc" start
    // with diff 1 because the sizes differ, and stay unequal. An empty expected text never
    // matches.
    for (qsizetype i = 0; i < b.size(); ++i)
        diff |= unsigned(uchar(i < a.size() ? a[i] : 0) ^ uchar(b[i]));
    return diff == 0 && !b.isEmpty();
}

CountServer::CountServer(CountSheet& sheet, QObject* parent) : QObject(parent), sheet_(sheet)
{
    // clock_ is the monotonic time base for the rate buckets.
    clock_.start();
}

CountServer::~CountServer()
{
    stop();
}

QByteArray CountServer::PageHtml()
{
    QFile f(u":/phone/count.html"_s);
    // A missing resource gives an empty page, which route answers with 500.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool CountServer::start(const QList<QHostAddress>& addresses, QString* error)
{
    // Stopping first drops every old listener and connection, and a fresh token is made.
    stop();
    token_ = NewCountToken();
    // Port 0 lets the system pick a port for the first listener that succeeds; the later listeners
    // reuse that port, so every address serves the same URL port.
    port_ = 0;
    QString why;
    for (const QHostAddress& a : addresses) {
        if (!IsPrivateOrLoopback(a)) {
            why = u"%1 は社内ネットワークのアドレスではありません。"_s.arg(a.toString());
            // A refused address is skipped, and only the last failure reason is kept for the error
            // text.
            continue;
        }
        auto* listener = new QTcpServer(this);
        if (!listener->listen(a, port_)) {
            why = listener->errorString();
            delete listener;
            continue;
        }
        port_ = listener->serverPort();
        connect(listener, &QTcpServer::newConnection, this, [this, listener] { accept(listener); });
        listeners_.append(listener);
    }
    // Starting succeeds if at least one listener is open; otherwise the token is cleared so route
    // refuses everything.
    if (listeners_.isEmpty()) {
        token_.clear();
        if (error)
            *error = why.isEmpty() ? u"待ち受けるアドレスがありません。"_s : why;
        return false;
    }
    return true;
}

void CountServer::stop()
{
    for (QTcpServer* l : std::as_const(listeners_)) {
        l->close();
        l->deleteLater();
    }
    listeners_.clear();
    // The keys are copied first because drop removes entries from connections_.
    const QList<QTcpSocket*> sockets = connections_.keys();
    for (QTcpSocket* s : sockets)
        drop(s);
    perPeer_.clear();
    buckets_.clear();
    port_ = 0;
    token_.clear();
}

QList<QHostAddress> CountServer::addresses() const
{
    QList<QHostAddress> out;
    for (const QTcpServer* l : listeners_)
        out.append(l->serverAddress());
    return out;
}

QString CountServer::pageUrl() const
{
    if (listeners_.isEmpty())
        return {};
    // The first non-loopback address is preferred so that a phone can reach the URL; loopback is
    // used only when nothing else is listening.
    QHostAddress host = listeners_.first()->serverAddress();
    for (const QTcpServer* l : listeners_)
        if (!l->serverAddress().isLoopback()) {
            host = l->serverAddress();
            break;
        }
    QUrl url;
    url.setScheme(u"http"_s);
    url.setHost(host.toString());
    url.setPort(port_);
    // The path is "/c/" followed by the 32-character token.
    url.setPath(u"/c/"_s + token_);
    return url.toString();
}

void CountServer::accept(QTcpServer* listener)
{
    while (QTcpSocket* socket = listener->nextPendingConnection()) {
        const QString peer = PeerKey(socket->peerAddress());
        // A non-private peer, or one that already has the allowed number of open connections, is
        // cut off before any record is made.
        if (!IsPrivateOrLoopback(socket->peerAddress()) || perPeer_.value(peer) >= limits_.connectionsPerPeer) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++perPeer_[peer];
        // Qt reads no more than one request may hold; the rest waits in the system's buffer.
        socket->setReadBufferSize(limits_.maxHeaderBytes + limits_.maxBodyBytes + 4);
        auto* c = new Connection;
        c->peer = peer;
        c->timer = new QTimer(socket);
        c->timer->setSingleShot(true);
        // If no answer has been written yet, the timeout sends 408; if one has been written, the
        // peer has not finished, so the connection is dropped.
        connect(c->timer, &QTimer::timeout, this, [this, socket] {
            Connection* c = connections_.value(socket);
            if (c && !c->answered)
                respond(socket, Response{408, "text/plain; charset=utf-8", "Request Timeout", {}});
            else
                drop(socket);
        });
        c->timer->start(limits_.requestTimeoutMs);
        connections_.insert(socket, c);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
        // Data may have arrived before readyRead was connected, so it is read at once.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void CountServer::drop(QTcpSocket* socket)
{
    Connection* c = connections_.take(socket);
    if (!c)
        return;
    // The peer's entry is removed when its count reaches zero, so perPeer_ holds only peers with
    // open connections.
    if (int& n = perPeer_[c->peer]; --n <= 0)
        perPeer_.remove(c->peer);
    delete c;
    // Signals are disconnected before abort so that disconnected cannot enter drop again, and
    // deleteLater is used because this may run inside one of the socket's own signals.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

// A token bucket per peer: a new peer starts full with requestsPerSecond tokens, the bucket
// refills at that rate up to the same cap, and each request costs one. With a rate of 5 and an
// empty bucket, 300 ms later it holds 1.5, so one request passes and 0.5 is left.
bool CountServer::takeRateToken(const QHostAddress& address)
{
    const QString peer = PeerKey(address);
    const qint64 now = clock_.elapsed();
    const double rate = limits_.requestsPerSecond;
    auto it = buckets_.find(peer);
    if (it == buckets_.end())
        it = buckets_.insert(peer, Bucket{rate, now});
    it->tokens = std::min(rate, it->tokens + double(now - it->at) * rate / 1000.0);
    it->at = now;
    if (it->tokens < 1.0)
        return false;
    it->tokens -= 1.0;
    return true;
}

void CountServer::readFrom(QTcpSocket* socket)
{
    Connection* c = connections_.value(socket);
    if (!c)
        return;
    if (c->answered) {
        // Anything after the request is dropped; a body still on its way is read to its end
        // first, or closing on unread data would reset the connection before the answer arrives.
        c->drain -= socket->readAll().size();
        if (c->drain <= 0 && socket->state() == QAbstractSocket::ConnectedState)
            socket->disconnectFromHost();
        return;
    }
    // Reads are capped so the buffer never grows past one head, one body and the blank line;
    // anything beyond that stays in the socket.
    const qint64 room = qint64(limits_.maxHeaderBytes) + limits_.maxBodyBytes + 4 - c->buffer.size();
    if (room > 0)
        c->buffer += socket->read(room);
    const auto fail = [&](int status) {
        respond(socket, Response{status, "text/plain; charset=utf-8", StatusText(status), {}});
    };
    if (!c->headDone) {
        const qsizetype end = c->buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            // Without a blank line yet, the code keeps waiting unless the buffer already exceeds
            // the header limit.
            if (c->buffer.size() > limits_.maxHeaderBytes)
                fail(431);
            return;
        }
        // end is the length of the head without its closing blank line.
        if (end > limits_.maxHeaderBytes)
            return fail(431);
        // Splitting on '\n' leaves a '\r' at the end of each line; trimmed() removes it below.
        const QList<QByteArray> lines = c->buffer.left(end).split('\n');
        const QList<QByteArray> request = lines.first().trimmed().split(' ');
        // The request line needs exactly three parts, such as "GET /c/… HTTP/1.1": a method, a
        // target starting with '/', and an HTTP/1.x version.
        if (request.size() != 3 || !request.at(2).startsWith("HTTP/1.") || !request.at(1).startsWith('/'))
            return fail(400);
        c->method = request.at(0);
        c->target = request.at(1);
        qint64 length = 0;
        bool haveLength = false;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray& line = lines.at(i);
            const qsizetype colon = line.indexOf(':');
            // A header line with no colon, or one that starts with a colon, is a bad request.
            if (colon <= 0)
                return fail(400);
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "transfer-encoding")
                return fail(400); // only plain bodies with a length are taken
            if (name == "content-length") {
                // More than 9 digits means at least 10^9 bytes and gets 413; any non-digit gets
                // 400. A repeated Content-Length must carry the same number.
                if (!AllDigits(value) || value.size() > 9)
                    return fail(value.size() > 9 && AllDigits(value) ? 413 : 400);
                const qint64 n = value.toLongLong();
                if (haveLength && n != length)
                    return fail(400);
                length = n;
                haveLength = true;
            }
        }
        // These are set before the 413 and 429 answers so that respond can work out how much body
        // is still to come.
        c->lengthKnown = true;
        c->bodyStart = end + 4;
        c->contentLength = length;
        if (length > limits_.maxBodyBytes)
            return fail(413);
        // Each request is rate-checked once, after its head has passed and before its body is
        // waited for.
        if (!takeRateToken(socket->peerAddress())) {
            Response r{429, "text/plain; charset=utf-8", StatusText(429), {}};
            r.headers.append(qMakePair(QByteArray("Retry-After"), QByteArray("1")));
            return respond(socket, r);
        }
        c->headDone = true;
    }
    // Without enough body yet, the code waits for more and the timer limits the wait. With no
    // Content-Length the length is 0, so the request is routed at once.
    if (c->buffer.size() - c->bodyStart < c->contentLength)
        return;
    const QByteArray body = c->buffer.mid(c->bodyStart, c->contentLength);
    respond(socket, route(c->method, c->target, body));
}

void CountServer::respond(QTcpSocket* socket, const Response& r)
{
    Connection* c = connections_.value(socket);
    if (!c || c->answered)
        return;
    c->answered = true;
    // drain is the body still unread. Content-Length 100 with 40 body bytes buffered gives 60. An
    // answer sent before the head was parsed leaves drain at 0.
    if (c->lengthKnown)
        c->drain = c->contentLength - std::max<qint64>(0, c->buffer.size() - c->bodyStart);
    c->buffer.clear();
    // A status that StatusText does not know is sent with the reason "Error".
    QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + StatusText(r.status) + "\r\n";
    out += "Content-Type: " + (r.contentType.isEmpty() ? QByteArray("text/plain; charset=utf-8") : r.contentType) + "\r\n";
    out += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
    out += "Connection: close\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n"
           "Referrer-Policy: no-referrer\r\nX-Frame-Options: DENY\r\n";
    for (const auto& [name, value] : r.headers)
        out += name + ": " + value + "\r\n";
    out += "\r\n";
    // HEAD gets the same headers, including the body's Content-Length, but no body.
    if (c->method != "HEAD")
        out += r.body;
    // A peer that never reads its answer is cut off after a while.
    c->timer->start(limits_.requestTimeoutMs);
    const QHostAddress peer = socket->peerAddress();
    socket->write(out);
    // The signal reports the peer and status once the answer is written.
    Q_EMIT answered(peer, r.status);
    // A small body the answer came before is read away first (see readFrom); a large one is not
    // waited for.
    if (c->drain <= 0 || c->drain > MaxDrainBytes)
        socket->disconnectFromHost(); // may drop the connection at once
}

CountServer::Response CountServer::route(const QByteArray& method, const QByteArray& target, const QByteArray& body)
{
    // A wrong prefix, a stopped server and a wrong token all get the same 403.
    const Response forbidden{403, "text/plain; charset=utf-8", "Forbidden", {}};
    const qsizetype q = target.indexOf('?');
    const QByteArray path = q < 0 ? target : target.left(q);
    const QByteArray query = q < 0 ? QByteArray() : target.mid(q + 1);
    if (!path.startsWith("/c/") || token_.isEmpty())
        return forbidden;
    const QByteArray rest = path.mid(3);
    const qsizetype slash = rest.indexOf('/');
    const QByteArray token = slash < 0 ? rest : rest.left(slash);
    const QByteArray sub = slash < 0 ? QByteArray() : rest.mid(slash);
    // The token comparison takes the same time whatever the supplied text holds.
    if (!SameTokenText(token, token_.toLatin1()))
        return forbidden;
    const bool get = method == "GET" || method == "HEAD";
    const Response notAllowed{405, "text/plain; charset=utf-8", "Method Not Allowed", {}};
    // Both "/c/<token>" and "/c/<token>/" serve the page, and only GET or HEAD may ask for it.
    if (sub.isEmpty() || sub == "/") {
        if (!get)
            return notAllowed;
        const QByteArray page = PageHtml();
        if (page.isEmpty())
            return Response{500, {}, "Internal Server Error", {}};
        Response r{200, "text/html; charset=utf-8", page, {}};
        // The policy lets the page run its inline script and style and send requests only back to
        // this origin.
        r.headers.append(qMakePair(QByteArray("Content-Security-Policy"),
                                   QByteArray("default-src 'none'; script-src 'unsafe-inline'; "
                                              "style-src 'unsafe-inline'; connect-src 'self'; img-src data:; "
                                              "base-uri 'none'; form-action 'none'")));
        return r;
    }
    if (sub == "/api/tree")
        return get ? treeJson() : notAllowed;
    if (sub == "/api/items")
        return get ? itemsJson(query) : notAllowed;
    if (sub == "/api/count")
        return method == "POST" ? countPost(body) : notAllowed;
    return Response{404, {}, "Not Found", {}};
}

CountServer::Response CountServer::treeJson()
{
    return Response{200, "application/json; charset=utf-8", CategoriesJson(sheet_.version(), sheet_.categories()), {}};
}

CountServer::Response CountServer::itemsJson(const QByteArray& query)
{
    const QUrlQuery q(QString::fromLatin1(query));
    bool ok = false;
    const int node = q.queryItemValue(u"node"_s).toInt(&ok);
    if (!ok)
        return Response{400, {}, "Bad Request", {}};
    const quint64 version = sheet_.version();
    // When "since" equals the current version, only SameJson is sent and the page keeps what it
    // holds. A "since" that is not a number converts to 0.
    if (q.hasQueryItem(u"since"_s) && q.queryItemValue(u"since"_s).toULongLong() == version)
        return Response{200, "application/json; charset=utf-8", SameJson(version), {}};
    QList<CountItem> items;
    // An unknown node gets 404.
    if (!sheet_.items(node, items))
        return Response{404, {}, "Not Found", {}};
    return Response{200, "application/json; charset=utf-8", ItemsJson(version, node, items), {}};
}

CountServer::Response CountServer::countPost(const QByteArray& body)
{
    QString id, count;
    if (!ParseCountBody(body, id, count))
        return Response{400, {}, "Bad Request", {}};
    CountItem after;
    // Closed breaks out to the 503 after the switch, and so would any value the cases do not list.
    switch (sheet_.applyCount(id, count, &after)) {
    case CountResult::Applied:
        return Response{200, "application/json; charset=utf-8", CountedJson(sheet_.version(), after), {}};
    case CountResult::UnknownItem:
        return Response{404, {}, "Not Found", {}};
    case CountResult::BadCount:
        return Response{400, {}, "Bad Request", {}};
    case CountResult::Closed:
        break;
    }
    return Response{503, {}, "Service Unavailable", {}};
}
