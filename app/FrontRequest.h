#pragma once
// A second start asks the running copy to come to the front before it ends: the running copy
// listens on a local socket named next to its guard's lock, in the user's runtime folder.
#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;
class QWidget;

// The socket's path for a guard name ("EX_Mutex" → …/EX_Mutex.front).
QString FrontRequestPath(const QString& guardName);

// Run by the copy that holds the guard. `front` names the window to bring forward.
class FrontRequestServer : public QObject {
    Q_OBJECT
public:
    FrontRequestServer(const QString& guardName, std::function<QWidget*()> front, QObject* parent = nullptr);
    ~FrontRequestServer() override;
    // Starts listening; a socket left by a copy that died is replaced (the guard says none runs).
    bool listen();

private:
    void answer();

    QString path_;
    std::function<QWidget*()> front_;
    QLocalServer* server_;
};

// Asks the copy that holds the guard to come to the front; false when none answers.
bool AskRunningCopyToFront(const QString& guardName);

// Shows the window normal if it was minimised, raises it and gives it the focus.
void BringToFront(QWidget* w);
