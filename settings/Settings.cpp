#include "settings/Settings.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "settings/IniFile.h"
#include "settings/TextFile.h"

SettingsRecord Settings;

namespace {

const QByteArray NewFileContent = QByteArrayLiteral("[TIMER]\r\n");

// How the writes treat a key.
enum class Saved {
    FromRecord,      // the record's value
    AsFirstRunValue, // always the first-run value, whatever the record holds
    Never,           // read only
};

// One key of the settings file and the record field it holds. A number key has a read default
// (for a missing key) and a first-run value (written when the file is created); a text key uses
// its default for both.
struct SettingKey {
    const char* section;
    const char* name;
    int SettingsRecord::*number;
    QString SettingsRecord::*text;
    int readDefault;
    int firstRunValue;
    const char* defaultText;
    Saved saved;
    const char* nameAtClose; // the spelling the save at close writes, when it differs
};

constexpr SettingKey number(const char* section, const char* name, int SettingsRecord::*field,
                            int readDefault, int firstRunValue, Saved saved = Saved::FromRecord,
                            const char* nameAtClose = nullptr) {
    return {section, name, field, nullptr, readDefault, firstRunValue, nullptr, saved, nameAtClose};
}

constexpr SettingKey text(const char* section, const char* name, QString SettingsRecord::*field,
                          const char* defaultText) {
    return {section, name, nullptr, field, 0, 0, defaultText, Saved::FromRecord, nullptr};
}

// Every key, in the order the first run writes them. The first run writes the TTS section
// before DEBUG and the speech rate as "pacing"; the save at close writes DEBUG before TTS and
// the rate as "Pacing".
constexpr SettingKey Keys[] = {
    number("COMUNICATION", "ComType", &SettingsRecord::ComType, 1, 1),
    number("COMUNICATION", "ComSelect", &SettingsRecord::ComSelect, 1, 1),
    number("COMUNICATION", "ComBaud", &SettingsRecord::ComBaud, 2, 2),
    number("COMUNICATION", "FanOutParallel", &SettingsRecord::FanOutParallel, 16, 16, Saved::Never),
    number("COMUNICATION", "VerifyWait", &SettingsRecord::VerifyWait, 30, 30, Saved::Never),
    number("TIMER", "Interval", &SettingsRecord::Interval, 30, 30),

    // The first run gives the custom message a longer stay and the first font.
    number("MODE", "Move1", &SettingsRecord::Move1, 1, 1),
    number("MODE", "Speed1", &SettingsRecord::Speed1, 1, 1),
    number("MODE", "Pause1", &SettingsRecord::Pause1, 1, 2),
    number("MODE", "Font1", &SettingsRecord::Font1, 1, 0),
    number("MODE", "Move2", &SettingsRecord::Move2, 1, 1),
    number("MODE", "Speed2", &SettingsRecord::Speed2, 1, 1),
    number("MODE", "Pause2", &SettingsRecord::Pause2, 2, 2),
    number("MODE", "Font2", &SettingsRecord::Font2, 0, 0),

    number("LED", "LEDRow", &SettingsRecord::LEDRow, 64, 64),
    number("LED", "LEDCol", &SettingsRecord::LEDCol, 64, 64),
    number("LED", "LEDColour", &SettingsRecord::LEDColour, 1, 1),
    // The card's serial settings always start from 57600 baud and address 1.
    number("LED", "LEDBaud", &SettingsRecord::LEDBaud, 2, 2, Saved::AsFirstRunValue),
    number("LED", "LEDAddr", &SettingsRecord::LEDAddr, 1, 1, Saved::AsFirstRunValue),
    text("LED", "IP", &SettingsRecord::IP, "192.168.1.99"),
    text("LED", "SN", &SettingsRecord::SN, "255.255.255.0"),
    text("LED", "GW", &SettingsRecord::GW, "192.168.1.254"),
    text("LED", "BC", &SettingsRecord::BC, "192.168.1.255"),

    number("AREA", "AreaNumber", &SettingsRecord::AreaNumber, 2, 2),
    number("AREA", "Area1X", &SettingsRecord::Area1X, 0, 0),
    number("AREA", "Area1Y", &SettingsRecord::Area1Y, 0, 0),
    number("AREA", "Area1Xx", &SettingsRecord::Area1Xx, 63, 63),
    number("AREA", "Area1Yy", &SettingsRecord::Area1Yy, 15, 15),
    number("AREA", "Area2X", &SettingsRecord::Area2X, 0, 0),
    number("AREA", "Area2Y", &SettingsRecord::Area2Y, 16, 16),
    number("AREA", "Area2Xx", &SettingsRecord::Area2Xx, 63, 63),
    number("AREA", "Area2Yy", &SettingsRecord::Area2Yy, 31, 31),
    number("AREA", "Area3X", &SettingsRecord::Area3X, 0, 0),
    number("AREA", "Area3Y", &SettingsRecord::Area3Y, 32, 32),
    number("AREA", "Area3Xx", &SettingsRecord::Area3Xx, 63, 63),
    number("AREA", "Area3Yy", &SettingsRecord::Area3Yy, 47, 47),
    number("AREA", "Area4X", &SettingsRecord::Area4X, 0, 0),
    number("AREA", "Area4Y", &SettingsRecord::Area4Y, 48, 48),
    number("AREA", "Area4Xx", &SettingsRecord::Area4Xx, 63, 63),
    number("AREA", "Area4Yy", &SettingsRecord::Area4Yy, 63, 63),

    number("UNIT", "Pause", &SettingsRecord::Pause, 10, 10),
    number("UNIT", "Loop", &SettingsRecord::Loop, 5, 5),
    number("UNIT", "Speed", &SettingsRecord::Speed, 8, 8),

    number("TTS", "Volume", &SettingsRecord::Volume, 5, 5),
    number("TTS", "pacing", &SettingsRecord::pacing, 5, 5, Saved::FromRecord, "Pacing"),
    number("TTS", "Speaker", &SettingsRecord::Speaker, 0, 0),

    number("DEBUG", "DebugOption", &SettingsRecord::DebugOption, 0, 0),
    number("DEBUG", "UserType", &SettingsRecord::UserType, 1, 1, Saved::Never),
    number("CHARCODE", "CharCode", &SettingsRecord::CharCode, 0, 0, Saved::Never),
};

enum class WriteOrder { FirstRun, Close };

// "Com<n>" names the device of serial port n; ComType, ComSelect and ComBaud do not match. The
// section is read in one pass, however many such keys it holds.
void readComDevices(const IniFile& ini, SettingsRecord& s) {
    for (const auto& [key, device] : ini.entries(u"COMUNICATION")) {
        if (!key.startsWith(QLatin1StringView("Com"), Qt::CaseInsensitive))
            continue;
        const QStringView digits = QStringView(key).mid(3);
        bool ok = false;
        const int port = digits.toInt(&ok, 10);
        const bool onlyDigits =
            !digits.isEmpty() &&
            std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
        if (ok && onlyDigits && port > 0 && !device.isEmpty())
            s.ComDevices.emplace(port, device);
    }
}

// Writes each serial device of the record that the file does not already name alike, so a
// file with thousands of such keys is not rewritten key by key; the file's other "Com<n>" keys
// stay as they are.
void writeComDevices(IniFile& ini, const SettingsRecord& s) {
    SettingsRecord inFile;
    readComDevices(ini, inFile);
    for (const auto& [port, device] : s.ComDevices) {
        const auto named = inFile.ComDevices.find(port);
        if (named == inFile.ComDevices.end() || named->second != device)
            ini.writeString(u"COMUNICATION", QStringLiteral("Com%1").arg(port), device);
    }
}

SettingsRecord readRecord(const IniFile& ini) {
    SettingsRecord s;
    for (const SettingKey& key : Keys) {
        const QString section = QString::fromLatin1(key.section);
        const QString name = QString::fromLatin1(key.name);
        if (key.number)
            s.*key.number = ini.readInteger(section, name, key.readDefault);
        else
            s.*key.text = ini.readString(section, name, QString::fromLatin1(key.defaultText));
    }
    readComDevices(ini, s);
    return s;
}

void writeKey(IniFile& ini, const SettingKey& key, const SettingsRecord& s, WriteOrder order) {
    const QString section = QString::fromLatin1(key.section);
    const QString name = QString::fromLatin1(
        order == WriteOrder::Close && key.nameAtClose ? key.nameAtClose : key.name);
    if (key.text)
        ini.writeString(section, name, s.*key.text);
    else
        ini.writeInteger(section, name,
                         key.saved == Saved::AsFirstRunValue ? key.firstRunValue : s.*key.number);
}

void writeRecord(IniFile& ini, const SettingsRecord& s, WriteOrder order) {
    // The save at close holds the TTS section back until every other one is written.
    const auto heldBack = [order](const SettingKey& key) {
        return order == WriteOrder::Close && QLatin1StringView(key.section) == "TTS";
    };
    for (const bool lastPass : {false, true}) {
        for (const SettingKey& key : Keys) {
            if (key.saved != Saved::Never && heldBack(key) == lastPass)
                writeKey(ini, key, s, order);
        }
    }
    writeComDevices(ini, s);
}

} // namespace

