/*
 * Builds the help texts of ledcard as strings; printing them is left to the caller. ProgramHelp
 * covers the whole program, CommandHelp one entry of the command table, and ports, report, history
 * and watch have a function each. Option entries come mostly from the option table through
 * OptionsOf and optionLine, and the list of card commands comes from CliCommands. The prose, the
 * exit statuses and a few option entries are literals here, so they must be changed by hand
 * together with the code they describe.
 */
#include "cli/CliHelp.h"

#include "cli/CliOptions.h"
#include "cli/CommandTable.h"
#include "settings/Settings.h"

namespace {

// Gives an entry of two parts: the form indented by two spaces and the description below it by
// six. Only the first line of the description is indented here, so a description that breaks its
// own line has to bring the six spaces along, as the hand-written entries further down do.
QString optionLine(const CliOption& option) {
    // Both texts go in through one arg call, which replaces the markers in a single pass; with two
    // chained calls a "%2" inside the form would be taken for the second marker.
    return QStringLiteral("  %1\n      %2\n").arg(option.form(), option.description());
}

QString optionLines(OptionGroup group) {
    QString lines;
    // The entries keep the order in which OptionsOf returns them, so rearranging the help means
    // rearranging that result. A group without options gives an empty text, and a heading the
    // caller writes above it would then stand alone.
    for (const CliOption& option : OptionsOf(group))
        lines += optionLine(option);
    return lines;
}

// Shared by ProgramHelp and CommandHelp, the texts about commands that print one line per card.
// The words and the JSON key order repeat what CardLine in cli/CardReport.cpp writes, so a new key
// or outcome word there needs a change here. Report, history, watch and ports do not use it,
// because their output and exit statuses differ. It is joined on with + and never passed through
// arg, and its lines are broken by hand to fit a terminal.
const QString Outcome = QStringLiteral(
    "Prints one line per card on stdout, in list order, as soon as the card is done with: the\n"
    "card, a tab and \"answered\", then a tab and the firmware version when the card's answer\n"
    "gave one; or the card, a tab, \"no-answer\", a tab and why: not-sent, no-connection,\n"
    "no-reply, short-reply, wrong-reply, stopped (part way) or not-reached (the command was\n"
    "stopped, or its serial device went away, before its turn); after a firmware update also\n"
    "not-back (not back within --verify-wait), and a card that answered but did not take the\n"
    "image has \"not-updated\" in place of \"no-answer\", and why: same-version (back, running\n"
    "the version it ran before) or wrong-version (not the one --expect-version names). A\n"
    "firmware update's line ends with a tab and its outcome in words when it did not take the\n"
    "image (\"download broke at chunk 2 of 128\", \"answered, still running 3.0A\"). With\n"
    "--json each line is an object, its keys in this order:\n"
    "  {\"answered\": true|false, \"card\": ..., \"reason\": null|\"no-reply\"|...,\n"
    "   \"version\": \"3.0A\"|null, \"command\": \"clock\"|...,\n"
    "   \"link\": \"TCP\"|\"UDP\"|\"serial /dev/ttyUSB0 57600\",\n"
    "   \"time\": \"2026-12-16T22:30:05+08:00\"}\n"
    "(command is the ledcard command, link the way the card was reached, time when its\n"
    "outcome was known, ISO 8601 local time with its offset from UTC); a firmware update's\n"
    "lines add \"sha256\", \"versionBefore\" and \"detail\" (its outcome in words).\n"
    "stderr has the lines the window's log pane would show.\n"
    "SIGINT or SIGTERM (Ctrl-C, timeout) stops as the window's Stop does: no further card or\n"
    "chunk is started, the cards done with are printed, stderr names the cards not served and\n"
    "each of them is printed as not-reached. A signal before the command starts on its cards\n"
    "(while a list, report or settings file is still awaited) ends the program at once, and\n"
    "so does a second signal.\n"
    "Exit status: 0 when every card answered, or when the report of --only-failed has no card\n"
    "that did not (nothing is sent then); 1 when any did not, or was not sent to; 2 when the\n"
    "command line is wrong or the report of --only-failed is not ledcard's JSON (nothing is\n"
    "sent then); 3 when stdout could not be written; 130 (SIGINT) or 143 (SIGTERM) when a stop\n"
    "left cards unserved.\n"
    "Texts: as in the window, a line feed, a carriage return or both together break the line\n"
    "of a message or an announcement.\n"
    "Files: like the window, ledcard writes each control frame it builds to framefile.bin and\n"
    "the unit-board test program to bmpfile.bin, both in the working folder, and keeps every\n"
    "run and card outcome in the site journal site-journal.sqlite there (--journal,\n"
    "--no-journal), which the window, \"ledcard history\" and \"ledcard report\" read. A\n"
    "journal that cannot be used (a link or a FIFO in its place, another user's file, one that\n"
    "is no journal, one of a newer version, a folder or disk that cannot be written) is said in\n"
    "one line on stderr, left as it is, and the command runs without it.\n");

// How the usage lines mark operands and cards.
const QString UsageMarks = QStringLiteral(
    "<...> is an operand that must be given, [...] one that may be left out; every command\n"
    "also needs its cards (--ip, --ip-list, or --serial with --id or --id-list).\n");

// Which cards the command goes to, and how.
QString cardsLine(Reach reach) {
    // Each branch returns whole lines ending in a line feed, and callers rely on that: CommandHelp
    // puts the note about IDs straight after it, and WatchHelp continues with a sentence that must
    // start on a new line.
    switch (reach) {
    case Reach::AnyLink:
        return QStringLiteral("Cards: over the network (--ip, --ip-list) or on a serial line "
                              "(--serial with --id, --id-list, --baud).\n");
    case Reach::NetworkEach:
        return QStringLiteral("Cards: over the network only (--ip, --ip-list), one after the "
                              "other.\n");
    case Reach::NetworkFanOut:
        // The number is read from the first-run settings instead of being written into the text,
        // so it follows a change of the default. It is not the value from the user's own settings
        // file: with a default of 8 the text says "8 by default" even where that file holds 4.
        return QStringLiteral("Cards: over the network only (--ip, --ip-list), as many at a time "
                              "as the settings'\nFanOutParallel says (%1 by default).\n")
            .arg(FirstRunSettings().FanOutParallel);
    // Leaves the switch for the return at the end, which also gives the function a result on every
    // path. A new Reach value without a case of its own would be described there as taking exactly
    // one card.
    case Reach::NetworkOne:
        break;
    }
    return QStringLiteral("Cards: exactly one, over the network (--ip).\n");
}

} // namespace

