/*
 * Shows the cards in a table that can be sorted and filtered, and lets the user copy rows or send
 * again to the selected ones. The table looks at a CardsTableFilter, behind which setCards
 * exchanges the actual cards. Row numbers here are therefore those of the filter as displayed, and
 * the cell texts are read through it. Sending is left to the callback given at construction, which
 * receives the selected entries' texts.
 */
#include "console/CardsDialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include "console/CardsTableModel.h"

CardsDialog::CardsDialog(CardsTableModel* cards,
                         std::function<void(const QStringList&)> sendAgainTo, QWidget* parent)
    : QDialog(parent), shown_(new CardsTableFilter(this)) {
    shown_->setCards(cards);
    setObjectName(QStringLiteral("CardsDialog"));
    setWindowTitle(tr("Cards"));
    setModal(false);

    table = new QTableView(this);
    table->setObjectName(QStringLiteral("cardsTable"));
    table->setModel(shown_);
    table->setSortingEnabled(true);
    table->sortByColumn(-1, Qt::AscendingOrder); // list order until a column is chosen
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(false);
    // Outcome takes the width the other columns leave, so it is missing from the fixed widths
    // below.
    table->horizontalHeader()->setSectionResizeMode(CardsTableModel::Outcome, QHeaderView::Stretch);
    for (const auto& [column, width] : {std::pair{CardsTableModel::Card, 130},
                                        {CardsTableModel::Link, 60},
                                        {CardsTableModel::Command, 120},
                                        {CardsTableModel::Version, 70},
                                        {CardsTableModel::Time, 170}})
        table->setColumnWidth(column, width);

    onlyFailed = new QCheckBox(tr("Only the cards that did not answer"), this);
    onlyFailed->setObjectName(QStringLiteral("onlyFailed"));
    copy = new QPushButton(tr("Copy"), this);
    copy->setObjectName(QStringLiteral("copyCards"));
    sendAgain = new QPushButton(tr("Send again to selected"), this);
    sendAgain->setObjectName(QStringLiteral("sendAgainToSelected"));
    auto* close = new QPushButton(tr("Close"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(onlyFailed);
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(sendAgain);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addLayout(buttons);
    resize(900, 520);

    // The buttons are checked after the filter has changed, as selected rows may have dropped out
    // of view.
    connect(onlyFailed, &QCheckBox::toggled, this, [this](bool only) {
        shown_->setOnlyFailed(only);
        updateButtons();
    });
    connect(copy, &QPushButton::clicked, this, &CardsDialog::copySelected);
    // A shortcut's default context is its window, so the copy key works wherever the focus is in
    // this dialog.
    connect(new QShortcut(QKeySequence::Copy, table), &QShortcut::activated, this,
            &CardsDialog::copySelected);
    connect(sendAgain, &QPushButton::clicked, this,
            [this, sendAgainTo = std::move(sendAgainTo)] { sendAgainTo(selectedEntries()); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // The selection model exists only since setModel above. Giving the table another model would
    // replace it and lose this connection, which is why new cards go into the filter instead.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CardsDialog::updateButtons);
    // Needed beside selectionChanged: when a model is reset, Qt clears the selection without
    // emitting that signal, and the buttons would stay enabled with nothing selected.
    connect(shown_, &QAbstractItemModel::modelReset, this, &CardsDialog::updateButtons);
    updateButtons();
}

QList<int> CardsDialog::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : table->selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection model promises no order; sorting makes copied lines and entries follow the
    // table from top to bottom, whatever order they were clicked in.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QStringList CardsDialog::selectedEntries() const {
    QStringList entries;
    for (int row : selectedRows())
        entries << shown_->index(row, CardsTableModel::Card).data().toString();
    return entries;
}

QString CardsDialog::selectedText() const {
    QStringList lines;
    for (int row : selectedRows()) {
        QStringList columns;
        for (int column = 0; column < CardsTableModel::ColumnCount; ++column)
            columns << shown_->index(row, column).data().toString();
        lines << columns.join(u'\t');
    }
    // Every line ends in a newline, the last one too: two rows give "a\tb\nc\td\n". No selection
    // gives an empty string instead of a lone newline.
    return lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n';
}

void CardsDialog::copySelected() {
    const QString text = selectedText();
    // With nothing selected the clipboard keeps what it held; the shortcut can get here even while
    // the Copy button is disabled.
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void CardsDialog::setCards(CardsTableModel* cards) {
    shown_->setCards(cards);
}

void CardsDialog::setSendAgainAvailable(bool available) {
    // Remembered because the button also depends on the selection: rows selected later must not
    // enable it while sending is unavailable.
    sendAgainAvailable_ = available;
    updateButtons();
}

void CardsDialog::updateButtons() {
    const bool selected = table->selectionModel()->hasSelection();
    copy->setEnabled(selected);
    sendAgain->setEnabled(selected && sendAgainAvailable_);
}
