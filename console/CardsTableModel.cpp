/*
 * Keeps one row per list entry and presents the rows twice: as a Qt table model, and through a
 * proxy that sorts and filters them. Entries arrive and leave through setEntries, insertEntries
 * and removeEntries; setResult then fills a row with its card's outcome. The views read everything
 * back through data, which hands display and most sorting to text. The proxy asks the model's
 * failed for its filter, so both must refer to the same model.
 */
#include "console/CardsTableModel.h"

#include <QCoreApplication>

#include "console/OutcomeText.h"
#include "transport/LogTime.h"
#include "transport/VersionText.h"

CardsTableModel::CardsTableModel(QList<QIcon> icons, QObject* parent)
    : QAbstractTableModel(parent), icons_(std::move(icons)) {}

void CardsTableModel::setEntries(const QStringList& entries) {
    beginResetModel();
    rows_.clear();
    rows_.reserve(entries.size());
    for (const QString& entry : entries)
        rows_.append({entry, std::nullopt, {}});
    endResetModel();
}

void CardsTableModel::insertEntries(int row, const QStringList& entries) {
    if (entries.isEmpty())
        return;
    // Qt takes the last row inclusively: 3 entries inserted at row 2 are announced as 2 to 4. An
    // empty list would give a last row before the first, hence the return above.
    beginInsertRows({}, row, row + int(entries.size()) - 1);
    for (qsizetype i = 0; i < entries.size(); ++i)
        rows_.insert(row + i, {entries[i], std::nullopt, {}});
    endInsertRows();
}

void CardsTableModel::removeEntries(int row, int count) {
    if (count <= 0)
        return;
    beginRemoveRows({}, row, row + count - 1);
    rows_.remove(row, count);
    endRemoveRows();
}

void CardsTableModel::setResult(int row, const CardResult& result,
                                const std::optional<QString>& version) {
    if (row < 0 || row >= rows_.size())
        return;
    Row& card = rows_[row];
    card.last = result;
    // A version passed in wins over the one in the outcome, and is stored even when it is empty.
    // Without one, an outcome that carries no version leaves the stored version as it was.
    const QString reported = BareVersion(version.value_or(result.outcome.version));
    if (version || !reported.isEmpty())
        card.version = reported;
    // The whole row is announced because a result feeds nearly every column; the signal also lets
    // the proxy sort and filter the row again.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

QStringList CardsTableModel::entries() const {
    QStringList all;
    all.reserve(rows_.size());
    for (const Row& row : rows_)
        all.append(row.entry);
    return all;
}

std::optional<CardResult> CardsTableModel::result(int row) const {
    // The row is not checked here, nor in version and failed, so callers must pass one below
    // rowCount.
    return rows_[row].last;
}

QList<std::optional<CardResult>> CardsTableModel::results() const {
    QList<std::optional<CardResult>> all;
    all.reserve(rows_.size());
    for (const Row& row : rows_)
        all.append(row.last);
    return all;
}

QString CardsTableModel::version(int row) const {
    return rows_[row].version;
}

bool CardsTableModel::failed(int row) const {
    const Row& card = rows_[row];
    return card.last && !card.last->answered();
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
    // The columns below read the last result, so an untried card shows them empty.
    if (!row.last)
        return {};
    switch (column) {
    case Link:
        return row.last->link;
    case Command:
        // The command is kept untranslated and looked up on each read, so the cell follows the
        // current language.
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
            return icon(MarkKindOf(row.last->outcome.failure));
        return {};
    case SortRole:
        // Untried cards give a null date rather than nothing, so that the column compares dates
        // throughout.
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
    // Indexed by section, so the captions must stay in the order of the Column enum.
    static const char* const captions[ColumnCount] = {
        QT_TRANSLATE_NOOP("CardsTable", "Card"),    QT_TRANSLATE_NOOP("CardsTable", "Link"),
        QT_TRANSLATE_NOOP("CardsTable", "Command"), QT_TRANSLATE_NOOP("CardsTable", "Outcome"),
        QT_TRANSLATE_NOOP("CardsTable", "Version"), QT_TRANSLATE_NOOP("CardsTable", "Time"),
    };
    return QCoreApplication::translate("CardsTable", captions[section]);
}

CardsTableFilter::CardsTableFilter(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(CardsTableModel::SortRole);
    setSortLocaleAware(true);
    setDynamicSortFilter(true);
}

void CardsTableFilter::setCards(CardsTableModel* cards) {
    // Set before the source model, since attaching that can already run filterAcceptsRow, which
    // must ask the new model.
    cards_ = cards;
    setSourceModel(cards);
}

void CardsTableFilter::setOnlyFailed(bool only) {
    onlyFailed_ = only;
    invalidateRowsFilter();
}

bool CardsTableFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    // With the filter on, untried cards are hidden too, as failed is false for them; without a
    // model no row passes.
    return !onlyFailed_ || (cards_ && cards_->failed(sourceRow));
}