// Used twice, as the entry in ProgramHelp's list and as the opening sentence of PortsHelp.
// PortsHelp adds the full stop itself, so the summary must not end in one. The same holds for the
// report, history and watch summaries below.
const QString PortsSummary = QStringLiteral("list the serial ports present (needs no cards)");

QString PortsHelp() {
    // The adjacent literals form one string before arg runs, so the single marker may stand
    // anywhere in it. A percent sign followed by a digit added to this text would count as a
    // marker as well and take part in the replacement.
    return QStringLiteral("Usage: ledcard ports [--json]\n%1.\n"
                          "Prints one line per serial port: the device, its description, "
                          "manufacturer,\nserial number and stable path (/dev/serial/by-id/...), "
                          "separated by tabs; a field\nthe system does not know is empty. With "
                          "--json each line is an object:\n"
                          "  {\"device\": ..., \"description\": ..., \"manufacturer\": ...,\n"
                          "   \"serialNumber\": ..., \"stablePath\": ...|null}\n"
                          "The path to give --serial, or the window's serial dialog, is the "
                          "stable path where\nthere is one, since it stays the same whichever "
                          "socket the adapter is plugged into.\n")
        .arg(PortsSummary);
}

// Has no line break although it is long, because it is inserted both after the six-space indent in
// ProgramHelp and at the left margin in ReportHelp.
const QString ReportSummary = QStringLiteral(
    "write the commissioning report (PDF, HTML or CSV) of the site journal or of earlier --json "
    "lines (needs no cards)");

