#include "cli/CliTargets.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include <QFile>
#include <QHash>

#include "cli/Arguments.h"
#include "cli/FailedCards.h"
#include "protocol/Errors.h"
#include "protocol/IntegerText.h"
#include "settings/ListLines.h"
#include "settings/Settings.h"
#include "settings/TextFile.h"
#include "transport/Limits.h"
#include "transport/SerialPorts.h"

namespace {

// The option's values followed by the lines of the list file option, each with a name for
// messages ("--ip 10.0.0.1", "line 3 of cards.lst").
struct Line {
    QString text;
    QString origin;
};

// The list file name that stands for standard input.
const QString StandardInput = QStringLiteral("-");

// The text with its line breaks, tabs and NUL bytes shown as \n, \r, \t and \0, and what is no
// text in the lists' encoding as \ufffd, for messages.
QString visible(QString text) {
    return text.replace(u'\n', QLatin1String("\\n"))
        .replace(u'\r', QLatin1String("\\r"))
        .replace(u'\t', QLatin1String("\\t"))
        .replace(QChar(u'\0'), QLatin1String("\\0"))
        .replace(QChar::ReplacementCharacter, QLatin1String("\\ufffd"));
}

// The entries of a list file ("-": standard input) as a person means them: lines in the
// window's encoding, without a UTF-8 byte-order mark before the first and without blank lines
// at the end.
QStringList listEntries(const QString& file, const QString& name) {
    QStringList entries = ListEntries(CommandLineFileContent(file, QStringLiteral("list file")));
    while (!entries.isEmpty() && entries.last().trimmed().isEmpty())
        entries.removeLast();
    if (entries.isEmpty())
        throw UsageError(QStringLiteral("no cards in the list file %1").arg(name));
    return entries;
}

// The cards the report of --only-failed records as not answered, each with its report line.
QList<Line> failedLines(const QString& file) {
    const QString name = CommandLineFileName(file);
    QList<Line> lines;
    for (const FailedCard& card :
         FailedCards(CommandLineFileContent(file, QStringLiteral("report")), name))
        lines.append({card.card, QStringLiteral("line %1 of %2").arg(card.line).arg(name)});
    return lines;
}

QList<Line> targetLines(const Arguments& arguments, const QString& single, const QString& list) {
    QList<Line> lines;
    for (const QString& value : arguments.values(single))
        lines.append({value, QStringLiteral("--%1 %2").arg(single, visible(value))});
    const QString file = arguments.single(list);
    if (file.isEmpty())
        return lines;
    const QString name = CommandLineFileName(file);
    const QStringList entries = listEntries(file, name);
    for (qsizetype i = 0; i < entries.size(); ++i)
        lines.append({entries[i], QStringLiteral("line %1 of %2").arg(i + 1).arg(name)});
    return lines;
}

QStringList texts(const QList<Line>& lines) {
    QStringList result;
    for (const Line& line : lines)
        result.append(line.text);
    return result;
}

// The most lines that are no cards named one by one; a file of anything else is not worth more.
constexpr qsizetype MaxLinesNamed = 20;

QString problemLine(const Line& line, const QString& problem) {
    return QStringLiteral("%1: \"%2\" is %3").arg(line.origin, visible(line.text), problem);
}

// The cards named more than once, in one line: "127.0.0.2 (line 1 and line 4 of cards.lst)".
QString repeatedCards(ListKind kind, const QList<Line>& lines) {
    // Each card once, with every place that names it, in the order of its first repetition.
    QList<qsizetype> firsts;
    QHash<qsizetype, QStringList> places;
    for (const RepeatedLine& repeat : RepeatedLines(kind, texts(lines))) {
        QStringList& named = places[repeat.first];
        if (named.isEmpty()) {
            firsts.append(repeat.first);
            named.append(lines[repeat.first].origin);
        }
        named.append(lines[repeat.line].origin);
    }
    QStringList cards;
    for (const qsizetype first : firsts) {
        const QStringList& named = places[first];
        cards.append(QStringLiteral("%1 (%2 and %3)")
                         .arg(visible(lines[first].text),
                              named.mid(0, named.size() - 1).join(QStringLiteral(", ")),
                              named.last()));
    }
    return cards.isEmpty()
               ? QString()
               : QStringLiteral("listed more than once: ") + cards.join(QStringLiteral(", "));
}

// Refuses the lines when any of them is no entry of its kind, naming each such line, and says
// in repeated which cards they name more than once.
void checkLines(ListKind kind, const QList<Line>& lines, QString* repeated) {
    QStringList problems;
    qsizetype wrong = 0;
    for (const Line& line : lines) {
        const QString problem = ListLineProblem(kind, line.text);
        if (problem.isEmpty())
            continue;
        if (++wrong <= MaxLinesNamed)
            problems.append(problemLine(line, problem));
    }
    const QString repeats = repeatedCards(kind, lines);
    if (wrong > MaxLinesNamed)
        problems.append(
            QStringLiteral("and %1 more lines that are not cards").arg(wrong - MaxLinesNamed));
    if (!problems.isEmpty()) {
        if (!repeats.isEmpty())
            problems.append(repeats);
        throw UsageError(problems.join(u'\n'));
    }
    if (repeated && !repeats.isEmpty())
        *repeated = repeats;
}

// Tried once here so that a device that cannot be opened (missing, held by another program, not
// permitted) is one usage error rather than a failure for every card.
void checkDeviceOpens(const QString& device) {
    const QString reason = SerialDeviceUnavailable(device);
    if (!reason.isEmpty())
        throw UsageError(
            QStringLiteral("cannot open the serial device %1 (%2)").arg(device, reason));
}

} // namespace

