#pragma once

#include <QDialog>
#include <QWidget>

#include "journal/JournalRecords.h"

class QDateTimeEdit;
class QRadioButton;

// The outcomes chosen: everything in the site's journal, or those known from one time to another
// (both ends shown to the second, the second end included). The export's dialog and the report's
// hold one.
class ResultsRangeBox : public QWidget {
    Q_OBJECT
  public:
    // first: the time of the journal's first outcome, where "from" starts (now when there is none).
    explicit ResultsRangeBox(const QDateTime& first, QWidget* parent = nullptr);

    // The range chosen.
    JournalRange range() const;

    QRadioButton* everything = nullptr;
    QRadioButton* between = nullptr;
    QDateTimeEdit* from = nullptr;
    QDateTimeEdit* to = nullptr;
};

// What the export is to cover (ResultsRangeBox). "OK" accepts, "Cancel" and the close box reject.
class ResultsRangeDialog : public QDialog {
    Q_OBJECT
  public:
    ResultsRangeDialog(const QString& title, const QDateTime& first, QWidget* parent = nullptr);

    JournalRange range() const { return times->range(); }

    ResultsRangeBox* times = nullptr;
};

// The dialog's OK and Cancel, named "btnRangeOk" and "btnRangeCancel", wired to accept and reject.
void AddRangeButtons(QDialog& dialog, QLayout& layout);
