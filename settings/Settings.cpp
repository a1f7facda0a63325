#include "settings/Settings.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "settings/IniFile.h"
#include "settings/TextFile.h"

SettingsRecord Settings;

namespace {

const QByteArray NewFileContent = QByteArrayLiteral("[TIMER]\r\n");

// The first run writes the TTS section before DEBUG and the speech rate as "pacing"; the save
// at close writes DEBUG before TTS and the rate as "Pacing".
enum class WriteOrder { FirstRun, Close };

SettingsRecord readRecord(const IniFile& ini) {
    SettingsRecord s;
    auto number = [&ini](const char* section, const char* key, int defaultValue) {
        return ini.readInteger(QString::fromLatin1(section), QString::fromLatin1(key),
                               defaultValue);
    };
    auto text = [&ini](const char* section, const char* key, const char* defaultValue) {
        return ini.readString(QString::fromLatin1(section), QString::fromLatin1(key),
                              QString::fromLatin1(defaultValue));
    };

    s.ComType = number("COMUNICATION", "ComType", 1);
    s.ComSelect = number("COMUNICATION", "ComSelect", 1);
    s.ComBaud = number("COMUNICATION", "ComBaud", 2);
    s.Interval = number("TIMER", "Interval", 30);

    s.Move1 = number("MODE", "Move1", 1);
    s.Speed1 = number("MODE", "Speed1", 1);
    s.Pause1 = number("MODE", "Pause1", 1);
    s.Font1 = number("MODE", "Font1", 1);
    s.Move2 = number("MODE", "Move2", 1);
    s.Speed2 = number("MODE", "Speed2", 1);
    s.Pause2 = number("MODE", "Pause2", 2);
    s.Font2 = number("MODE", "Font2", 0);

    s.LEDRow = number("LED", "LEDRow", 64);
    s.LEDCol = number("LED", "LEDCol", 64);
    s.LEDColour = number("LED", "LEDColour", 1);
    s.LEDBaud = number("LED", "LEDBaud", 2);
    s.LEDAddr = number("LED", "LEDAddr", 1);
    s.IP = text("LED", "IP", "192.168.1.99");
    s.SN = text("LED", "SN", "255.255.255.0");
    s.GW = text("LED", "GW", "192.168.1.254");
    s.BC = text("LED", "BC", "192.168.1.255");

    s.AreaNumber = number("AREA", "AreaNumber", 2);
    s.Area1X = number("AREA", "Area1X", 0);
    s.Area1Y = number("AREA", "Area1Y", 0);
    s.Area1Xx = number("AREA", "Area1Xx", 63);
    s.Area1Yy = number("AREA", "Area1Yy", 15);
    s.Area2X = number("AREA", "Area2X", 0);
    s.Area2Y = number("AREA", "Area2Y", 16);
    s.Area2Xx = number("AREA", "Area2Xx", 63);
    s.Area2Yy = number("AREA", "Area2Yy", 31);
    s.Area3X = number("AREA", "Area3X", 0);
    s.Area3Y = number("AREA", "Area3Y", 32);
    s.Area3Xx = number("AREA", "Area3Xx", 63);
    s.Area3Yy = number("AREA", "Area3Yy", 47);
    s.Area4X = number("AREA", "Area4X", 0);
    s.Area4Y = number("AREA", "Area4Y", 48);
    s.Area4Xx = number("AREA", "Area4Xx", 63);
    s.Area4Yy = number("AREA", "Area4Yy", 63);

    s.Loop = number("UNIT", "Loop", 5);
    s.Pause = number("UNIT", "Pause", 10);
    s.Speed = number("UNIT", "Speed", 8);

    s.Volume = number("TTS", "Volume", 5);
    s.pacing = number("TTS", "pacing", 5);
    s.Speaker = number("TTS", "Speaker", 0);

    s.DebugOption = number("DEBUG", "DebugOption", 0);
    s.UserType = number("DEBUG", "UserType", 1);
    s.CharCode = number("CHARCODE", "CharCode", 0);

    // "Com<n>" names the device of serial port n; ComType, ComSelect and ComBaud do not match.
    for (const QString& key : ini.keys(u"COMUNICATION")) {
        if (!key.startsWith(QLatin1StringView("Com"), Qt::CaseInsensitive))
            continue;
        const QStringView digits = QStringView(key).mid(3);
        bool ok = false;
        const int port = digits.toInt(&ok, 10);
        const bool onlyDigits =
            !digits.isEmpty() &&
            std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
        const QString device = ini.readString(u"COMUNICATION", key, QString());
        if (ok && onlyDigits && port > 0 && !device.isEmpty())
            s.ComDevices.emplace(port, device);
    }
    return s;
}

void writeRecord(IniFile& ini, const SettingsRecord& s, WriteOrder order) {
    auto number = [&ini](const char* section, const char* key, int value) {
        ini.writeInteger(QString::fromLatin1(section), QString::fromLatin1(key), value);
    };
    auto text = [&ini](const char* section, const char* key, const QString& value) {
        ini.writeString(QString::fromLatin1(section), QString::fromLatin1(key), value);
    };

    number("COMUNICATION", "ComType", s.ComType);
    number("COMUNICATION", "ComSelect", s.ComSelect);
    number("COMUNICATION", "ComBaud", s.ComBaud);
    number("TIMER", "Interval", s.Interval);

    number("MODE", "Move1", s.Move1);
    number("MODE", "Speed1", s.Speed1);
    number("MODE", "Pause1", s.Pause1);
    number("MODE", "Font1", s.Font1);
    number("MODE", "Move2", s.Move2);
    number("MODE", "Speed2", s.Speed2);
    number("MODE", "Pause2", s.Pause2);
    number("MODE", "Font2", s.Font2);

    number("LED", "LEDRow", s.LEDRow);
    number("LED", "LEDCol", s.LEDCol);
    number("LED", "LEDColour", s.LEDColour);
    // The card's serial settings always start from 57600 baud and address 1.
    number("LED", "LEDBaud", 2);
    number("LED", "LEDAddr", 1);
    text("LED", "IP", s.IP);
    text("LED", "SN", s.SN);
    text("LED", "GW", s.GW);
    text("LED", "BC", s.BC);

    number("AREA", "AreaNumber", s.AreaNumber);
    number("AREA", "Area1X", s.Area1X);
    number("AREA", "Area1Y", s.Area1Y);
    number("AREA", "Area1Xx", s.Area1Xx);
    number("AREA", "Area1Yy", s.Area1Yy);
    number("AREA", "Area2X", s.Area2X);
    number("AREA", "Area2Y", s.Area2Y);
    number("AREA", "Area2Xx", s.Area2Xx);
    number("AREA", "Area2Yy", s.Area2Yy);
    number("AREA", "Area3X", s.Area3X);
    number("AREA", "Area3Y", s.Area3Y);
    number("AREA", "Area3Xx", s.Area3Xx);
    number("AREA", "Area3Yy", s.Area3Yy);
    number("AREA", "Area4X", s.Area4X);
    number("AREA", "Area4Y", s.Area4Y);
    number("AREA", "Area4Xx", s.Area4Xx);
    number("AREA", "Area4Yy", s.Area4Yy);

    number("UNIT", "Pause", s.Pause);
    number("UNIT", "Loop", s.Loop);
    number("UNIT", "Speed", s.Speed);

    auto writeTts = [&] {
        number("TTS", "Volume", s.Volume);
        number("TTS", order == WriteOrder::FirstRun ? "pacing" : "Pacing", s.pacing);
        number("TTS", "Speaker", s.Speaker);
    };
    auto writeDebug = [&] { number("DEBUG", "DebugOption", s.DebugOption); };
    if (order == WriteOrder::FirstRun) {
        writeTts();
        writeDebug();
    } else {
        writeDebug();
        writeTts();
    }
}

} // namespace