// Puts the usage and the summary first, then the entries of the Report group from the option
// table, then --journal and --settings written out by hand, and last what the report contains. The
// hand-written entries copy the layout of optionLine, so a change of the indentation there has to
// be repeated here.
QString ReportHelp() {
    // The call to arg binds more tightly than +, so it fills in only this first literal. The
    // option entries and the closing text are appended afterwards and may contain percent signs
    // without being altered.
    return QStringLiteral(
               "Usage: ledcard report --output FILE [--format pdf|html|csv] [--journal FILE]\n"
               "       [--site NAME] [--technician NAME] [--since TIME] [--until TIME]\n"
               "       [--sort list|outcome] [--settings FILE]\n"
               "       ledcard report --from FILE --output FILE [the options above]\n%1.\n\n"
               "Options:\n")
               .arg(ReportSummary) +
           optionLines(OptionGroup::Report) +
           QStringLiteral(
               "  --journal FILE\n      the site journal to read (default: site-journal.sqlite "
               "in the working folder)\n"
               "  --settings FILE\n      the settings file whose panel size the report names\n"
               "\nThe report's front page holds the site, the period, the technician, the\n"
               "program's version and, per command, the cards that answered, did not answer and\n"
               "were not reached (with a bar), then every card that needs attention, with why.\n"
               "Then come the cards, one row each with the last outcome of every command, the\n"
               "firmware images and font libraries, one block each with every card's attempts\n"
               "and where it stands, and the lines the technician and the site manager sign.\n"
               "A card's last outcome for each command counts. Lines of an older ledcard,\n"
               "without \"command\", count under the command \"unknown\". A4 pages, or Letter\n"
               "where the locale (LC_ALL, LC_PAPER, LANG) prints on Letter. The journal is only\n"
               "read.\n"
               "stderr names the file written. Exit status: 0 when the report was written; 1\n"
               "when it could not be made whole or written (nothing is left under its name,\n"
               "stderr says why); 2 when the command line is wrong, the journal is not there or\n"
               "cannot be read, or the lines are not ledcard's JSON (stderr names the first line\n"
               "that is not).\n");
}

// Names both outcomes and watch transitions because RunCardHistory merges the two kinds into one
// list.
const QString HistorySummary = QStringLiteral(
    "print every outcome and watch transition the site journal holds of one card, newest first");

// Written wholly by hand, without the option table. The two options listed are the ones
// RunCardHistory passes to RefuseOtherOptions, so an option added there has to be described here
// too, or users will not learn of it.
QString HistoryHelp() {
    // The seven fields stand in the order in which historyLine in cli/CardReport.cpp joins them,
    // and the extra JSON keys in the order in which it appends them. Status 1 stands for two cases
    // in RunCardHistory, an empty history and a read that stopped part way; stderr tells them
    // apart.
    return QStringLiteral(
               "Usage: ledcard history <card> [--json] [--journal FILE]\n%1.\n\n"
               "The card is its list entry as the window's list or a command line gave it: an IP\n"
               "address, or a card ID on the serial line.\n\nOptions:\n")
               .arg(HistorySummary) +
           QStringLiteral(
               "  --journal FILE\n      the site journal to read (default: site-journal.sqlite "
               "in the working folder)\n"
               "  --json\n      print one JSON object per outcome instead of a line of text\n"
               "\nEach line holds seven fields separated by tabs: the time, the command, the "
               "link,\n"
               "\"answered\" or \"no-answer\", why not (no-reply, ...; empty for an answer), the\n"
               "version its answer carried and, for a firmware update, its outcome in words\n"
               "(\"running 3.1B (was 3.0A)\"); a field without a value is empty. What a watch\n"
               "found changed about the card is a line of the command \"Watch\": \"no-answer\" "
               "and\n"
               "why for a card that stopped answering (or did not answer when first asked),\n"
               "\"answered\" otherwise, the version it reports now when it is another, and in\n"
               "the last field what changed (\"answers again after 3 min 20 s\").\n"
               "With --json each line is the object of the card commands' --json, followed by\n"
               "\"versionBefore\", \"detail\", \"transition\" (a watch's line: \"not-answering\",\n"
               "\"stopped-answering\", \"answers-again\" or \"other-version\") and "
               "\"downSeconds\"\n"
               "(how long a card that answers again was down), each null without a value. The\n"
               "journal is only read.\n"
               "Exit status: 0 when at least one line was printed; 1 when the journal holds\n"
               "nothing of the card, or could not be read to its end; 2 when the command line is\n"
               "wrong, or the journal is not there or cannot be read.\n");
}

// Mentions the setting of the clocks because this line is all that a reader of the program help
// sees about the watch, and asking for a version changes something on the card.
const QString WatchSummary = QStringLiteral(
    "ask every card for its version round after round, say when one stops answering, "
    "answers again or reports another version, and write the metrics for Prometheus "
    "(this also sets each card's clock, every round)");

