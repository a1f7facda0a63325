/*
 * Splits the editor's text into lines and prunes blank ones.
 */
#include "console/ListEditor.h"

#include <algorithm>

namespace {

// An empty line counts as blank too, since all_of is true for an empty range.
bool isBlank(const QString& line) {
    return std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c.unicode() <= 32; });
}

} // namespace

QStringList editorLines(const QString& text) {
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

QStringList listFromEditorLines(const QStringList& lines) {
    QStringList list = lines;
    // Runs backwards so that a removal does not shift the lines still to be checked.
    for (qsizetype i = list.size() - 1; i >= 1; --i) {
        if (isBlank(list[i]))
            list.removeAt(i);
    }
    return list;
}
