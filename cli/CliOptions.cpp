#include "cli/CliOptions.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "bulk/FirmwareCheck.h"
#include "protocol/Tables.h"

namespace {

using enum OptionGroup;

QList<CliOption> makeOptions() {
    return {
        {.group = Cards,
         .name = "ip",
         .value = "ADDRESS",
         .help = "a card on the network (repeatable)"},
        {.group = Cards,
         .name = "ip-list",
         .value = "FILE",
         .help = "the cards on the network, one IPv4 address a line (\"-\": stdin)"},
        {.group = Cards,
         .name = "serial",
         .value = "DEVICE",
         .help = "the serial line the cards hang on, e.g. /dev/ttyUSB0"},
        {.group = Cards,
         .name = "id",
         .value = "N",
         .help = "a card ID (1 to 255) on the serial line (repeatable); with --ip, the window's\n"
                 "      ID list, for firmware and unit-test"},
        {.group = Cards,
         .name = "id-list",
         .value = "FILE",
         .help = "the card IDs on the serial line, one a line (\"-\": stdin)"},
        {.group = Cards,
         .name = "baud",
         .value = "N",
         .help = "the serial line's speed: 9600, 57600 or 115200",
         .fallback = "the settings'"},
        {.group = Cards,
         .name = "only-failed",
         .value = "FILE",
         .help = "the cards an earlier --json run printed as not answered (\"-\": stdin), in "
                 "place of\n"
                 "      --ip and --ip-list, or with --serial of --id and --id-list; when none is, "
                 "nothing\n"
                 "      is sent and the exit status is 0"},

        {.name = "settings",
         .value = "FILE",
         .help = "read what the options leave open from this settings file (never written; "
                 "default: the first-run values)"},
        {.name = "json", .help = "print one JSON object per card instead of a line of text"},
        {.name = "journal",
         .value = "FILE",
         .help = "keep every run and card outcome in this site journal (default: "
                 "site-journal.sqlite\n"
                 "      in the working folder, as the window keeps them)"},
        {.name = "no-journal", .help = "keep no run or card outcome in a site journal"},
        {.name = "help", .help = "describe the program, or with a command that command"},
        {.name = "version", .help = "print the program's version"},

        {.group = Command,
         .name = "width",
         .value = "PIXELS",
         .help = "panel width",
         .lowest = 1,
         .highest = 65535,
         .fallback = "settings LEDCol"},
        {.group = Command,
         .name = "height",
         .value = "PIXELS",
         .help = "panel height",
         .lowest = 1,
         .highest = 65535,
         .fallback = "settings LEDRow"},
        {.group = Command,
         .name = "volume",
         .help = "announcement volume",
         .lowest = 1,
         .highest = 10,
         .fallback = "settings Volume"},
        {.group = Command,
         .name = "voice",
         .help = "announcement voice, as listed in the voice dialog",
         .lowest = 0,
         .highest = int(SpeakerTable.size()) - 1,
         .fallback = "Speaker"},
        {.group = Command,
         .name = "rate",
         .help = "speech rate",
         .lowest = 1,
         .highest = 10,
         .fallback = "settings pacing"},
        {.group = Command,
         .name = "move",
         .help = "move mode: 0 immediate, 1 up, 2 down, 3 left, 4 right, 5-8 continuous up, down, "
                 "left, right, 9 flash",
         .lowest = 0,
         .highest = int(MoveModeTable.size()) - 1,
         .fallback = "Move1"},
        {.group = Command,
         .name = "speed",
         .help = "move speed",
         .lowest = 0,
         .highest = 255,
         .fallback = "Speed1; for unit-test: UNIT Speed"},
        {.group = Command,
         .name = "stay",
         .help = "stay time",
         .lowest = 0,
         .highest = 255,
         .fallback = "Pause1; for unit-test: UNIT Pause"},
        {.group = Command,
         .name = "font",
         .help = "font: 0 16 dots, 1 24 dots, 2 32 dots",
         .lowest = 0,
         .highest = int(FontSizeTable.size()) - 1,
         .fallback = "Font1"},
        {.group = Command,
         .name = "loop",
         .help = "loop count of the test program",
         .lowest = 0,
         .highest = 65535,
         .fallback = "UNIT Loop"},
        {.group = Command,
         .name = "unicode16",
         .value = "FILE",
         .help = "send this file as the 16-dot Unicode font instead of a folder"},
        {.group = Command,
         .name = "unicode12",
         .value = "FILE",
         .help = "send this file as the 12-dot Unicode font instead of a folder"},
        {.group = Command,
         .name = "broadcast",
         .value = "ADDRESS",
         .help = "instead of naming cards, send the scan once to this broadcast address and\n"
                 "      print every card that answers within the wait (1 second), in the order "
                 "the\n"
                 "      answers came: its address, a tab and its firmware version (with --json "
                 "the\n"
                 "      object described below, one per card); exit status 0 when at least one "
                 "card\n"
                 "      answered, 1 when none did"},
        {.group = Command,
         .name = "verify-wait",
         .value = "SECONDS",
         .help = "how long each card is given to come back running the new firmware after it "
                 "was\n"
                 "      started, asked for its version once a second",
         .lowest = 1,
         .highest = MaxVerifyWaitSeconds,
         .fallback = "30"},
        {.group = Command,
         .name = "no-verify",
         .help = "do not confirm the new firmware: a card counts as updated once its run frame\n"
                 "      went out"},
        {.group = Command,
         .name = "expect-version",
         .value = "VERSION",
         .help = "a card counts as updated when it comes back running this version (\"3.1B\", as "
                 "the\n"
                 "      cards report it), even the one it ran before; by default, any version "
                 "other\n"
                 "      than before"},
        {.group = Command,
         .name = "canary",
         .help = "update and confirm the first card alone; the others only when it came back\n"
                 "      running the new firmware"},
        {.group = Command,
         .name = "max-failures",
         .value = "N",
         .help = "stop the rollout once N cards did not take the image: the cards not yet "
                 "started\n"
                 "      are not sent it",
         .lowest = 0,
         .highest = 1000000,
         .fallback = "never"},
        {.group = Command,
         .name = "sha256",
         .value = "HEX",
         .help = "send the image only if its SHA-256 is this one (64 hexadecimal digits, as\n"
                 "      sha256sum prints it); otherwise nothing is sent"},

        {.group = Report, .name = "output", .value = "FILE", .help = "the report file to write"},
        {.group = Report,
         .name = "format",
         .value = "pdf|html|csv",
         .help = "the report as a PDF document, the same document as HTML for a browser, or\n"
                 "      its cards section as CSV",
         .fallback = "as the output's name ends, otherwise pdf"},
        {.group = Report,
         .name = "site",
         .value = "NAME",
         .help = "the site's name, the report's title",
         .fallback = "the name the journal keeps for the\n      site, else the working folder's "
                     "name"},
        {.group = Report,
         .name = "technician",
         .value = "NAME",
         .help = "the technician's name, on the front page and the signature line"},
        {.group = Report,
         .name = "since",
         .value = "TIME",
         .help = "only the outcomes known from TIME on (2026-12-16, 2026-12-16T08:30, local time\n"
                 "      unless an offset from UTC is given)"},
        {.group = Report,
         .name = "until",
         .value = "TIME",
         .help = "only the outcomes known before TIME"},
        {.group = Report,
         .name = "sort",
         .value = "list|outcome",
         .help = "the cards in list order (default), or those that need attention first"},
        {.group = Report,
         .name = "from",
         .value = "FILE",
         .help = "instead of the journal, the --json lines of earlier runs, one run after "
                 "another\n"
                 "      (\"-\": stdin)"},

        {.group = Watch,
         .name = "every",
         .value = "SECONDS",
         .help = "the time from the start of one round to the start of the next (default 60; "
                 "from\n"
                 "      0.01 to 86400, decimals allowed); a round that takes longer is said, and "
                 "the\n"
                 "      next starts at once"},
        {.group = Watch,
         .name = "rounds",
         .value = "N",
         .help = "end after N rounds",
         .lowest = 1,
         .highest = 1'000'000'000,
         .fallback = "watch until stopped"},
        {.group = Watch,
         .name = "textfile-dir",
         .value = "DIR",
         .help = "write each round's metrics in the Prometheus text format to "
                 "DIR/ledcard-SITE.prom,\n"
                 "      for the node exporter's textfile collector (Debian's reads\n"
                 "      /var/lib/prometheus/node-exporter); the folder must be writable before "
                 "the\n"
                 "      first round"},
        {.group = Watch,
         .name = "site",
         .value = "NAME",
         .help = "the site: the label site of every metric, and SITE in the file's name",
         .fallback = "\n      the working folder's name"},
        {.group = Watch,
         .name = "clock-ok",
         .help = "watch even though this computer's clock is not synchronised, or when that\n"
                 "      cannot be asked"},
    };
}

const CliOption& optionNamed(const char* name) {
    const QList<CliOption>& options = CliOptions();
    const auto found = std::find_if(options.begin(), options.end(), [&](const CliOption& option) {
        return std::strcmp(option.name, name) == 0;
    });
    if (found == options.end() || !found->isNumber())
        throw std::logic_error(std::string("no number option --") + name);
    return *found;
}

} // namespace

