// A card's outcome in the window's words: its mark beside the list entry (icon and short text),
// its tooltip, its row of the cards table and of the exported results, in Chinese and in
// English, the words following a switch of the captions at once; and the table's filter, which
// shows exactly the cards that need attention.

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QLibraryInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

#include "ConsoleFixture.h"
#include "console/CaptionLanguage.h"
#include "console/CardsDialog.h"
#include "console/CardsTableModel.h"
#include "console/MarkDelegate.h"

namespace {

struct WordsRow {
    const char* entry = "";
    CardOutcome outcome = {}; // its entry is the row's
    MarkKind kind = {};
    const char* mark = "";    // beside the entry, in English
    const char* words = "";   // the tooltip's and the table's words, in English
    const char* detail = "";  // the tooltip's line after the words, when the words lack it
    const char* markZh = "";  // in Chinese
    const char* wordsZh = ""; // in Chinese
    const char* csv = "";     // the results file's outcome, reason and version, in any language
};

const WordsRow Rows[] = {
    {.entry = "127.0.0.2",
     .outcome = {.failure = CardFailure::None, .version = "ver:3.0A"},
     .kind = MarkKind::Answered,
     .mark = "ok 3.0A",
     .words = "answered",
     .markZh = "正常 3.0A",
     .wordsZh = "已应答",
     .csv = R"("answered","","3.0A")"},
    {.entry = "127.0.0.3",
     .outcome = {.failure = CardFailure::None,
                 .version = "ver:3.1B",
                 .versionBefore = "ver:3.0A",
                 .detail = "running 3.1B (was 3.0A)"},
     .kind = MarkKind::Answered,
     .mark = "ok 3.1B",
     .words = "answered",
     .detail = "running 3.1B (was 3.0A)",
     .markZh = "正常 3.1B",
     .wordsZh = "已应答",
     .csv = R"("answered","","3.1B")"},
    // Answered, but did not take the image: a warning, not a silent card.
    {.entry = "127.0.0.4",
     .outcome = {.failure = CardFailure::SameVersion,
                 .version = "ver:3.0A",
                 .versionBefore = "ver:3.0A",
                 .detail = "answered, still running 3.0A"},
     .kind = MarkKind::Warning,
     .mark = "still 3.0A",
     .words = "answered, still running 3.0A",
     .markZh = "仍为 3.0A",
     .wordsZh = "已应答，仍运行 3.0A",
     .csv = R"("answered, not updated","same-version","3.0A")"},
    {.entry = "127.0.0.5",
     .outcome = {.failure = CardFailure::NoReply,
                 .versionBefore = "ver:3.0A",
                 .detail = "download broke at chunk 2 of 128"},
     .kind = MarkKind::NoAnswer,
     .mark = "broke at chunk 2",
     .words = "no answer: download broke at chunk 2 of 128",
     .markZh = "第 2 块中断",
     .wordsZh = "下载在第 2 块中断（共 128 块）",
     .csv = R"("no answer","no-reply","")"},
    {.entry = "127.0.0.6",
     .outcome = {.failure = CardFailure::NoReply},
     .kind = MarkKind::NoAnswer,
     .mark = "no reply",
     .words = "no answer: no reply",
     .markZh = "无应答",
     .wordsZh = "无应答",
     .csv = R"("no answer","no-reply","")"},
    {.entry = "127.0.0.7",
     .outcome = {.failure = CardFailure::NotReached},
     .kind = MarkKind::NotReached,
     .mark = "not reached",
     .words = "not reached: the command ended before its turn",
     .markZh = "未轮到",
     .wordsZh = "未轮到：命令在轮到它之前已结束",
     .csv = R"("not reached","not-reached","")"},
};
// A line of the list that no command has tried.
const char* const NeverTried = "127.0.0.8";

class WindowWords : public ConsoleFixture {
  protected:
    // The window with the rows' cards in its IP list, each marked by one run of "UPDATE ALL", and
    // the cards table open.
    WindowPage& openMarked() {
        WindowPage& f = openForm();
        f.setCaptionCatalogues(&catalogues);
        f.CaptionsDesign()->trigger();
        QStringList lines;
        for (const WordsRow& row : Rows)
            lines << row.entry;
        f.lbIPList()->clear();
        f.lbIPList()->addItems(lines + QStringList{NeverTried});
        f.commandPort().startRun({.name = "UPDATE ALL", .targets = {.lines = lines}});
        for (const WordsRow& row : Rows) {
            CardOutcome outcome = row.outcome;
            outcome.entry = row.entry;
            f.commandPort().cardDone(outcome);
        }
        f.commandPort().endRun({"finished"});
        f.Cards()->trigger();
        table = f.window().findChild<CardsDialog*>();
        return f;
    }