SettingsLocation SettingsLocationIn(const QString& programFolder, const QString& fileName) {
    const QString folder = QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath());
    const QString site = QDir(folder).filePath(fileName);
    const QString user =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .filePath(QStringLiteral("ledcardtool/") + fileName);
    const QFileInfo siteInfo(site);
    const QFileInfo folderInfo(folder);
    if (siteInfo.isFile()) {
        if (siteInfo.isWritable() && folderInfo.isWritable())
            return {site, site};
        return {QFileInfo::exists(user) ? user : site, user, true};
    }
    // Root may write anywhere, so writability alone would put an installed program's settings
    // among the system's files.
    const bool systemFolder =
        folder == QLatin1String("/usr") || folder.startsWith(QLatin1String("/usr/"));
    if (!systemFolder && folderInfo.isDir() && folderInfo.isWritable())
        return {site, site};
    return {user, user};
}

SettingsLocation SettingsLocationOf(const QString& fileName) {
    if (QDir::isAbsolutePath(fileName))
        return {fileName, fileName};
    return SettingsLocationIn(QCoreApplication::applicationDirPath(), fileName);
}

int BaudRate(int baudIndex) {
    const bool known = baudIndex >= 0 && baudIndex < static_cast<int>(BaudTable.size());
    return known ? BaudTable[baudIndex] : 0;
}

