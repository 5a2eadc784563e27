/*
 * Builds a centred column of the title, the version text and the data folder path between two
 * stretches. ResolveDataFiles runs before DataDir is read for its label. VersionText must already
 * be filled for the version label to show anything.
 */
#include "app/MainWindow.h"

#include "app/AppInfo.h"
#include "base/DataFiles.h"

#include <QLabel>
#include <QVBoxLayout>

MainWindow::MainWindow(QWidget* parent) : QWidget(parent)
{
    ResolveDataFiles();
    setObjectName(QStringLiteral("VtMenuF"));
    setWindowTitle(QString::fromUtf16(AppTitle));
    resize(510, 357);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QString::fromUtf16(AppTitle), this);
    QFont f(QStringLiteral("ＭＳ ゴシック"), 28, QFont::Bold);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    auto* version = new QLabel(VersionText, this);
    version->setObjectName(QStringLiteral("VersionLb"));
    version->setAlignment(Qt::AlignCenter);
    auto* data = new QLabel(DataDir, this);
    data->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(version);
    layout->addWidget(data);
    layout->addStretch();
}