    // The marks, tooltips and table rows of every row, in English or in Chinese.
    void expectWords(WindowPage& f, bool chinese) {
        QCoreApplication::processEvents(); // the change of language is posted
        const auto& model = *f.named<CardsTableModel>("ipCards");
        const QAbstractItemModel* shown = table->table->model();
        for (int row = 0; row < int(std::size(Rows)); ++row) {
            const WordsRow& r = Rows[row];
            SCOPED_TRACE(r.entry);
            const QListWidgetItem* item = f.lbIPList()->item(row);
            const QString words = QString::fromUtf8(chinese ? r.wordsZh : r.words);
            EXPECT_EQ(item->data(MarkTextRole).toString(),
                      QString::fromUtf8(chinese ? r.markZh : r.mark));
            EXPECT_EQ(item->icon().cacheKey(), model.icon(r.kind).cacheKey());
            const QString detail = *r.detail ? u'\n' + QString(r.detail) : QString();
            EXPECT_EQ(item->toolTip().section('\n', 2), words + detail)
                << item->toolTip().toStdString();
            const QModelIndex outcome = model.index(row, CardsTableModel::Outcome);
            EXPECT_EQ(outcome.data().toString(), words);
            EXPECT_EQ(outcome.data(Qt::ToolTipRole).toString(), words + detail);
        }
        // The table sorted by its outcomes is sorted anew in the language's words (the card
        // never tried, with none, aside).
        QStringList outcomes;
        for (int row = 0; row < shown->rowCount(); ++row)
            outcomes << shown->index(row, CardsTableModel::Outcome).data().toString();
        outcomes.removeAll(QString());
        EXPECT_TRUE(std::is_sorted(outcomes.begin(), outcomes.end(),
                                   [](const QString& a, const QString& b) {
                                       return QString::localeAwareCompare(a, b) < 0;
                                   }))
            << outcomes.join(" | ").toStdString();
        EXPECT_EQ(shown->headerData(CardsTableModel::Outcome, Qt::Horizontal).toString(),
                  chinese ? "结果" : "Outcome");
        EXPECT_EQ(table->onlyFailed->text(),
                  chinese ? "只显示需要处理的控制卡" : "Only the cards that need attention");
        EXPECT_EQ(table->sendAgain->text(),
                  chinese ? "向所选控制卡重发" : "Send again to selected");
        // A card that answered but did not take the image is no card that did not answer.
        EXPECT_EQ(
            f.StatusText()->toolTip(),
            chinese ? "全部升级：6 个中 3 个已应答；未应答：2 无应答, 1 未轮到；已应答但未更新：1 "
                      "版本未变"
                    : "UPDATE ALL: 3 of 6 answered; did not: 2 no reply, 1 not reached; "
                      "answered, not updated: 1 same version")
            << f.StatusText()->toolTip().toStdString();
    }

    CaptionCatalogues catalogues{true,
                                 {QStringLiteral(LEDTOOL_CATALOGUE_DIR)},
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    CardsDialog* table = nullptr;
};

// Each outcome in Chinese, then in English and in Chinese again as the captions are chosen from
// the menu, without a restart.
TEST_F(WindowWords, MarksTooltipsAndTableSayTheOutcomeInTheCaptionsLanguage) {
    WindowPage& f = openMarked();
    ASSERT_NE(table, nullptr);
    table->table->sortByColumn(CardsTableModel::Outcome, Qt::AscendingOrder);
    expectWords(f, true);
    f.CaptionsEnglish()->trigger();
    expectWords(f, false);
    f.CaptionsDesign()->trigger();
    expectWords(f, true);

    // The warning sign is a mark of its own, not the silent card's cross.
    const auto& model = *f.named<CardsTableModel>("ipCards");
    EXPECT_NE(model.icon(MarkKind::Warning).pixmap(16).toImage(),
              model.icon(MarkKind::NoAnswer).pixmap(16).toImage());
    EXPECT_TRUE(f.lbIPList()->item(int(std::size(Rows)))->icon().isNull()) << "never tried";
}

// The filter leaves out the cards that answered and the card never tried; the card that answered
// but did not take the image stays.
TEST_F(WindowWords, FilterShowsExactlyTheCardsThatNeedAttention) {
    openMarked();
    ASSERT_NE(table, nullptr);
    table->onlyFailed->setChecked(true);
    QStringList shown;
    for (int row = 0; row < table->table->model()->rowCount(); ++row)
        shown << table->table->model()->index(row, CardsTableModel::Card).data().toString();
    EXPECT_EQ(shown, QStringList({"127.0.0.4", "127.0.0.5", "127.0.0.6", "127.0.0.7"}));
}

// The results file says the outcomes in English whatever the captions' language.
TEST_F(WindowWords, ExportSaysTheOutcomesInEnglish) {
    WindowPage& f = openMarked();
    chosenFile = path("results.csv");
    answerResultsDialogs();
    f.ExportResults()->trigger();
    const QList<QByteArray> rows = readFile("results.csv").split('\n');
    ASSERT_EQ(rows.size(), qsizetype(std::size(Rows)) + 2) << "the header, a row each, the end";
    for (int row = 0; row < int(std::size(Rows)); ++row) {
        const WordsRow& r = Rows[row];
        EXPECT_TRUE(rows[row + 1].startsWith(QByteArray("\"") + r.entry +
                                             "\",\"TCP\",\"UPDATE ALL\"," + r.csv + ","))
            << rows[row + 1].toStdString();
        if (!r.outcome.detail.isEmpty()) {
            EXPECT_TRUE(rows[row + 1].endsWith("\"" + r.outcome.detail.toUtf8() + "\"\r"))
                << rows[row + 1].toStdString();
        }
    }
}

} // namespace
