#include "settings/ListLines.h"

#include <optional>

#include <QCoreApplication>
#include <QHash>

#include "protocol/DottedQuad.h"
#include "protocol/Errors.h"
#include "protocol/IntegerText.h"

namespace {

QString translated(const char* text) {
    return QCoreApplication::translate("ListLines", text);
}

// The card ID the line names, or nothing.
std::optional<int> cardId(const QString& line) {
    try {
        const int id = IntegerFromText(line);
        if (id >= 1 && id <= 255)
            return id;
    } catch (const ConversionError&) {
    }
    return std::nullopt;
}

// What makes a wrong line look right when it is shown.
QString hiddenReason(const QString& line) {
    if (line.contains(QChar(u'\0')))
        return translated(QT_TRANSLATE_NOOP("ListLines", " (it holds a NUL byte)"));
    if (line.contains(QChar::ReplacementCharacter))
        return translated(
            QT_TRANSLATE_NOOP("ListLines", " (it holds bytes that are not GBK text)"));
    return {};
}

// The card a line names, for telling repeated cards apart: the ID as a number, anything else as
// it is written.
QString cardKey(ListKind kind, const QString& line) {
    if (kind == ListKind::Id) {
        if (const std::optional<int> id = cardId(line))
            return QString::number(*id);
    }
    return line;
}

} // namespace

QString ListLineProblem(ListKind kind, const QString& line) {
    if (kind == ListKind::Ip) {
        if (IsIPv4Address(line))
            return {};
        return translated(QT_TRANSLATE_NOOP("ListLines", "not an IPv4 address")) +
               hiddenReason(line);
    }
    if (cardId(line))
        return {};
    return translated(QT_TRANSLATE_NOOP("ListLines", "not a card ID from 1 to 255")) +
           hiddenReason(line);
}

QList<RepeatedLine> RepeatedLines(ListKind kind, const QStringList& lines) {
    QHash<QString, qsizetype> firstOf;
    QList<RepeatedLine> repeated;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString key = cardKey(kind, lines[i]);
        if (const auto first = firstOf.constFind(key); first != firstOf.cend())
            repeated.append({i, first.value()});
        else
            firstOf.insert(key, i);
    }
    return repeated;
}
