// "Find cards…" in the network dialog: a scan of the broadcast box's network, in a private
// namespace, and the list from which the operator adds the cards found to the IP list.

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "ConsoleFixture.h"
#include "console/FoundCardsDialog.h"
#include "tests/support/PrivateNetwork.h"
#include "tests/support/transport_support.h"

namespace {

class FindCards : public ConsoleFixture {
  protected:
    // Three answering cards and a silent one on the private network.
    void SetUp() override {
        ConsoleFixture::SetUp();
        const QString failure = EnterPrivateNetwork(4);
        if (!failure.isEmpty())
            GTEST_SKIP() << failure.toStdString();
        ASSERT_TRUE(sim.start({"--allow-any-address", "--broadcast", PrivateBroadcast, "--card",
                               PrivateHost(1), "--card", PrivateHost(2), "--card", PrivateHost(3),
                               "--card", PrivateHost(4), "--fault", PrivateHost(4) + ":silent"}));
    }

    // Opens the network dialog, types the broadcast address and clicks "Find cards…"; the list of
    // cards found goes to chooseCards, which returns the dialog's result. Returns the rows the
    // list showed: "address version", with "(greyed)" for a card that cannot be ticked.
    QStringList findCards(WindowPage& f, const std::function<int(QTreeWidget&)>& chooseCards) {
        QStringList rows;
        answerDialogs([&](QDialog& dialog) {
            auto* found = qobject_cast<FoundCardsDialog*>(&dialog);
            if (!found) {
                f.network().edBroadcast->setText(PrivateBroadcast);
                f.network().btnFindCards->click();
                return int(QDialog::Accepted);
            }
            auto* list = found->findChild<QTreeWidget*>("twFoundCards");
            for (int row = 0; list && row < list->topLevelItemCount(); ++row) {
                const QTreeWidgetItem* item = list->topLevelItem(row);
                rows << item->text(0) + " " + item->text(1) +
                            (item->flags() & Qt::ItemIsEnabled ? "" : " (greyed)");
            }
            return list ? chooseCards(*list) : int(QDialog::Rejected);
        });
        f.N13()->trigger();
        rows.sort();
        return rows;
    }

    static void untick(QTreeWidget& list, const QString& address) {
        const QList<QTreeWidgetItem*> items = list.findItems(address, Qt::MatchExactly, 0);
        ASSERT_EQ(items.size(), 1);
        items[0]->setCheckState(0, Qt::Unchecked);
    }

    Cardsim sim;
};

// A card already in the IP list is shown but cannot be added twice; a card the operator unticks
// is left out; the list file is not written.
TEST_F(FindCards, ChosenCardsJoinTheIpList) {
    writeFile(IpListFileName, "127.0.0.2\r\n");
    WindowPage& f = openForm();
    f.lbIPList()->addItem(" " + PrivateHost(2));
    const QStringList rows = findCards(f, [&](QTreeWidget& list) {
        untick(list, PrivateHost(3));
        return int(QDialog::Accepted);
    });

    EXPECT_EQ(rows, QStringList({PrivateHost(1) + " 3.0A",
                                 PrivateHost(2) + " 3.0A (already in the IP list) (greyed)",
                                 PrivateHost(3) + " 3.0A"}));
    EXPECT_EQ(entries(f.lbIPList()),
              QStringList({"127.0.0.2", " " + PrivateHost(2), PrivateHost(1)}));
    EXPECT_EQ(readFile(IpListFileName), "127.0.0.2\r\n") << "only Save List writes the file";
    EXPECT_TRUE(logLines().contains("Added to the IP list: " + PrivateHost(1)))
        << logLines().join('\n').toStdString();
}

TEST_F(FindCards, CancelAddsNothing) {
    WindowPage& f = openForm();
    const QStringList before = entries(f.lbIPList());
    const QStringList rows = findCards(f, [](QTreeWidget&) { return int(QDialog::Rejected); });
    EXPECT_EQ(rows.size(), 3);
    EXPECT_EQ(entries(f.lbIPList()), before);
}

} // namespace
