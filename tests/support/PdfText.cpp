/*
 * Gets the text of a PDF by saving its bytes to a temporary file, running pdftotext on it and
 * cutting the output into pages at the form feeds.
 */
#include "tests/support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tests/support/TestFiles.h"

QString PdfText(const QByteArray& pdf) {
    return PdfPageTexts(pdf).join(u'\f');
}

QStringList PdfPageTexts(const QByteArray& pdf, int first, int last) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("read.pdf"));
    if (!WriteFileBytes(file, pdf))
        return {};
    QProcess process;
    QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-enc"),
                          QStringLiteral("UTF-8"), QStringLiteral("-f"), QString::number(first)};
    // Without -l pdftotext reads on to the end of the document.
    if (last > 0)
        arguments += {QStringLiteral("-l"), QString::number(last)};
    process.start(QStringLiteral("pdftotext"), arguments + QStringList{file, QStringLiteral("-")});
    // The wait also fails when the program could not be started or still runs after 120 seconds.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    // Only blanks and tabs are squeezed, so line breaks and the form feeds needed by split
    // survive.
    QStringList pages =
        QString::fromUtf8(process.readAllStandardOutput())
            .replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "))
            .split(u'\f');
    // pdftotext ends the last page with a form feed too.
    if (pages.size() > 1 && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}
