#pragma once

#include <array>
#include <map>
#include <optional>

#include <QString>
#include <QStringList>

#include "protocol/Tables.h"
#include "settings/TextFile.h"

// The process-wide settings record. Field names are the keys of the settings file.
struct SettingsRecord {
    // [COMUNICATION]
    int ComType = 0;
    int ComSelect = 0;
    int ComBaud = 0;
    // How many cards a fan-out over TCP serves at once. Read when present, never written, so
    // it stays as set by hand.
    int FanOutParallel = 0;
    // Seconds a card is given to come back running new firmware (read only).
    int VerifyWait = 0;
    // [TIMER]
    int Interval = 0;
    // [MODE]
    int Move1 = 0, Speed1 = 0, Pause1 = 0, Font1 = 0;
    int Move2 = 0, Speed2 = 0, Pause2 = 0, Font2 = 0;
    // [LED]
    int LEDRow = 0, LEDCol = 0, LEDColour = 0, LEDBaud = 0, LEDAddr = 0;
    QString IP, SN, GW, BC;
    // [AREA]
    int AreaNumber = 0;
    int Area1X = 0, Area1Y = 0, Area1Xx = 0, Area1Yy = 0;
    int Area2X = 0, Area2Y = 0, Area2Xx = 0, Area2Yy = 0;
    int Area3X = 0, Area3Y = 0, Area3Xx = 0, Area3Yy = 0;
    int Area4X = 0, Area4Y = 0, Area4Xx = 0, Area4Yy = 0;
    // [UNIT]
    int Loop = 0, Pause = 0, Speed = 0;
    // [TTS]
    int Volume = 0, pacing = 0, Speaker = 0;
    // [DEBUG]
    int DebugOption = 0, UserType = 0;
    // [CHARCODE]
    int CharCode = 0;
    // Keys "Com<n>" of [COMUNICATION]: the device path of serial port n, when one is named
    // (a USB adapter, a pseudo-terminal). The save writes those the serial dialog changed; the
    // file keeps every other such key.
    std::map<int, QString> ComDevices;

    bool operator==(const SettingsRecord&) const = default;
};

extern SettingsRecord Settings;

inline constexpr std::array<int, 3> BaudTable{9600, 115200, 57600};

// The speed a baud index stands for; 0 for an index outside the baud table, which the serial
// port refuses.
int BaudRate(int baudIndex);
// The index of a speed in the baud table; nothing for a speed the table does not hold.
std::optional<int> BaudIndexOf(int baud);

// The device of serial port n ("Com<n>"): the path the settings name for it, otherwise
// /dev/ttyS<n-1>.
QString SerialDevicePath(const SettingsRecord& settings, int port);
inline constexpr std::array<int, 3> ColourTable{1, 2, 3};

inline const QString SettingsFileName = QStringLiteral("kestrune3.0.ini");
inline const QString IpListFileName = QStringLiteral("IPList.lst");
inline const QString AddrListFileName = QStringLiteral("AddrList.lst");

// Where the settings are read from at start-up and saved to at close.
struct SettingsLocation {
    QString readFrom;
    QString saveTo; // when it does not exist yet, it starts from readFrom's content
    // The settings file beside the program could not take the changes, which go to the per-user
    // file instead: the window says so once at start-up.
    bool redirected = false;
};

// Where a program in programFolder keeps its settings file:
// - a settings file beside the program is always read; it takes the changes when it can be
//   replaced (it is writable, and so is its folder, for the temporary file);
// - otherwise the changes go to "ledcardtool" in the user's configuration folder
//   ($XDG_CONFIG_HOME, by default ~/.config), and that file is read from then on;
// - with no file beside the program, a writable program folder that is not a system folder
//   under /usr (a portable copy) gets one; otherwise the user's configuration folder does.
SettingsLocation SettingsLocationIn(const QString& programFolder, const QString& fileName);

// The location of the running program's settings file: a relative name resolves against the
// executable's folder (SettingsLocationIn); an absolute name is taken as it is for both.
SettingsLocation SettingsLocationOf(const QString& fileName);

// The values a new settings file is given, without any file being read or written.
SettingsRecord FirstRunSettings();

// The settings in the file at path, read as ReadIniFile reads them, without creating or changing
// any file; nothing when the file cannot be read.
std::optional<SettingsRecord> ReadSettingsFile(const QString& path);
// The settings a settings file's content gives, as ReadSettingsFile reads them.
SettingsRecord SettingsFrom(const QByteArray& content);

// Loads Settings from the location's file, creating the file to save to (and its folder) with
// first-run values when there is none to read.
// Returns false when a missing file could not be created or an existing one could not be read
// (Settings then holds the read defaults).
bool ReadIniFile(const SettingsLocation& location);
bool ReadIniFile(const QString& fileName);
// Writes Settings back, changing only the lines of its own keys; fails, saying why, when the file
// could not be read or written (a file that cannot be read is never overwritten). A file to save
// to that does not exist yet starts from the file read, so hand-written keys survive the move.
SaveResult WriteIniFile(const SettingsLocation& location);
SaveResult WriteIniFile(const QString& fileName);

// The entries of a list file's content: one per line, lines ending at CR LF, LF or CR, in GBK,
// after a UTF-8 byte-order mark when the file starts with one.
QStringList ListEntries(const QByteArray& content);
// Replaces entries with the lines of the list file (ListEntries); false (entries untouched) when
// it is absent or unreadable.
bool LoadListFile(const QString& fileName, QStringList& entries);
// Writes every entry followed by CR LF, replacing the file; fails, saying why, when it cannot be
// written.
SaveResult SaveListFile(const QString& fileName, const QStringList& entries);
