#pragma once

#include <QByteArray>
#include <QString>

// The text of a PDF document as pdftotext (poppler-utils) reads it, with the page layout kept
// (a table row stays on one line) and every run of spaces made one space; empty when pdftotext
// could not read it.
QString PdfText(const QByteArray& pdf);