// Joins hand-written passages with two generated ones: the line on how cards are reached, the same
// one the card commands use, and the entries of the Watch group. --settings and the journal
// options follow by hand, after that group. The text says what goes to stderr, the journal and the
// metrics file, since the watch prints nothing on stdout and the general outcome text would not
// fit it.
QString WatchHelp() {
    // Two of the literals have an arg call of their own, one for the summary and one for the
    // default of FanOutParallel. Each call sees only its own literal, so both can use %1. Moving a
    // sentence with a marker into a neighbouring literal would leave the marker unfilled or fill
    // it with the wrong value. The metric names and labels are plain text here, so renaming a
    // metric does not update this help.
    return QStringLiteral(
               "Usage: ledcard watch <cards> [--every SECONDS] [--rounds N] [--textfile-dir DIR]\n"
               "                     [--site NAME] [--clock-ok] [--settings FILE]\n"
               "                     [--journal FILE | --no-journal]\n"
               "Watch a site's cards: %1.\n\n")
               .arg(WatchSummary) +
           QStringLiteral(
               "Each round sends every card the frame \"ledcard version\" sends, which also sets\n"
               "the card's clock to this computer's local time (in the time zone TZ names, or\n"
               "the computer's own). So the watch does not start while this computer's clock is\n"
               "not synchronised, as \"timedatectl show -p NTPSynchronized\" reports it, unless\n"
               "--clock-ok is given; where that cannot be asked (no systemd) it says so once\n"
               "and goes on.\n\n") +
           cardsLine(Reach::AnyLink) +
           QStringLiteral(
               "Over the network the cards are asked as many at a time as the settings'\n"
               "FanOutParallel says (%1 by default); on a serial line one after the other, the\n"
               "line held only during a round, so the window can use it between rounds. A card\n"
               "listed twice is watched once.\n\nOptions:\n")
               .arg(FirstRunSettings().FanOutParallel) +
           optionLines(OptionGroup::Watch) +
           QStringLiteral(
               "  --settings FILE\n      read FanOutParallel and the serial speed from this "
               "settings file\n"
               "  --journal FILE\n      keep the transitions in this site journal (default: "
               "site-journal.sqlite in\n      the working folder, as the other commands keep "
               "their runs)\n"
               "  --no-journal\n      keep them in no site journal\n\n"
               "Prints nothing on stdout. stderr gets a line as the watch starts and then, each\n"
               "after the date and time, a line for each card that stops answering (and why),\n"
               "answers again (and after how long) or reports another version than before; the\n"
               "first round names each card that does not answer. Every other poll is quiet.\n"
               "stderr also says when a round took longer than --every, when the serial device\n"
               "could not be opened (the round is skipped: nothing is known of the cards, and\n"
               "the file's last round grows old) and when the file could not be written.\n"
               "The watch writes no framefile.bin: the last frame of a person's command stays.\n\n"
               "The same transitions go to the site journal: a row for the watch as it starts\n"
               "(its site, link, cards and interval; its end and rounds once it ends) and one\n"
               "for each transition (the card, its link, the kind, why it does not answer, how\n"
               "long it was down, the version and the one before, the time), and nothing for a\n"
               "round in which nothing changed; \"ledcard history CARD\" shows them among the\n"
               "card's outcomes. A journal that cannot be used is said in one line and the watch\n"
               "goes on without it.\n\n"
               "The file is replaced whole each round (a reader never sees half of it) and\n"
               "stays when the watch ends. It holds, each metric with # HELP and # TYPE and\n"
               "every sample with the label site:\n"
               "  ledcard_card_up{card,link}                   1 answering, 0 not\n"
               "  ledcard_card_reply_seconds{card,link}        the reply time, of cards answering\n"
               "  ledcard_card_firmware_info{card,version}     1, the version reported last\n"
               "  ledcard_cards{state}                         cards answering, not_answering\n"
               "  ledcard_watch_round_duration_seconds         how long the last round took\n"
               "  ledcard_watch_last_round_timestamp_seconds   when it ended (Unix time)\n"
               "  ledcard_watch_interval_seconds               --every\n"
               "SITE in the file's name keeps the letters, digits, \"-\", \"_\" and \".\" of the\n"
               "site's name; anything else, and a leading \".\", becomes \"_\".\n\n"
               "SIGINT or SIGTERM ends the watch between rounds; one that comes during a round\n"
               "stops it before its next card, as the window's Stop does, and that round is not\n"
               "written. A second signal ends the program at once.\n"
               "Exit status: 0 once --rounds N rounds were made and written; 1 when a round was\n"
               "skipped or its file could not be written; 2 when the command line is wrong, the\n"
               "clock is not synchronised or the folder of --textfile-dir cannot be written\n"
               "(nothing is sent then); 130 (SIGINT) or 143 (SIGTERM) when a signal ended it.\n");
}

