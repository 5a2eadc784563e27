/*
 * Lets a second start ask the running copy to come forward over a local socket whose path comes
 * from the guard's lock path. The server answers every connection that sends a newline: it asks
 * front for a window and passes that window to BringToFront. AskRunningCopyToFront connects,
 * writes one request line and disconnects, waiting up to a second for each step.
 */
#include "app/FrontRequest.h"

#include "base/InstanceGuard.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace {
const QByteArray Request = QByteArrayLiteral("front\n");
constexpr int WaitMs = 1000;
}

QString FrontRequestPath(const QString& guardName)
{
    QString path = InstanceGuard::lockPath(guardName);
    // "…/EX_Mutex.lock" becomes "…/EX_Mutex.front"; a path without ".lock" simply gets ".front"
    // added.
    if (path.endsWith(QStringLiteral(".lock")))
        path.chop(5);
    return path + QStringLiteral(".front");
}

FrontRequestServer::FrontRequestServer(const QString& guardName, std::function<QWidget*()> front, QObject* parent)
    : QObject(parent), path_(FrontRequestPath(guardName)), front_(std::move(front)), server_(new QLocalServer(this))
{
    // Only the same user may connect to the socket.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            // Whatever arrives is the one request there is; reading it only empties the socket.
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (s->readAll().contains('\n'))
                    answer();
            });
        }
    });
}

FrontRequestServer::~FrontRequestServer()
{
    server_->close();
}

bool FrontRequestServer::listen()
{
    QLocalServer::removeServer(path_);
    return server_->listen(path_);
}

void FrontRequestServer::answer()
{
    // An empty callback or a null window leaves nothing to bring forward.
    if (QWidget* w = front_ ? front_() : nullptr)
        BringToFront(w);
}

bool AskRunningCopyToFront(const QString& guardName)
{
    QLocalSocket socket;
    socket.connectToServer(FrontRequestPath(guardName));
    if (!socket.waitForConnected(WaitMs))
        return false;
    socket.write(Request);
    const bool sent = socket.waitForBytesWritten(WaitMs);
    socket.disconnectFromServer();
    // Waits only when the disconnect did not finish at once. The result says whether the request
    // was written, not whether the running copy acted on it.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(WaitMs);
    return sent;
}

void BringToFront(QWidget* w)
{
    if (w->isMinimized())
        w->showNormal();
    if (!w->isVisible())
        return; // a window the user closed stays closed
    w->raise();
    w->activateWindow();
}
