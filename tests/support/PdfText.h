#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The text of a PDF document as pdftotext (poppler-utils) reads it, with the page layout kept
// (a table row stays on one line) and every run of spaces made one space; empty when pdftotext
// could not read it.
QString PdfText(const QByteArray& pdf);

// The same, page by page, from page first (1 for the first) to page last (0: the last page);
// empty when pdftotext could not read it.
QStringList PdfPageTexts(const QByteArray& pdf, int first = 1, int last = 0);
