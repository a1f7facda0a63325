// The rows of the cards table: each card of a list with its last outcome.
#pragma once

#include <optional>

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QSortFilterProxyModel>
#include <QStringList>

#include "commands/CardResults.h"

class CardsTableModel : public QAbstractTableModel {
  public:
    enum Column { Card, Link, Command, Outcome, Version, Time, ColumnCount };
    // What each column sorts by: the time as a date, the rest as their text.
    static constexpr int SortRole = Qt::UserRole + 20;

    // icons: the mark of each MarkKind, in its order.
    CardsTableModel(QList<QIcon> icons, QObject* parent);

    // The lines of a list, each with its mark and the last version its card reported (a
    // "ver:3.0A" text, empty for none), in list order; rows with no mark show the entry alone.
    void setCards(const QStringList& entries, const QList<std::optional<CardResult>>& marks,
                  const QStringList& versions);
    // The card of the row got a new outcome. The version shown stays the last one a card
    // reported when the new outcome carries none.
    void setResult(int row, const CardResult& result);
    // The card has an outcome and it is not an answer.
    bool failed(int row) const;
    QString entry(int row) const;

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

// The table as shown: sorted by the column chosen, and, when asked, only the cards that did not
// answer.
class CardsTableFilter : public QSortFilterProxyModel {
  public:
    explicit CardsTableFilter(CardsTableModel* cards);
    void setOnlyFailed(bool only);

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

  private:
    CardsTableModel* cards_;
    bool onlyFailed_ = false;
};