QString settingsFilePath(const QString& fileName) {
    if (QDir::isAbsolutePath(fileName))
        return fileName;
    return QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
}

bool ReadIniFile(const QString& fileName) {
    const QString path = settingsFilePath(fileName);
    if (!QFileInfo::exists(path)) {
        // First run: the read defaults, except the custom message's stay time and font.
        SettingsRecord firstRun = readRecord(IniFile());
        firstRun.Pause1 = 2;
        firstRun.Font1 = 0;
        IniFile ini(NewFileContent);
        writeRecord(ini, firstRun, WriteOrder::FirstRun);
        const bool saved = ini.save(path);
        Settings = readRecord(saved ? ini : IniFile());
        return saved;
    }
    const std::optional<IniFile> ini = IniFile::load(path);
    Settings = readRecord(ini.value_or(IniFile()));
    return ini.has_value();
}

bool WriteIniFile(const QString& fileName) {
    const QString path = settingsFilePath(fileName);
    std::optional<IniFile> ini = IniFile(NewFileContent);
    if (QFileInfo::exists(path))
        ini = IniFile::load(path);
    // A file that exists but cannot be read is left alone rather than overwritten.
    if (!ini)
        return false;
    writeRecord(*ini, Settings, WriteOrder::Close);
    return ini->save(path);
}

bool LoadListFile(const QString& fileName, QStringList& entries) {
    const std::optional<QByteArray> content = readFileBytes(fileName);
    if (!content)
        return false;
    entries.clear();
    for (const TextLine& line : splitLines(*content))
        entries.append(decodeGbk(line.text));
    return true;
}

bool SaveListFile(const QString& fileName, const QStringList& entries) {
    QByteArray content;
    for (const QString& entry : entries)
        content += encodeGbk(entry) + "\r\n";
    return replaceFileContent(fileName, content);
}
