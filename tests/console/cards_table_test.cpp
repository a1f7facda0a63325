// The cards table: every card of the active list with its last outcome, following the commands
// while they run, sorted and filtered, copied as text, and the last command sent again to the
// rows chosen.

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "ConsoleCardsFixture.h"
#include "console/CardsDialog.h"
#include "console/CardsTableModel.h"

namespace {

// Cards on 127.63.2.x; 127.63.2.9 has no card, so it fails at once with no connection.
class CardsTable : public ConsoleCardsFixture {
  protected:
    CardsDialog* openTable(WindowPage& f) {
        f.Cards()->trigger();
        auto* dialog = f.window().findChild<CardsDialog*>();
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog && dialog->isVisible() && !dialog->isModal());
        return dialog;
    }
    // The table's column as shown, top to bottom.
    static QStringList column(const CardsDialog* table, int column) {
        QStringList texts;
        const QAbstractItemModel* shown = table->table->model();
        for (int row = 0; row < shown->rowCount(); ++row)
            texts << shown->index(row, column).data().toString();
        return texts;
    }
    static void select(CardsDialog* table, const QStringList& cards) {
        table->table->clearSelection();
        const QAbstractItemModel* shown = table->table->model();
        for (int row = 0; row < shown->rowCount(); ++row) {
            if (cards.contains(shown->index(row, CardsTableModel::Card).data().toString()))
                table->table->selectionModel()->select(
                    shown->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
};

TEST_F(CardsTable, FollowsTheCommandWhileItRunsThenSortsAndFilters) {
    const QStringList hosts{"127.63.2.1", "127.63.2.2", "127.63.2.9", "127.63.2.4"};
    WindowPage& f =
        openWithCards({"127.63.2.1", "127.63.2.2", "127.63.2.4"}, {"127.63.2.2:reply-bytes=10"});
    f.lbIPList()->clear();
    f.lbIPList()->addItems(hosts);
    CardsDialog* table = openTable(f);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(column(table, CardsTableModel::Card), hosts);
    EXPECT_EQ(column(table, CardsTableModel::Outcome), QStringList({"", "", "", ""}));

    // While the command runs, the rows of the cards done so far show their outcome: the table
    // is read as it tells of the second card's outcome.
    QStringList seenWhileRunning;
    QObject::connect(table->table->model(), &QAbstractItemModel::dataChanged, &f.window(), [&] {
        if (seenWhileRunning.isEmpty() && !f.runningCommand().isEmpty() &&
            !column(table, CardsTableModel::Outcome).value(1).isEmpty())
            seenWhileRunning = column(table, CardsTableModel::Outcome);
    });
    f.Button2()->click();
    EXPECT_EQ(seenWhileRunning.mid(0, 2), QStringList({"answered", "no answer: short reply"}));

    EXPECT_EQ(column(table, CardsTableModel::Outcome),
              QStringList(
                  {"answered", "no answer: short reply", "no answer: no connection", "answered"}));
    EXPECT_EQ(column(table, CardsTableModel::Version), QStringList({"3.0A", "", "", "3.0A"}));
    EXPECT_EQ(column(table, CardsTableModel::Link), QStringList({"TCP", "TCP", "TCP", "TCP"}));
    EXPECT_EQ(column(table, CardsTableModel::Command),
              QStringList({"Message", "Message", "Message", "Message"}));
    EXPECT_FALSE(
        table->table->model()->index(0, CardsTableModel::Outcome).data(Qt::DecorationRole).isNull())
        << "the outcome carries the mark's icon";

    table->table->sortByColumn(CardsTableModel::Outcome, Qt::DescendingOrder);
    EXPECT_EQ(column(table, CardsTableModel::Card),
              QStringList({"127.63.2.2", "127.63.2.9", "127.63.2.1", "127.63.2.4"}));
    table->onlyFailed->setChecked(true);
    EXPECT_EQ(column(table, CardsTableModel::Card), QStringList({"127.63.2.2", "127.63.2.9"}));
    table->onlyFailed->setChecked(false);
    table->table->sortByColumn(CardsTableModel::Card, Qt::AscendingOrder);
    EXPECT_EQ(column(table, CardsTableModel::Card),
              QStringList({"127.63.2.1", "127.63.2.2", "127.63.2.4", "127.63.2.9"}));

    // An edited list is a new set of cards, without outcomes.
    f.Button1()->click();
    f.moListEdit()->setPlainText("127.63.2.4\n127.63.2.5");
    f.Button4()->click();
    EXPECT_EQ(column(table, CardsTableModel::Card), QStringList({"127.63.2.4", "127.63.2.5"}));
    EXPECT_EQ(column(table, CardsTableModel::Outcome), QStringList({"", ""}));
}

// A later command the card does not answer leaves the version it reported last in the table,
// also once the table is closed and opened again; a card never tried is no card that did not
// answer.
TEST_F(CardsTable, KeepsTheLastVersionReportedAndHidesCardsNeverTried) {
    WindowPage& f = openWithCards({"127.63.5.1"}, {"127.63.5.1:stop-at-chunk=0"});
    f.Button2()->click();
    f.D1()->trigger(); // the unit-board program: its first chunk is not acknowledged
    CardsDialog* table = openTable(f);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(column(table, CardsTableModel::Outcome),
              QStringList{"download broke at chunk 0 of 13"});
    EXPECT_EQ(column(table, CardsTableModel::Version), QStringList{"3.0A"});
    table->close();
    f.lbIPList()->addItem("127.63.5.2");
    table = openTable(f);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(column(table, CardsTableModel::Version), QStringList({"3.0A", ""}));

    table->onlyFailed->setChecked(true);
    EXPECT_EQ(column(table, CardsTableModel::Card), QStringList{"127.63.5.1"});
}

TEST_F(CardsTable, CopiesAndSendsAgainToTheSelectedRows) {
    const QStringList hosts{"127.63.3.1", "127.63.3.2", "127.63.3.3"};
    WindowPage& f = openWithCards(hosts, {"127.63.3.2:reply-bytes=10"});
    CardsDialog* table = openTable(f);
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->sendAgain->isEnabled()) << "nothing selected, nothing sent yet";
    f.Button2()->click();
    const qsizetype sent = frames().size();
    ASSERT_EQ(sent, 3);

    select(table, {"127.63.3.2", "127.63.3.3"});
    const QStringList copied = table->selectedText().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(copied.size(), 2);
    EXPECT_TRUE(copied[0].startsWith("127.63.3.2\tTCP\tMessage\tno answer: short reply\t\t"))
        << copied[0].toStdString();
    EXPECT_TRUE(copied[1].startsWith("127.63.3.3\tTCP\tMessage\tanswered\t3.0A\t"));
    table->copy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), table->selectedText());

    ASSERT_TRUE(table->sendAgain->isEnabled());
    table->sendAgain->click();
    QStringList reached;
    for (const QJsonObject& frame : frames().mid(sent))
        reached << frame["card"].toString();
    EXPECT_EQ(reached, QStringList({"127.63.3.2", "127.63.3.3"}));
    EXPECT_TRUE(logLines().contains("Send again: Message to the 2 selected cards"));
    EXPECT_EQ(f.window().findChildren<CardsDialog*>().size(), 1);
    f.Cards()->trigger();
    EXPECT_EQ(f.window().findChildren<CardsDialog*>().size(), 1) << "one table, raised again";
}

} // namespace