std::optional<int> BaudIndexOf(int baud) {
    const auto found = std::find(BaudTable.begin(), BaudTable.end(), baud);
    if (found == BaudTable.end())
        return std::nullopt;
    return int(found - BaudTable.begin());
}

QString SerialDevicePath(const SettingsRecord& settings, int port) {
    const auto named = settings.ComDevices.find(port);
    if (named != settings.ComDevices.end())
        return named->second;
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}

SettingsRecord FirstRunSettings() {
    SettingsRecord s;
    for (const SettingKey& key : Keys) {
        if (key.number)
            s.*key.number = key.firstRunValue;
        else
            s.*key.text = QString::fromLatin1(key.defaultText);
    }
    return s;
}

bool ReadIniFile(const SettingsLocation& location) {
    if (!QFileInfo::exists(location.readFrom)) {
        IniFile ini(NewFileContent);
        writeRecord(ini, FirstRunSettings(), WriteOrder::FirstRun);
        // The user's configuration folder may not exist before the first start.
        QDir().mkpath(QFileInfo(location.saveTo).absolutePath());
        const bool saved = bool(ini.save(location.saveTo));
        Settings = readRecord(saved ? ini : IniFile());
        return saved;
    }
    const std::optional<SettingsRecord> read = ReadSettingsFile(location.readFrom);
    Settings = read.value_or(readRecord(IniFile()));
    return read.has_value();
}

bool ReadIniFile(const QString& fileName) {
    return ReadIniFile(SettingsLocationOf(fileName));
}

SettingsRecord SettingsFrom(const QByteArray& content) {
    return readRecord(IniFile(content));
}

std::optional<SettingsRecord> ReadSettingsFile(const QString& path) {
    const std::optional<IniFile> ini = IniFile::load(path);
    if (!ini)
        return std::nullopt;
    return readRecord(*ini);
}

SaveResult WriteIniFile(const SettingsLocation& location) {
    std::optional<IniFile> ini = IniFile(NewFileContent);
    if (QFileInfo::exists(location.saveTo))
        ini = IniFile::load(location.saveTo);
    else if (QFileInfo::exists(location.readFrom))
        ini = IniFile::load(location.readFrom);
    // A file that exists but cannot be read is left alone rather than overwritten.
    if (!ini)
        return {QStringLiteral("it cannot be read, so it was left as it is")};
    writeRecord(*ini, Settings, WriteOrder::Close);
    QDir().mkpath(QFileInfo(location.saveTo).absolutePath());
    return ini->save(location.saveTo);
}

SaveResult WriteIniFile(const QString& fileName) {
    return WriteIniFile(SettingsLocationOf(fileName));
}

QStringList ListEntries(const QByteArray& content) {
    // An editor's byte-order mark would otherwise spoil the first entry.
    const QByteArray text =
        content.startsWith(Utf8ByteOrderMark) ? content.mid(Utf8ByteOrderMark.size()) : content;
    QStringList entries;
    for (const TextLine& line : splitLines(text))
        entries.append(decodeGbk(line.text));
    return entries;
}

bool LoadListFile(const QString& fileName, QStringList& entries) {
    const std::optional<QByteArray> content = readFileBytes(fileName);
    if (!content)
        return false;
    entries = ListEntries(*content);
    return true;
}

SaveResult SaveListFile(const QString& fileName, const QStringList& entries) {
    QByteArray content;
    for (const QString& entry : entries)
        content += encodeGbk(entry) + "\r\n";
    return replaceFileContent(fileName, content);
}
