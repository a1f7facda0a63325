#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

#include "commands/CardOutcome.h"

class QTreeWidget;

// The cards a broadcast scan found (ScanNetwork), to choose from for the IP list: one line per
// card with its address and version, ticked. A card the IP list already holds (an entry equal
// to its address once blanks are trimmed) is shown greyed and unticked, so it cannot be added
// twice. "Add to IP list" accepts the dialog, "Cancel" and the close box reject it.
class FoundCardsDialog : public QDialog {
    Q_OBJECT
  public:
    FoundCardsDialog(const QList<CardOutcome>& cards, const QStringList& ipList,
                     QWidget* parent = nullptr);

    // The addresses ticked, in the order shown; never one the IP list already holds.
    QStringList chosen() const;

  private:
    QTreeWidget* cards_;
};
