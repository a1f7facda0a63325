#pragma once

#include <optional>

#include <QDialog>
#include <QString>

#include "journal/JournalRecords.h"

class QDateTimeEdit;
class QLineEdit;
class QRadioButton;

// What the export and the report are to cover: everything in the site's journal, or the outcomes
// known from one time to another (both ends shown to the second, the second end included); and
// for the report the site's name, its title. "OK" accepts, "Cancel" and the close box reject.
class ResultsRangeDialog : public QDialog {
    Q_OBJECT
  public:
    // site: the name suggested, or nothing for the export, which asks none. first: the time of
    // the journal's first outcome, where "from" starts (now when there is none).
    ResultsRangeDialog(const QString& title, const std::optional<QString>& site,
                       const QDateTime& first, QWidget* parent = nullptr);

    // The range chosen.
    JournalRange range() const;
    // The site's name as given, without blanks around it.
    QString site() const;

    QLineEdit* siteName = nullptr; // null for the export
    QRadioButton* everything = nullptr;
    QRadioButton* between = nullptr;
    QDateTimeEdit* from = nullptr;
    QDateTimeEdit* to = nullptr;
};