CommandTargets TargetsFromOptions(const Arguments& arguments, SettingsRecord& settings,
                                  const TargetRules& rules, QString* repeated) {
    const QString failedFile = arguments.single(QStringLiteral("only-failed"));
    const QStringList fromStdin = {arguments.single(QStringLiteral("ip-list")),
                                   arguments.single(QStringLiteral("id-list")), failedFile};
    if (fromStdin.count(StandardInput) > 1)
        throw UsageError(QStringLiteral("only one list can be read from standard input"));
    QList<Line> hosts = targetLines(arguments, QStringLiteral("ip"), QStringLiteral("ip-list"));
    QList<Line> ids = targetLines(arguments, QStringLiteral("id"), QStringLiteral("id-list"));
    const QString device = arguments.single(QStringLiteral("serial"));
    if (!failedFile.isEmpty()) {
        // The report's cards are the IDs on the serial line, otherwise the network's cards.
        if (!hosts.isEmpty() || (!device.isEmpty() && !ids.isEmpty()))
            throw UsageError(
                QStringLiteral("--only-failed names the cards itself: give no "
                               "--ip, --ip-list%1 with it")
                    .arg(device.isEmpty() ? QString() : QStringLiteral(", --id or --id-list")));
        QList<Line> failed = failedLines(failedFile);
        if (failed.isEmpty())
            return {};
        (device.isEmpty() ? hosts : ids) = std::move(failed);
    }
    if (!hosts.isEmpty() && (!device.isEmpty() || (!ids.isEmpty() && !rules.idsWithIp)))
        throw UsageError(QStringLiteral("give either cards over the network (--ip, --ip-list) or "
                                        "cards on a serial line (--serial with --id, --id-list), "
                                        "not both"));
    checkLines(ListKind::Id, ids, hosts.isEmpty() ? repeated : nullptr);
    if (!hosts.isEmpty()) {
        if (arguments.has(QStringLiteral("baud")))
            throw UsageError(QStringLiteral("--baud is for a serial line only"));
        checkLines(ListKind::Ip, hosts, repeated);
        settings.ComType = int(LinkType::Tcp);
        return ActiveTargets(settings, texts(hosts), texts(ids));
    }
    if (device.isEmpty() && ids.isEmpty())
        throw UsageError(QStringLiteral("no cards given: name them with --ip or --ip-list, or "
                                        "with --serial and --id or --id-list"));
    if (rules.networkOnly)
        throw UsageError(QStringLiteral("%1 goes over the network: name the cards with --ip or "
                                        "--ip-list")
                             .arg(arguments.command));
    if (device.isEmpty())
        throw UsageError(QStringLiteral("card IDs need the serial line: give --serial DEVICE"));
    if (ids.isEmpty())
        throw UsageError(QStringLiteral("--serial needs the card IDs: give --id or --id-list"));
    const QString baud = arguments.single(QStringLiteral("baud"));
    if (!baud.isEmpty())
        settings.ComBaud = BaudIndexFromText(baud, QStringLiteral("--baud"));
    else if (BaudRate(settings.ComBaud) == 0)
        throw UsageError(QStringLiteral("the settings' ComBaud %1 names no speed; give --baud")
                             .arg(settings.ComBaud));
    checkDeviceOpens(device);
    settings.ComType = int(LinkType::Serial);
    settings.ComSelect = CliSerialPort;
    settings.ComDevices[CliSerialPort] = device;
    return ActiveTargets(settings, {}, texts(ids));
}

int CardIdFromText(const QString& text, const QString& origin) {
    const QString problem = ListLineProblem(ListKind::Id, text);
    if (!problem.isEmpty())
        throw UsageError(problemLine({text, origin}, problem));
    return IntegerFromText(text);
}

int BaudIndexFromText(const QString& text, const QString& what) {
    for (const int baud : BaudTable) {
        if (text == QString::number(baud))
            return *BaudIndexOf(baud);
    }
    std::array speeds = BaudTable;
    std::sort(speeds.begin(), speeds.end());
    QStringList lower;
    for (std::size_t i = 0; i + 1 < speeds.size(); ++i)
        lower.append(QString::number(speeds[i]));
    throw UsageError(QStringLiteral("%1 must be %2 or %3, not \"%4\"")
                         .arg(what, lower.join(QStringLiteral(", ")))
                         .arg(speeds.back())
                         .arg(text));
}

QString CommandLineFileName(const QString& file) {
    return file == StandardInput ? QStringLiteral("standard input") : file;
}

QByteArray CommandLineFileContent(const QString& file, const QString& what) {
    const NamedFileContent content =
        file == StandardInput ? readStandardInput() : readNamedFile(file);
    if (!content.bytes)
        throw UsageError(QStringLiteral("cannot read the %1 %2: %3")
                             .arg(what, CommandLineFileName(file), content.failure));
    return *content.bytes;
}
