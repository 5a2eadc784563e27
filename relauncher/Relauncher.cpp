/*
 * A small window that, once shown, checks every 100 ms whether the old copy still holds its
 * single-copy guard. It then starts the main program detached with its one argument and closes.
 * The plan comes from the command line, and the program is looked for beside the relauncher before
 * the search path.
 */
#include "relauncher/Relauncher.h"

#include "base/InstanceGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int PollMs = 100;
} // namespace

RelaunchPlan PlanRelaunch(const QStringList& arguments)
{
    RelaunchPlan plan;
    // Arguments after the second are ignored.
    if (arguments.size() < 2)
        return plan;
    plan.start = true;
    plan.program = arguments[0];
    plan.argument = arguments[1];
    return plan;
}

bool DetachOutput()
{
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0)
        return false;
    // The copies on standard output and error stay open after the temporary descriptor is closed.
    const bool ok = ::dup2(null, STDOUT_FILENO) >= 0 && ::dup2(null, STDERR_FILENO) >= 0;
    ::close(null);
    return ok;
}

QString ResolveProgram(const QString& program, const QString& ownFolder)
{
    if (program.isEmpty())
        return {};
    if (QFileInfo(program).isAbsolute())
        return program;
    const QFileInfo beside(QDir(ownFolder).filePath(program));
    if (beside.isFile() && beside.isExecutable())
        return beside.absoluteFilePath();
    const QString found = QStandardPaths::findExecutable(program);
    // When every lookup fails, the name is returned unchanged and the process start does its own
    // search.
    return found.isEmpty() ? program : found;
}

RelauncherWindow::RelauncherWindow(RelaunchPlan plan, int waitMs, QWidget* parent)
    : QWidget(parent), plan_(std::move(plan)), waitMs_(waitMs)
{
    setObjectName(QStringLiteral("ReStartF"));
    setWindowTitle(QStringLiteral("ストックル 再起動"));
    setFixedSize(263, 90);
    move(340, 178);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(193, 255, 214));
    setPalette(pal);

    label_ = new QLabel(QStringLiteral("プログラムを再起動します。"), this);
    label_->setAlignment(Qt::AlignCenter);
    label_->setAutoFillBackground(true);
    QPalette lp = label_->palette();
    lp.setColor(QPalette::Window, QColor(255, 255, 128));
    lp.setColor(QPalette::WindowText, Qt::black);
    label_->setPalette(lp);
    QFont f = label_->font();
    f.setBold(true);
    f.setPixelSize(16);
    label_->setFont(f);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
}

void RelauncherWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // started_ keeps a second show event from starting a second polling chain. The zero timeout
    // lets the window appear before the wait begins.
    if (!started_) {
        started_ = true;
        QTimer::singleShot(0, this, &RelauncherWindow::poll);
    }
}

void RelauncherWindow::poll()
{
    // The old copy holds its guard until its process has ended; starting earlier would make the
    // new copy end at once. Wait for it, but not for ever.
    if (plan_.start && InstanceGuard::isTaken() && waitedMs_ < waitMs_) {
        // With the default 15000 ms this polls at most 150 times. After that the program is
        // started even while the guard is still taken.
        waitedMs_ += PollMs;
        QTimer::singleShot(PollMs, this, &RelauncherWindow::poll);
        return;
    }
    startAndClose();
}

void RelauncherWindow::startAndClose()
{
    // Without a plan nothing is started and the window just closes. The new process starts in the
    // relauncher's current folder.
    if (plan_.start) {
        const QString program = ResolveProgram(plan_.program, QCoreApplication::applicationDirPath());
        // No shell and no re-splitting: the program gets exactly its one argument. A failed start
        // is not reported; the relauncher closes as usual.
        QProcess::startDetached(program, {plan_.argument}, QDir::currentPath());
    }
    close();
}
