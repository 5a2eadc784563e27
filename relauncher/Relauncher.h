#pragma once
// Restarting the main program: wait until the old copy has let go of its single-copy guard,
// then start the program with its one argument, without a shell, and close.
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>

// What to start: the program and its one argument, exactly as given (no re-splitting, so a
// program name with a blank stays one name).
struct RelaunchPlan {
    bool start = false;
    QString program;
    QString argument;
};

// The command line without the relauncher's own name; fewer than two arguments start nothing.
RelaunchPlan PlanRelaunch(const QStringList& arguments);
// Points the relauncher's standard output and error at the null device. The program that started
// it ends at once and may close the pipes it gave; a later write into such a pipe (a warning of the
// platform while waiting, say) would end the relauncher by SIGPIPE before it started anything.
// Returns false when the null device could not be opened (nothing changes then).
bool DetachOutput();
// The program file: a file of that name beside the relauncher first, then the usual search path.
QString ResolveProgram(const QString& program, const QString& ownFolder);

class RelauncherWindow : public QWidget {
    Q_OBJECT
public:
    // waitMs bounds the wait for the old copy to end.
    explicit RelauncherWindow(RelaunchPlan plan, int waitMs = 15000, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void poll();
    void startAndClose();

    RelaunchPlan plan_;
    int waitMs_;
    int waitedMs_ = 0;
    bool started_ = false;
    QLabel* label_;
};
