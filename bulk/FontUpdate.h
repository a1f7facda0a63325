#pragma once

#include <cstdint>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "bulk/BulkRepeat.h"
#include "commands/CardOutcome.h"

class BulkPort;
class CommandPort;
class WindowPort;

// The font library files a card renders its text from, sent over UDP in 512-byte chunks, each
// acknowledged before the next, to each card of hosts, `parallel` cards at a time (ServeCards),
// each card over a socket of its own. The window gives the first line of its IP list, or all of
// it; ledcard every card it names.

// The six bitmap font files, in sending order; file numbers 1 to 6.
inline const QStringList ChineseFontFiles{
    QStringLiteral("ascii16.dzk"), QStringLiteral("ascii24.dzk"), QStringLiteral("ascii32.dzk"),
    QStringLiteral("hzk16.dzk"),   QStringLiteral("hzk24.dzk"),   QStringLiteral("hzk32.dzk")};

inline const QString FontUpdateQuestion = QStringLiteral("刷新字库约需5分钟，是否继续?");

// "CHINESE": asks the question, then for each card logs the start line, sends the six files from
// folder (a file that cannot be opened or is abandoned does not stop the others) and logs the
// end line.
QList<CardOutcome> UpdateChineseFonts(CommandPort& port, BulkPort& person, const QStringList& hosts,
                                      int parallel, const QString& folder);

// "UNICODE16" and "UNICODE12": the question, then for each card the start line, the file at path
// (number 7 or 8) and the end line. A No ends it silently.
enum class UnicodeFont { Dots16, Dots12 };
QList<CardOutcome> UpdateUnicodeFont(CommandPort& port, BulkPort& person, const QStringList& hosts,
                                     int parallel, UnicodeFont font, const QString& path);

// The Unicode font file chosen in its open dialog; nothing when the dialog is cancelled, or when
// there is no card to send it to (no dialog then: a log line says why, as the updates say it).
std::optional<QString> ChooseUnicodeFont(WindowPort& window, BulkPort& person,
                                         const QStringList& hosts, UnicodeFont font);

// Both: with no hosts, or a blank first one, nothing is asked or sent, and a log line says the IP
// list is empty or its first line blank. The question is FontUpdateQuestion for one card; for
// several it names the files, their size, the cards and the link (EveryCardQuestion), and each
// line about one card starts with its entry (CardLines). The run can be sent again to other
// cards, unless a file changed since. A file that cannot be opened is named in a log line and
// a message box ("文件打开失败!"); a file abandoned because a chunk was not acknowledged, or
// because it could not be read, is named in a log line with the chunk. Each update takes the
// command guard once the question is answered Yes and reports the chunks of each file as its
// progress; once the window asks to stop, no further chunk, file or card is sent and a line says
// where it stopped. The font dialog follows the first card not yet done with. A card is answered
// when it acknowledged every chunk of every file. An update of several cards ends with the
// UpdateSummary line, named "CHINESE" or after the Unicode font file; one card's update (the first
// card only) has none.

// The run of a font update (its name and inputs, as CommandRun keeps them) sent again with the
// files it had, unless one changed since; null for any other run. The run records each file's
// name, size and SHA-256 (CommandRun::files).
BulkRepeat FontRepeat(const QString& name, const QJsonObject& inputs);
