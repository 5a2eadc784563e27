/*
 * Finds the help file in ProgramDir or, when that is empty, in the executable's directory, and
 * shows it in a top-level window holding a QTextBrowser. The browser loads a file only when
 * another name is asked for or its document is empty, then scrolls to the topic. The topic is
 * looked up by scanning the anchors in the document's character formats.
 */
#include "dialogs/HelpWindow.h"

#include "base/DataFiles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

QString HelpFileName()
{
    return QStringLiteral("TANAPJHP.HLP");
}

QString HelpFilePath()
{
    const QString dir = ProgramDir.isEmpty() ? QCoreApplication::applicationDirPath() : ProgramDir;
    return dir + u'/' + HelpFileName();
}

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral(u"ストックル ヘルプ"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    box->addWidget(browser_);
    resize(640, 560);
}

void HelpWindow::showTopic(const QString& helpFile, const QString& topic)
{
    // Asking again for the same file keeps the loaded document, so only the scroll position
    // changes.
    if (helpFile != file_ || browser_->document()->isEmpty()) {
        file_ = helpFile;
        if (QFileInfo::exists(helpFile)) {
            browser_->setSource(QUrl::fromLocalFile(helpFile), QTextDocument::HtmlResource);
        } else {
            browser_->setHtml(QStringLiteral(u"<h2>ヘルプ</h2><p>ヘルプファイル「%1」が見つかりません。</p>")
                                  .arg(helpFile.toHtmlEscaped()));
        }
    }
    // A name that hasAnchor does not find sends the view to the top instead of leaving it wherever
    // the last topic put it.
    if (!topic.isEmpty() && hasTopic(topic))
        browser_->scrollToAnchor(topic);
    else
        browser_->verticalScrollBar()->setValue(0);
    show();
    raise();
    activateWindow();
}

bool HelpWindow::hasTopic(const QString& topic) const
{
    // Walks every fragment of every block and returns true at the first anchor format whose names
    // include the topic.
    for (QTextBlock b = browser_->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isAnchor() && f.anchorNames().contains(topic))
                return true;
        }
    }
    return false;
}
