/*
 * Turns the command line into either a filled Options or a single error text. One Parser serves
 * one run: its loop splits off an "=value" part, hands the option name to parseOne, which stores
 * the result and fetches a value through takeValue, and stops at the first failure. Checks that
 * involve more than one option wait until the loop is over, so options may come in any order.
 * Fault orders go last, because they are matched against the final card lists. The small parse
 * functions at the top are strict and return nothing for text they do not accept.
 */
#include "cardsim/Options.h"

#include <QRegularExpression>

namespace {
const QHostAddress LoopbackNetwork(QStringLiteral("127.0.0.0"));
constexpr int LoopbackPrefix = 8;

// Strict dotted quad: QHostAddress would also take shorthand such as "127.1".
std::optional<QHostAddress> parseIpv4(const QString& text) {
    // Three digits at most, so toInt cannot overflow below; values such as 256 or 999 still match
    // and are left to the range check.
    static const QRegularExpression dottedQuad(
        QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch match = dottedQuad.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    quint32 value = 0;
    for (int part = 1; part <= 4; ++part) {
        const int byte = match.captured(part).toInt();
        if (byte > 255)
            return std::nullopt;
        value = (value << 8) | quint32(byte);
    }
    return QHostAddress(value);
}

// The major part is decimal but the minor is hex, so "3.10" means minor byte 16, and "3.A" equals
// "3.0A".
std::optional<FirmwareVersion> parseVersion(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^(\\d{1,3})\\.([0-9A-Fa-f]{1,2})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int major = match.captured(1).toInt();
    if (major > 255)
        return std::nullopt;
    // Two hex digits reach 0xFF at most, so the minor byte needs no range check, unlike the major.
    return FirmwareVersion{std::uint8_t(major), std::uint8_t(match.captured(2).toInt(nullptr, 16))};
}

// The pattern rules out signs and spaces, which toInt alone would accept. Leading zeros are fine:
// "007" is card 7.
std::optional<int> parseCardId(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^\\d{1,3}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int id = text.toInt();
    return id <= 255 ? std::optional<int>(id) : std::nullopt;
}

// The two halves of a fault order, still unchecked text; checkFaults decides whether the card
// exists and the kind is valid.
struct FaultOrder {
    QString card;
    QString kind;
};

// "127.0.0.2:delay=100" or "serial:3:silent".
std::optional<FaultOrder> splitFault(const QString& text) {
    // Skips the 7 characters of "serial:", whose own colon is not the separator. In
    // "serial:3:silent" the search then finds the colon at index 8, giving "serial:3" and
    // "silent".
    const qsizetype start = text.startsWith(QStringLiteral("serial:")) ? 7 : 0;
    const qsizetype colon = text.indexOf(u':', start);
    if (colon < 0)
        return std::nullopt;
    return FaultOrder{text.left(colon), text.mid(colon + 1)};
}

// Good for one run only: the position, options and error build up in the members and are not
// reset.
class Parser {
  public:
    explicit Parser(const QStringList& arguments) : arguments_(arguments) {}
    ParsedOptions run();

  private:
    bool takeValue(const QString& option, QString& value);
    // Returns false so that a caller can store the message and leave in one statement, also on the
    // right of an || after a check.
    bool fail(const QString& text) {
        error_ = text;
        return false;
    }
    bool parseOne(const QString& option);
    bool checkFaults();

    // A reference, not a copy: the list must outlive the parser.
    const QStringList& arguments_;
    // Index of the next unread argument, advanced by both run and takeValue.
    qsizetype position_ = 0;
    Options options_;
    QStringList faultOrders_;
    // The value of an "--option=value" argument, until the option takes it.
    std::optional<QString> pendingValue_;
    // Tells an explicit "--serial-ids 1" from the default, which leaves the same list.
    bool serialIdsGiven_ = false;
    // Looked at only after the loop, so the flag may also follow the addresses it permits.
    bool allowAnyAddress_ = false;
    QString error_;
};

bool Parser::takeValue(const QString& option, QString& value) {
    // An attached value wins over the next argument. Clearing it tells run that the option used
    // it. An empty one, as in "--record=", still counts as given, so options that need text check
    // for that themselves.
    if (pendingValue_) {
        value = *pendingValue_;
        pendingValue_.reset();
        return true;
    }
    if (position_ >= arguments_.size())
        return fail(QStringLiteral("%1 needs a value").arg(option));
    // The next argument is taken whatever it looks like: "--record --help" names a file "--help".
    value = arguments_[position_++];
    return true;
}

// Handles one option. Whenever it returns false, error_ has been set, which run relies on.
bool Parser::parseOne(const QString& option) {
    QString value;
    if (option == u"--help" || option == u"-h") {
        options_.help = true;
        return true;
    }
    if (option == u"--exit-on-stdin-eof") {
        options_.exitOnStdinEof = true;
        return true;
    }
    if (option == u"--allow-any-address") {
        allowAnyAddress_ = true;
        return true;
    }
    if (option == u"--card") {
        if (!takeValue(option, value))
            return false;
        const std::optional<QHostAddress> address = parseIpv4(value);
        if (!address)
            return fail(QStringLiteral("--card: '%1' is not an IPv4 address").arg(value));
        if (options_.cards.contains(*address))
            return fail(QStringLiteral("--card: %1 is given twice").arg(value));
        options_.cards.append(*address);
        return true;
    }
    if (option == u"--broadcast") {
        if (!takeValue(option, value))
            return false;
        const std::optional<QHostAddress> address = parseIpv4(value);
        if (!address)
            return fail(QStringLiteral("--broadcast: '%1' is not an IPv4 address").arg(value));
        options_.broadcast = *address;
        return true;
    }
    if (option == u"--serial-link") {
        if (!takeValue(option, value))
            return false;
        if (value.isEmpty())
            return fail(QStringLiteral("--serial-link needs a path"));
        options_.serialLink = value;
        return true;
    }
    if (option == u"--serial-ids") {
        if (!takeValue(option, value))
            return false;
        serialIdsGiven_ = true;
        // An empty part, as in "1,,2", fails parseCardId and so rejects the whole list.
        for (const QString& part : value.split(u',')) {
            const std::optional<int> id = parseCardId(part.trimmed());
            if (!id)
                return fail(
                    QStringLiteral("--serial-ids: '%1' is not a card ID from 0 to 255").arg(part));
            // A repeated ID is dropped quietly, while a repeated --card is an error.
            if (!options_.serialIds.contains(*id))
                options_.serialIds.append(*id);
        }
        return true;
    }
    if (option == u"--version") {
        if (!takeValue(option, value))
            return false;
        const std::optional<FirmwareVersion> version = parseVersion(value);
        if (!version)
            return fail(QStringLiteral("--version: '%1' is not MAJOR.MINOR with a decimal major "
                                       "up to 255 and a hex minor byte, e.g. 3.0A")
                            .arg(value));
        options_.version = *version;
        return true;
    }
    if (option == u"--version-after") {
        if (!takeValue(option, value))
            return false;
        options_.restart.versionAfter = parseVersion(value);
        return options_.restart.versionAfter ||
               fail(QStringLiteral("--version-after: '%1' is not MAJOR.MINOR, e.g. 3.1B")
                        .arg(value));
    }
    if (option == u"--restart-ms") {
        if (!takeValue(option, value))
            return false;
        bool ok = false;
        options_.restart.ms = value.toInt(&ok, 10);
        // A failed toInt leaves 0, which is within the range, so ok has to be tested as well.
        return (ok && options_.restart.ms >= 0 && options_.restart.ms <= 600000) ||
               fail(QStringLiteral("--restart-ms: '%1' is not a whole number from 0 to 600000")
                        .arg(value));
    }
    if (option == u"--fault") {
        if (!takeValue(option, value))
            return false;
        faultOrders_.append(value);
        return true;
    }
    if (option == u"--record") {
        if (!takeValue(option, value))
            return false;
        options_.recordFile = value;
        return !value.isEmpty() || fail(QStringLiteral("--record needs a file name"));
    }
    if (option == u"--downloads") {
        if (!takeValue(option, value))
            return false;
        options_.downloadsFolder = value;
        return !value.isEmpty() || fail(QStringLiteral("--downloads needs a folder"));
    }
    return fail(QStringLiteral("unknown option '%1'").arg(option));
}

// Faults are checked once all cards are known, so their order on the command line is free.
bool Parser::checkFaults() {
    // Several orders for one card add up in the same policy.
    for (const QString& order : faultOrders_) {
        const std::optional<FaultOrder> fault = splitFault(order);
        if (!fault)
            return fail(QStringLiteral("--fault: '%1' is not CARD:KIND[=VALUE]").arg(order));
        const bool serial = fault->card.startsWith(QStringLiteral("serial:"));
        QString cardName;
        if (serial) {
            const std::optional<int> id = parseCardId(fault->card.mid(7));
            // The link is tested too, because serialIds holds the default ID 1 even when there is
            // no serial line.
            if (!id || !options_.serialIds.contains(*id) || options_.serialLink.isEmpty())
                return fail(QStringLiteral("--fault: %1 is not a serial card of this run")
                                .arg(fault->card));
            // Rebuilt from the number, so "serial:03" is stored under "serial:3", the name used
            // for lookups.
            cardName = serialCardName(*id);
        } else {
            const std::optional<QHostAddress> address = parseIpv4(fault->card);
            if (!address || !options_.cards.contains(*address))
                return fail(
                    QStringLiteral("--fault: %1 is not a --card of this run").arg(fault->card));
            cardName = address->toString();
        }
        // Creates a default policy at the card's first order and finds the same one again for
        // later orders.
        FaultPolicy& policy = options_.faults[cardName];
        const QString problem = applyFault(policy, fault->kind);
        if (!problem.isEmpty())
            return fail(QStringLiteral("--fault %1: %2").arg(order, problem));
        if (serial && policy.closeConnection)
            return fail(
                QStringLiteral("--fault %1: close applies to TCP connections only").arg(order));
        if (!serial && (policy.unplugAtChunk || policy.unplug))
            return fail(QStringLiteral("--fault %1: %2 applies to the serial line only")
                            .arg(order, policy.unplug ? QStringLiteral("unplug")
                                                      : QStringLiteral("unplug-at-chunk")));
    }
    return true;
}

ParsedOptions Parser::run() {
    while (position_ < arguments_.size()) {
        QString option = arguments_[position_++];
        // "--card=ADDR" is the same as "--card ADDR".
        const qsizetype equals = option.indexOf(u'=');
        if (option.startsWith(QStringLiteral("--")) && equals > 0) {
            pendingValue_ = option.mid(equals + 1);
            option.truncate(equals);
        }
        if (!parseOne(option))
            return {std::nullopt, error_};
        // A value still pending was not wanted, as in "--help=x"; left in place, it would go to
        // the next option that takes one.
        if (pendingValue_)
            return {std::nullopt, QStringLiteral("%1 takes no value").arg(option)};
    }
    // Comes before the checks below, so that --help works without any card.
    if (options_.help)
        return {options_, {}};
    // Must precede checkFaults, so that a fault for serial:1 is accepted without --serial-ids.
    if (!serialIdsGiven_)
        options_.serialIds = {1};
    else if (options_.serialLink.isEmpty())
        return {std::nullopt, QStringLiteral("--serial-ids needs --serial-link")};
    if (options_.cards.isEmpty() && options_.serialLink.isEmpty())
        return {std::nullopt, QStringLiteral("nothing to simulate: give --card or --serial-link")};
    if (!options_.broadcast.isNull() && options_.cards.isEmpty())
        return {std::nullopt, QStringLiteral("--broadcast needs --card")};
    // Cards and the broadcast address share one check, each paired with its option name for the
    // message.
    if (!allowAnyAddress_) {
        QList<QPair<QString, QHostAddress>> addresses;
        for (const QHostAddress& card : options_.cards)
            addresses.append({QStringLiteral("--card"), card});
        if (!options_.broadcast.isNull())
            addresses.append({QStringLiteral("--broadcast"), options_.broadcast});
        for (const auto& [option, address] : addresses) {
            if (!address.isInSubnet(LoopbackNetwork, LoopbackPrefix))
                return {std::nullopt,
                        QStringLiteral("%1 %2 is outside 127.0.0.0/8; give "
                                       "--allow-any-address to serve a real interface")
                            .arg(option, address.toString())};
        }
    }
    if (!checkFaults())
        return {std::nullopt, error_};
    return {options_, {}};
}
} // namespace

ParsedOptions parseOptions(const QStringList& arguments) {
    return Parser(arguments).run();
}

// Defaults are repeated here by hand: the serial ID comes from run and 3.0A from FirmwareVersion,
// so change them together.
QString usageText() {
    return QStringLiteral(
        "Usage: cardsim [OPTION]...\n"
        "Plays LED controller cards on loopback addresses and a pseudo-terminal.\n"
        "\n"
        "  --card ADDR             a card on TCP ADDR:10000 and UDP ADDR:9999 (repeatable;\n"
        "                          ADDR must be in 127.0.0.0/8)\n"
        "  --allow-any-address     allow --card and --broadcast addresses outside 127.0.0.0/8\n"
        "  --broadcast ADDR        every --card also hears UDP ADDR:9999, a broadcast address\n"
        "                          of its network, and answers from its own address\n"
        "  --serial-link PATH      serve a serial line on a pseudo-terminal linked at PATH\n"
        "  --serial-ids 1,2,7      card IDs answering on the serial line (default 1)\n"
        "  --version MAJOR.MINOR   firmware version in replies (default 3.0A)\n"
        "  --restart-ms MS         after the run frame of a whole firmware image, a card is\n"
        "                          silent this long, then runs the image (default 0)\n"
        "  --version-after V       the version a card runs after such a restart, for an\n"
        "                          image without a 'cardsim-version:V' marker (default: the\n"
        "                          version it ran before: the image did not take)\n"
        "  --fault CARD:KIND[=V]   CARD is an address or serial:ID; KIND is silent,\n"
        "                          reply-bytes=N, delay=MS, split=MS, close, stop-at-chunk=N,\n"
        "                          wrong-index, garbage, foreign-command,\n"
        "                          unplug-at-chunk=N, unplug, restart=MS or keep-version\n"
        "                          (repeatable)\n"
        "  --record FILE           append one JSON line per received frame\n"
        "  --downloads DIR         reassemble firmware, program and font transfers in DIR\n"
        "  --exit-on-stdin-eof     exit when standard input closes\n"
        "  --help                  show this text\n"
        "\n"
        "Prints 'ready' once every socket listens; SIGTERM or SIGINT ends it.\n");
}
