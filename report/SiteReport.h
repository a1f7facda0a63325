#pragma once

#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include "commands/CardResults.h"
#include "settings/Settings.h"
#include "settings/TextFile.h"

// The report a technician hands over when a site is commissioned: which cards answered which
// command, their firmware versions and the firmware updates, as a PDF document.

// What the report is made of; the caller fills it.
struct SiteReport {
    QString site;              // the site's name, its title (by default the working folder's name)
    QDateTime made;            // when the report was made
    QList<CardResult> results; // every card result of the session, oldest first
    // The settings that matter, as name and value in the order shown: the link, the panel size.
    QList<QPair<QString, QString>> settings;
};

// The site a report is of unless named: the working folder's name (its path for the root).
QString DefaultSiteName();

// The settings a report shows: "link", the links the results went by, each once in the order
// they first come; and, when the settings are known, "panel size", "W x H pixels".
QList<QPair<QString, QString>> ReportSettings(const QList<CardResult>& results,
                                              const std::optional<SettingsRecord>& settings);

// The report as a PDF document of A4 pages in landscape (room for a column per command), its text
// in the font "WenQuanYi Micro Hei" where the system has it (Chinese included), otherwise a
// sans-serif one:
//   - the title with the site, and the date and time it was made;
//   - a table of the cards, in the order the results first name them: the card, the latest
//     firmware version any of its answers carried, and for each command its last outcome
//     ("answered", "no answer" with the reason in full, "not reached"); a command that did not
//     go to the card is left as "-";
//   - the firmware updates (IsFirmwareUpdate): each card's last one with its outcome, the
//     version shown from then on and the time; or a line saying there was none;
//   - per command the number of cards that answered, did not answer and were not reached,
//     each card by its last result, with the same as a bar (CountBar);
//   - the settings, name and value.
// Every text of the report is shown as it is, never read as markup. Needs a QGuiApplication.
QByteArray SiteReportPdf(const SiteReport& report);

// Writes SiteReportPdf to the file at path, replacing it only once written in full
// (replaceFileContent); the result says why when it could not.
SaveResult WriteSiteReport(const SiteReport& report, const QString& path);