// Collects the list of commands first and then sets it between the headings. Card commands come
// from the table; ports, report, history and watch are added one by one after the loop, so another
// command kept outside the table needs a line of its own here.
QString ProgramHelp() {
    QString commands;
    // A command added to the table shows up here without further work, in table order and with the
    // operands and summary it has there. Name, operands and summary go in with one arg call, so a
    // marker-like text in one of them is not replaced by the next.
    for (const CliCommand& command : CliCommands())
        commands += QStringLiteral("  %1 %2\n      %3\n")
                        .arg(command.name, command.operands, command.summary);
    commands += QStringLiteral("  %1\n      %2\n").arg(PortsCommand, PortsSummary);
    // Shows only some of the options to keep the entry to one line; ReportHelp has the full list,
    // including the second way of calling it with --from.
    commands += QStringLiteral("  %1 --output <file> [--site <name>] [--from <file>]\n      %2\n")
                    .arg(ReportCommand, ReportSummary);
    commands += QStringLiteral("  %1 <card>\n      %2\n").arg(HistoryCommand, HistorySummary);
    // Likewise shortened: the number of rounds, the site name and the journal options appear only
    // in WatchHelp.
    commands += QStringLiteral("  %1 [--every <seconds>] [--textfile-dir <folder>]\n      %2\n")
                    .arg(WatchCommand, WatchSummary);
    // The parts are joined with + and no arg follows, so nothing in the collected commands or
    // option entries is taken for a marker. Only the Cards and General groups are listed; options
    // of a single command are left to CommandHelp, which the last sentence points to.
    return QStringLiteral("Usage: ledcard <command> [operands] <cards> [options]\n"
                          "Sends one command of the LED card tool to LED controller cards.\n") +
           UsageMarks + QStringLiteral("\nCommands:\n") + commands + QStringLiteral("\nCards:\n") +
           optionLines(OptionGroup::Cards) + QStringLiteral("\nOptions:\n") +
           optionLines(OptionGroup::General) + u'\n' + Outcome +
           QStringLiteral("\n\"ledcard <command> --help\" describes one command and its "
                          "options.\n");
}

// Builds the help of one table entry from its fields, so a new card command gets its help without
// new code here.
QString CommandHelp(const CliCommand& command) {
    QString own;
    // Walks the option table and not the command's own list, so the entries appear in table order
    // however the command names them. A name in command.options that is missing from the Command
    // group produces no entry and no error.
    for (const CliOption& option : OptionsOf(OptionGroup::Command)) {
        if (command.options.contains(QLatin1String(option.name)))
            own += optionLine(option);
    }
    // Without the flag this is an empty string, which adds nothing when joined on below. The text
    // starts at the left margin because the line about cards before it ends in a line feed.
    const QString idsWithIp =
        command.idsWithIp
            ? QStringLiteral("Over the network --id and --id-list may be given too, as the "
                             "window's ID list:\nthe firmware update writes the first ID into "
                             "its frames (1 when none is given),\nthe unit-board test writes 1 "
                             "as the window does.\n")
            : QString();
    const QString cards = cardsLine(command.reach);
    const QString operands = command.operands.isEmpty() ? QString() : command.operands + u' ';
    // The heading "Options:" is written only when the command has options of its own, so no empty
    // section appears. The single line feed before the outcome text makes a blank line, since
    // whatever stands before it already ends its own line.
    return QStringLiteral("Usage: ledcard %1 %2<cards> [options]\n%3.\n")
               .arg(command.name, operands, command.summary) +
           UsageMarks + u'\n' + cards + idsWithIp +
           (own.isEmpty() ? QString() : QStringLiteral("\nOptions:\n") + own) +
           QStringLiteral("\n") + Outcome;
}
