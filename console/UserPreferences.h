// What the window remembers for the person using it, apart from the settings file that the
// cards' set-up lives in: its size and place, the caption language, the folder each file
// chooser was last in, the technician's name on the reports, how the firmware dialog rolls an
// image out, and the interval of the last watch.
#pragma once

#include <optional>

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

#include "console/CaptionLanguage.h"

// The preferences file: $XDG_CONFIG_HOME/ledcardtool/preferences.ini, or, when XDG_CONFIG_HOME
// is unset, empty or not an absolute path, $HOME/.config/ledcardtool/preferences.ini; empty when
// HOME gives no absolute path either, and then nothing is remembered.
QString UserPreferencesFile(
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// The folder belongs to the user running the program and they may write in it: not so for an
// installed program's folder such as /usr/bin.
bool IsOwnFolder(const QString& folder);

// Reads and writes the preferences file; each value is read when asked for and written at once.
// A file that cannot be read or written leaves the defaults.
class UserPreferences {
  public:
    explicit UserPreferences(const QString& file);

    // The window's geometry as QWidget::saveGeometry gives it; empty when none was kept.
    QByteArray windowGeometry() const;
    void setWindowGeometry(const QByteArray& geometry);

    // The captions chosen from the menu; nothing when the locale decides.
    std::optional<CaptionLanguage> captionLanguage() const;
    void setCaptionLanguage(CaptionLanguage language);

    // The technician's name the last report was made by; empty when none was given.
    QString technician() const;
    void setTechnician(const QString& name);

    // The folder the named file chooser was last in; empty when it was never used.
    QString folderOf(const QString& chooser) const;
    void setFolderOf(const QString& chooser, const QString& folder);

    // The firmware dialog's "One card first" and "Stop after failed cards" (0: never) as last
    // left; nothing when never kept.
    std::optional<bool> oneCardFirst() const;
    void setOneCardFirst(bool first);
    std::optional<int> stopAfterFailedCards() const;
    void setStopAfterFailedCards(int cards);

    // The interval the window's watch was last started with, in seconds; nothing when none was.
    std::optional<int> watchEverySeconds() const;
    void setWatchEverySeconds(int seconds);

  private:
    QString value(const QString& key) const;
    QByteArray bytes(const QString& key) const;
    void store(const QString& key, const QVariant& value);

    QString file_;
};

// The captions the person chose from the menu, or else those of the locale (CaptionLanguageOf):
// as the preferences keep them, or as the preferences file of the environment does.
CaptionLanguage UserCaptionLanguage(const UserPreferences& preferences,
                                    const QProcessEnvironment& environment);
CaptionLanguage UserCaptionLanguage(const QProcessEnvironment& environment);
