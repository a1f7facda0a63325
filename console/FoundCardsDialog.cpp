#include "console/FoundCardsDialog.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "console/Widgets.h"
#include "transport/VersionText.h"

namespace {

enum Column { AddressColumn, VersionColumn };

// Only the list entry is trimmed and the comparison is textual: an entry with a trailing blank
// matches, but the same address written with leading zeros does not.
bool listHolds(const QStringList& ipList, const QString& address) {
    return std::any_of(ipList.begin(), ipList.end(),
                       [&](const QString& entry) { return entry.trimmed() == address; });
}

} // namespace

FoundCardsDialog::FoundCardsDialog(const QList<CardOutcome>& cards, const QStringList& ipList,
                                   QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FoundCardsDialog"));
    setWindowTitle(tr("Cards found"));
    auto* layout = new QVBoxLayout(this);

    const QString intro =
        cards.size() == 1
            ? tr("1 card answered. Tick the cards to add to the IP list:")
            : tr("%1 cards answered. Tick the cards to add to the IP list:").arg(cards.size());
    auto* label = named(new QLabel(intro, this), "lblFoundCards", intro);
    layout->addWidget(label);

    cards_ = named(new QTreeWidget(this), "twFoundCards", tr("Cards found"));
    cards_->setColumnCount(2);
    cards_->setHeaderLabels({tr("IP address"), tr("Version")});
    cards_->setRootIsDecorated(false);
    cards_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (const CardOutcome& card : cards) {
        // Constructing the item with the tree as parent appends it as a top-level row, so the
        // rows, and with them the result of chosen(), keep the order of cards.
        auto* item = new QTreeWidgetItem(cards_, {card.entry, BareVersion(card.version)});
        if (listHolds(ipList, card.entry)) {
            // Items are user-checkable by default. Clearing that flag is what makes chosen() pass
            // over this row, and as no check state is set, no tick box is drawn.
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable));
            item->setToolTip(AddressColumn, tr("Already in the IP list"));
            item->setText(VersionColumn,
                          tr("%1 (already in the IP list)").arg(BareVersion(card.version)));
        } else {
            // Setting a check state is also what makes the tick box appear.
            item->setCheckState(AddressColumn, Qt::Checked);
        }
    }
    label->setBuddy(cards_);
    layout->addWidget(cards_);

    auto* buttons = new QDialogButtonBox(this);
    const QString add = tr("Add to IP list");
    auto* addButton =
        named(buttons->addButton(add, QDialogButtonBox::AcceptRole), "btnAddFoundCards", add);
    addButton->setDefault(true);
    const QString cancel = tr("Cancel");
    named(buttons->addButton(cancel, QDialogButtonBox::RejectRole), "btnCancelFoundCards", cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QStringList FoundCardsDialog::chosen() const {
    QStringList addresses;
    for (int row = 0; row < cards_->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = cards_->topLevelItem(row);
        if ((item->flags() & Qt::ItemIsUserCheckable) &&
            item->checkState(AddressColumn) == Qt::Checked)
            addresses.append(item->text(AddressColumn));
    }
    return addresses;
}