QString CliOption::form() const {
    QString text = QStringLiteral("--") + QLatin1String(name);
    if (value)
        text += u' ' + QLatin1String(value);
    else if (isNumber())
        text += QStringLiteral(" %1-%2").arg(lowest).arg(highest);
    return text;
}

QString CliOption::description() const {
    const QString text = QString::fromUtf8(help);
    if (!fallback)
        return text;
    const QString said = QString::fromUtf8(fallback);
    // A default that starts a line of its own keeps to it.
    return text +
           (said.startsWith(u'\n') ? QStringLiteral(" (default:") : QStringLiteral(" (default: ")) +
           said + u')';
}

const QList<CliOption>& CliOptions() {
    static const QList<CliOption> options = makeOptions();
    return options;
}

QList<CliOption> OptionsOf(OptionGroup group) {
    QList<CliOption> options;
    for (const CliOption& option : CliOptions()) {
        if (option.group == group)
            options.append(option);
    }
    return options;
}

int NumberOption(const Arguments& arguments, const char* name, int fallback) {
    const CliOption& option = optionNamed(name);
    const QString text = arguments.single(QLatin1String(name));
    return text.isEmpty() ? fallback
                          : NumberInRange(text, option.lowest, option.highest,
                                          QStringLiteral("--") + QLatin1String(name));
}

QList<KnownOption> KnownOptions() {
    QList<KnownOption> known;
    for (const CliOption& option : CliOptions()) {
        const auto same = [&](const KnownOption& k) {
            return std::strcmp(k.name, option.name) == 0;
        };
        if (std::none_of(known.begin(), known.end(), same))
            known.append({option.name, option.value != nullptr || option.isNumber()});
    }
    return known;
}

bool IsCommandOption(const QString& name) {
    const QList<CliOption>& options = CliOptions();
    return std::any_of(options.begin(), options.end(), [&](const CliOption& option) {
        return option.group != OptionGroup::Cards && option.group != OptionGroup::General &&
               name == QLatin1String(option.name);
    });
}

QStringList TargetOptionNames() {
    QStringList names;
    for (const CliOption& option : OptionsOf(OptionGroup::Cards))
        names.append(QLatin1String(option.name));
    return names;
}
