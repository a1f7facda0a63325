/*
 * Keeps a user's preferences in an INI file whose place comes from the environment. Each read or
 * write opens the file through a short-lived QSettings, so no value is cached in the object. With
 * an empty file name, reads give empty values and writes do nothing, which lets the program run
 * without a place to store them. Getters that return an optional leave the default to the caller
 * when a value is absent or not understood.
 */
#include "console/UserPreferences.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

// These keys and values are what existing preference files contain; after a change here, stored
// choices would no longer be found.
const QString GeometryKey = QStringLiteral("window/geometry");
const QString LanguageKey = QStringLiteral("window/captions");
const QString TechnicianKey = QStringLiteral("report/technician");
const QString DesignValue = QStringLiteral("design");
const QString EnglishValue = QStringLiteral("english");
const QString OneCardFirstKey = QStringLiteral("firmware/oneCardFirst");
const QString StopAfterKey = QStringLiteral("firmware/stopAfterFailedCards");
const QString WatchEveryKey = QStringLiteral("watch/everySeconds");

QString folderKey(const QString& chooser) {
    // Gives each chooser its own remembered folder: "report" is kept under "folders/report".
    return QStringLiteral("folders/") + chooser;
}

bool isAbsolute(const QString& path) {
    // An unset variable arrives as an empty string and is refused. A relative path is refused too,
    // since it would change with the working folder.
    return !path.isEmpty() && QDir::isAbsolutePath(path);
}

} // namespace

QString UserPreferencesFile(const QProcessEnvironment& environment) {
    const QString config = environment.value(QStringLiteral("XDG_CONFIG_HOME"));
    // XDG_CONFIG_HOME wins when absolute: "/data/cfg" gives
    // "/data/cfg/ledcardtool/preferences.ini". Otherwise HOME is tried, with ".config" added.
    if (isAbsolute(config))
        return QDir::cleanPath(config + QStringLiteral("/ledcardtool/preferences.ini"));
    const QString home = environment.value(QStringLiteral("HOME"));
    if (isAbsolute(home))
        return QDir::cleanPath(home + QStringLiteral("/.config/ledcardtool/preferences.ini"));
    // The empty name turns storage off in value(), bytes() and store().
    return {};
}

CaptionLanguage UserCaptionLanguage(const UserPreferences& preferences,
                                    const QProcessEnvironment& environment) {
    // A stored choice goes before the language of the environment.
    return preferences.captionLanguage().value_or(CaptionLanguageOf(environment));
}

CaptionLanguage UserCaptionLanguage(const QProcessEnvironment& environment) {
    return UserCaptionLanguage(UserPreferences(UserPreferencesFile(environment)), environment);
}

bool IsOwnFolder(const QString& folder) {
    const QFileInfo info(folder);
    // Compares with the effective user, the one that file access is checked against. A missing
    // path already fails at isDir().
    return info.isDir() && info.ownerId() == ::geteuid() && info.isWritable();
}

UserPreferences::UserPreferences(const QString& file) : file_(file) {}

QByteArray UserPreferences::windowGeometry() const {
    return bytes(GeometryKey);
}

void UserPreferences::setWindowGeometry(const QByteArray& geometry) {
    store(GeometryKey, geometry);
}

std::optional<CaptionLanguage> UserPreferences::captionLanguage() const {
    const QString language = value(LanguageKey);
    if (language == DesignValue)
        return CaptionLanguage::Design;
    if (language == EnglishValue)
        return CaptionLanguage::English;
    // Covers both a missing entry and an unknown word, so the caller falls back to its default.
    return std::nullopt;
}

void UserPreferences::setCaptionLanguage(CaptionLanguage language) {
    store(LanguageKey, language == CaptionLanguage::English ? EnglishValue : DesignValue);
}

QString UserPreferences::technician() const {
    return value(TechnicianKey);
}

void UserPreferences::setTechnician(const QString& name) {
    store(TechnicianKey, name);
}

QString UserPreferences::folderOf(const QString& chooser) const {
    return value(folderKey(chooser));
}

void UserPreferences::setFolderOf(const QString& chooser, const QString& folder) {
    store(folderKey(chooser), folder);
}

std::optional<bool> UserPreferences::oneCardFirst() const {
    const QString first = value(OneCardFirstKey);
    // A stored bool is read back as the text "true" or "false". Other text, such as "1", counts as
    // no choice.
    if (first == QLatin1String("true"))
        return true;
    if (first == QLatin1String("false"))
        return false;
    return std::nullopt;
}

void UserPreferences::setOneCardFirst(bool first) {
    store(OneCardFirstKey, first);
}

std::optional<int> UserPreferences::stopAfterFailedCards() const {
    bool number = false;
    const int cards = value(StopAfterKey).toInt(&number);
    // An absent entry fails the conversion. Zero passes as a real choice; negative counts are
    // dropped.
    if (!number || cards < 0)
        return std::nullopt;
    return cards;
}

void UserPreferences::setStopAfterFailedCards(int cards) {
    store(StopAfterKey, cards);
}

std::optional<int> UserPreferences::watchEverySeconds() const {
    bool number = false;
    const int seconds = value(WatchEveryKey).toInt(&number);
    // Only the conversion is checked, so zero and negative numbers reach the caller as stored.
    return number ? std::optional(seconds) : std::nullopt;
}

void UserPreferences::setWatchEverySeconds(int seconds) {
    store(WatchEveryKey, seconds);
}

QString UserPreferences::value(const QString& key) const {
    if (file_.isEmpty())
        return {};
    // A missing key gives an empty string, so it looks the same as an entry stored empty.
    return QSettings(file_, QSettings::IniFormat).value(key).toString();
}

QByteArray UserPreferences::bytes(const QString& key) const {
    if (file_.isEmpty())
        return {};
    // The geometry is binary data, so it is fetched as bytes and not passed through a string.
    return QSettings(file_, QSettings::IniFormat).value(key).toByteArray();
}

void UserPreferences::store(const QString& key, const QVariant& value) {
    if (file_.isEmpty())
        return;
    // The temporary QSettings ends with this statement, and its destructor writes the change to
    // the file.
    QSettings(file_, QSettings::IniFormat).setValue(key, value);
}
