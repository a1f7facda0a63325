// The cards of one list with their last outcomes: the one model the marks beside the list's
// entries, the cards table and "Send again" read, fed by the site's journal at start and by each
// card's outcome as a command reports it.
#pragma once

#include <optional>

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QSortFilterProxyModel>
#include <QStringList>

#include "commands/CardResults.h"

// A row per line of the list, in list order, with its card's last result and the last version
// the card reported; a row without a result is a card not tried since the list was made.
class CardsTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { Card, Link, Command, Outcome, Version, Time, ColumnCount };
    // What each column sorts by: the time as a date, the rest as their text.
    static constexpr int SortRole = Qt::UserRole + 20;

    // icons: the mark of each MarkKind, in its order.
    CardsTableModel(QList<QIcon> icons, QObject* parent);

    // The lines of a list, none with a result.
    void setEntries(const QStringList& entries);
    // Lines inserted at row, and count lines taken out from row, as the list changed.
    void insertEntries(int row, const QStringList& entries);
    void removeEntries(int row, int count);
    // The card of the row got an outcome. The version kept stays the last one the card reported
    // when the new outcome carries none; version, when given, is that last one (as the journal
    // keeps it: "ver:3.0A" or bare).
    void setResult(int row, const CardResult& result,
                   const std::optional<QString>& version = std::nullopt);

    QStringList entries() const;
    std::optional<CardResult> result(int row) const;
    QList<std::optional<CardResult>> results() const;
    // The last version the row's card reported, bare ("3.0A"); empty for none.
    QString version(int row) const;
    // The card has an outcome and it is not an answer.
    bool failed(int row) const;
    const QIcon& icon(MarkKind kind) const { return icons_[int(kind)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    struct Row {
        QString entry;
        std::optional<CardResult> last;
        QString version; // bare, "3.0A"
    };
    QVariant text(const Row& row, int column) const;

    QList<QIcon> icons_;
    QList<Row> rows_;
};

// The table as shown: the rows of one list's model, sorted by the column chosen, and, when asked,
// only the cards that did not answer (not those never tried).
class CardsTableFilter : public QSortFilterProxyModel {
  public:
    explicit CardsTableFilter(QObject* parent);
    // The list's model whose rows are shown.
    void setCards(CardsTableModel* cards);
    void setOnlyFailed(bool only);

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

  private:
    CardsTableModel* cards_ = nullptr;
    bool onlyFailed_ = false;
};
