#include "console/CardsTableModel.h"

#include <QCoreApplication>

#include "console/OutcomeText.h"
#include "transport/LogTime.h"
#include "transport/VersionText.h"

CardsTableModel::CardsTableModel(QList<QIcon> icons, QObject* parent)
    : QAbstractTableModel(parent), icons_(std::move(icons)) {}

void CardsTableModel::setCards(const QStringList& entries,
                               const QList<std::optional<CardResult>>& marks,
                               const QStringList& versions) {
    beginResetModel();
    rows_.clear();
    rows_.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const std::optional<CardResult>& mark = i < marks.size() ? marks[i] : std::nullopt;
        rows_.append({entries[i], mark, BareVersion(versions.value(i))});
    }
    endResetModel();
}

void CardsTableModel::setResult(int row, const CardResult& result) {
    if (row < 0 || row >= rows_.size())
        return;
    Row& card = rows_[row];
    card.last = result;
    const QString version = BareVersion(result.outcome.version);
    if (!version.isEmpty())
        card.version = version;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

bool CardsTableModel::failed(int row) const {
    const Row& card = rows_[row];
    return card.last && !card.last->answered();
}

QString CardsTableModel::entry(int row) const {
    return rows_[row].entry;
}

int CardsTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int CardsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CardsTableModel::text(const Row& row, int column) const {
    if (column == Card)
        return row.entry;
    if (column == Version)
        return row.version;
    if (!row.last)
        return {};
    switch (column) {
    case Link:
        return row.last->link;
    case Command:
        return QCoreApplication::translate("Command", row.last->command.toUtf8().constData());
    case Outcome:
        // A firmware update's check says it best: "running 3.1B (was 3.0A)".
        return row.last->outcome.detail.isEmpty() ? OutcomeText(*row.last)
                                                  : row.last->outcome.detail;
    case Time:
        return LogTime(row.last->time);
    default:
        return {};
    }
}

QVariant CardsTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const Row& row = rows_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return text(row, index.column());
    case Qt::DecorationRole:
        if (index.column() == Outcome && row.last)
            return icons_.value(int(MarkKindOf(row.last->outcome.failure)));
        return {};
    case SortRole:
        if (index.column() == Time)
            return row.last ? QVariant(row.last->time) : QVariant(QDateTime());
        return text(row, index.column());
    default:
        return {};
    }
}

QVariant CardsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const captions[ColumnCount] = {
        QT_TRANSLATE_NOOP("CardsTable", "Card"),    QT_TRANSLATE_NOOP("CardsTable", "Link"),
        QT_TRANSLATE_NOOP("CardsTable", "Command"), QT_TRANSLATE_NOOP("CardsTable", "Outcome"),
        QT_TRANSLATE_NOOP("CardsTable", "Version"), QT_TRANSLATE_NOOP("CardsTable", "Time"),
    };
    return QCoreApplication::translate("CardsTable", captions[section]);
}

CardsTableFilter::CardsTableFilter(CardsTableModel* cards)
    : QSortFilterProxyModel(cards), cards_(cards) {
    setSourceModel(cards);
    setSortRole(CardsTableModel::SortRole);
    setSortLocaleAware(true);
    setDynamicSortFilter(true);
}

void CardsTableFilter::setOnlyFailed(bool only) {
    onlyFailed_ = only;
    invalidateRowsFilter();
}

bool CardsTableFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    return !onlyFailed_ || cards_->failed(sourceRow);
}
