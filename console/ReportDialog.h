#pragma once

#include <QDialog>

#include "console/Person.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class ResultsRangeBox;

// The Report dialog: the site's name, its address or note, the technician's name, what the
// report covers (ResultsRangeBox), the order of the cards section and the form. "OK" accepts, and
// is offered only while the site has a name; "Cancel" and the close box reject.
class ReportDialog : public QDialog {
    Q_OBJECT
  public:
    // The boxes hold what suggested gives, the range aside: everything, or from first on.
    ReportDialog(const ReportChoice& suggested, const QDateTime& first, QWidget* parent = nullptr);

    // What the boxes hold now.
    ReportChoice choice() const;

    QLineEdit* siteName = nullptr;
    QLineEdit* siteNote = nullptr;
    QLineEdit* technician = nullptr;
    ResultsRangeBox* times = nullptr;
    QComboBox* cardOrder = nullptr;
    QComboBox* format = nullptr;
    QPushButton* ok = nullptr;
};
