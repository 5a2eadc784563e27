#pragma once
// The help window: the help file beside the program (an HTML document with one anchor per topic)
// shown at the topic asked for. A topic the file does not have opens the file at its contents.
#include <QWidget>

class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Opens the file (again when it is another one) and scrolls to the topic's anchor.
    void showTopic(const QString& helpFile, const QString& topic);
    QTextBrowser* browser() const { return browser_; }
    QString currentFile() const { return file_; }
    // Whether the document has an anchor of that name.
    bool hasTopic(const QString& topic) const;

private:
    QTextBrowser* browser_;
    QString file_;
};

// The help file's name, beside the program.
QString HelpFileName();
QString HelpFilePath();
