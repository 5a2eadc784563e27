#pragma once
// Prints into a PDF file in a temporary folder and reads it back with the poppler tools.
#include "print/Printer.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

class PdfOutput {
public:
    PdfOutput() { SetPrintOutputFile(path()); }
    ~PdfOutput() { SetPrintOutputFile(QString()); }
    QString path() const { return dir_.filePath(QStringLiteral("out.pdf")); }

    int pageCount() const
    {
        const QString info = Run(QStringLiteral("pdfinfo"), {path()});
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    QString pageSize() const
    {
        const QString info = Run(QStringLiteral("pdfinfo"), {path()});
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+))")).match(info);
        return m.hasMatch() ? (m.captured(1).toDouble() > m.captured(2).toDouble() ? QStringLiteral("landscape")
                                                                                   : QStringLiteral("portrait"))
                            : QString();
    }
    // The text of one page (1-based) or of all pages (0), laid out as on paper.
    QString text(int page = 0) const
    {
        QStringList args{QStringLiteral("-layout")};
        if (page > 0)
            args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
        args << path() << QStringLiteral("-");
        return Run(QStringLiteral("pdftotext"), args);
    }

    static QString Run(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private:
    QTemporaryDir dir_;
};

// The page number printed on a page ("p.%3d"; the text tools shrink the blanks), or −1.
inline int PrintedPageNumber(const QString& pageText)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(R"(p\.\s+(\d+)\b)")).match(pageText);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Whether the words appear in this order in the text.
inline bool InOrder(const QString& text, const QStringList& words)
{
    qsizetype at = 0;
    for (const QString& w : words) {
        at = text.indexOf(w, at);
        if (at < 0)
            return false;
        at += w.size();
    }
    return true;
}
