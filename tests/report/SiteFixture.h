#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include "report/ReportBuilder.h"
#include "report/ReportContent.h"

// Sites to make reports of, fed to the report as the journal feeds it, and the PDF's pages
// rendered as pictures.

// One run and its cards' outcomes.
struct SiteRun {
    ReportRun run;
    QList<ReportOutcome> outcomes;
};

ReportContent ContentOf(const ReportHeader& header, const QList<SiteRun>& runs);

// An outcome at minute minutes after 2026-12-16 09:00 (+08:00): answered with version, or
// failed (its reasons from the one table of failures), with the firmware check's words.
ReportOutcome Outcome(const QString& entry, CardFailure failure, int minutes,
                      const QString& version = {}, const QString& versionBefore = {},
                      const QString& detail = {});
QDateTime SiteTime(int minutes);

// The image the fixture's rollout sends, and its SHA-256.
inline const QString ImageName = QStringLiteral("app_v3.1B.bin");
inline const QString ImageSha256 =
    QStringLiteral("5f70bf18a086007016e948b04aed3b82103a36bea41755b6cddfaf10ace3c6ef");

// A commissioned site of 250 cards (10.0.1.1 to 10.0.1.250; with chinese, the site, its note
// and the technician in Chinese): the clocks set (12 cards did not answer), the message sent
// ("输出", 3 did not answer), the rollout of ImageName (5 came back still on 3.0A, 4 did not
// come back, 3 broke off the download, 8 were not reached) and one retry of the 20 that did not
// take it (12 took it), then the versions read. 23 cards need attention.
ReportContent CommissionedSite(bool chinese);
// The entry of the site's card number (1 to 250).
QString SiteCard(int number);

// The page of the PDF (1 for the first) as pdftoppm renders it at dpi; a null image when it
// could not.
QImage PdfPageImage(const QByteArray& pdf, int page, int dpi);
