// The site report as a technician reads it: the PDF read back with pdftotext.

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "report/SiteReport.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestFiles.h"

namespace {

CardResult result(const QString& command, const QString& card, CardFailure failure,
                  const QString& version = {}) {
    // The time is the same for each result, which lets the firmware row expected below spell out
    // 09:15:30.
    return {
        command, "TCP", {card, failure, version}, QDateTime(QDate(2026, 12, 16), QTime(9, 15, 30))};
}

// Seven results over four cards and four commands leave pairs that never ran, which the table
// shows as "-". The first card reports 3.0A and later 4.1B, so the report has to pick the later
// version.
SiteReport siteReport() {
    // The %2 here and the %1 in a card entry look like QString::arg markers, so filling them in
    // after the text is inserted would spoil them.
    return {"停车场北 %2 North",
            QDateTime(QDate(2026, 12, 16), QTime(10, 5)),
            {result("clock", "10.0.0.21", CardFailure::None, "ver:3.0A"),
             result("clock", "10.0.0.22", CardFailure::NoReply),
             result("clock", "10.0.0.23", CardFailure::NotReached),
             result("UPDATE ALL", "10.0.0.21", CardFailure::None),
             result("UPDATE ALL", "10.0.0.22", CardFailure::ShortReply),
             result("FirmwareVersion", "10.0.0.21", CardFailure::None, "ver:4.1B"),
             result("输出", "<b>%1</b>", CardFailure::NoConnection)},
            {{"link", "TCP"}, {"panel size", "192 x 32 pixels"}}};
}

TEST(SiteReport, PdfShowsCardsVersionsFirmwareCountsAndSettings) {
    const QString text = PdfText(SiteReportPdf(siteReport()));
    ASSERT_FALSE(text.isEmpty()) << "pdftotext read nothing";

    // The command columns follow the order in which the commands first appear: clock, UPDATE ALL,
    // FirmwareVersion, 输出. In the counts, a short reply or a missing connection is "did not
    // answer"; only NotReached goes into the last number.
    for (const char* shown :
         {"Site report: 停车场北 %2 North", "Made 2026-12-16 10:05:00.", "4 cards, 4 commands",
          // A card: its version, then its last outcome in each command.
          "10.0.0.21 4.1B answered answered answered -",
          "10.0.0.22 no answer: no reply no answer: short reply - -", "10.0.0.23 not reached - - -",
          // A card entry and a command name are text, never markup.
          "<b>%1</b>", "no answer: no connection",
          // The firmware update, with the version read after it.
          "10.0.0.21 UPDATE ALL answered 4.1B 2026-12-16 09:15:30",
          "10.0.0.22 UPDATE ALL no answer: short reply",
          // Answered, did not answer, not reached.
          "clock 1 1 1", "UPDATE ALL 1 1 0", "FirmwareVersion 1 0 0", "输出 0 1 0", "link TCP",
          "panel size 192 x 32 pixels"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    }
}

TEST(SiteReport, WithoutFirmwareUpdateSaysSo) {
    SiteReport report = siteReport();
    // The FirmwareVersion result stays, so reading a version must not pass for an update.
    report.results.removeIf([](const CardResult& r) { return r.command == "UPDATE ALL"; });
    EXPECT_TRUE(PdfText(SiteReportPdf(report)).contains("No firmware update was run."));
}

TEST(SiteReport, IsWrittenWholeOrSaysWhy) {
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    // An older file is already there, so the save has to replace its content and not just create a
    // file.
    ASSERT_TRUE(WriteFileBytes(path, "old"));

    ASSERT_TRUE(WriteSiteReport(siteReport(), path));
    EXPECT_TRUE(ReadFileBytes(path).startsWith("%PDF-"));

    // The folder "missing" does not exist, so this save must fail and give a reason.
    const SaveResult refused = WriteSiteReport(siteReport(), dir.filePath("missing/report.pdf"));
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.failure.isEmpty());
}

} // namespace
