#pragma once

#include <QString>
#include <QStringList>

// The lines of the list editor's text, one per line. An empty text has no lines.
QStringList editorLines(const QString& text);

// The list the editor's "OK" makes of its lines: every line in order, then each line after the
// first that is empty or holds only spaces and control characters is dropped. The first line
// is kept whatever it holds.
QStringList listFromEditorLines(const QStringList& lines);
