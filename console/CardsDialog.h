#pragma once

#include <functional>

#include <QDialog>
#include <QStringList>

class CardsTableModel;
class CardsTableFilter;
class QCheckBox;
class QPushButton;
class QTableView;

// The cards table: every card of a list with its last outcome, sorted by any column, filtered
// to the cards that did not answer when asked. It stays open beside the window (not modal) and
// follows the model as the commands report their cards. The selected rows can be copied as
// text and the last command sent again to them.
class CardsDialog : public QDialog {
    Q_OBJECT
  public:
    // cards: the list's rows shown; sendAgain: what "Send again to selected" does with the
    // entries of the selected rows.
    CardsDialog(CardsTableModel* cards, std::function<void(const QStringList&)> sendAgain,
                QWidget* parent);
    // Shows the rows of another list (the active link changed).
    void setCards(CardsTableModel* cards);

    // The entries of the selected rows, in the order shown.
    QStringList selectedEntries() const;
    // The selected rows as text: one line per row, its columns separated by tabs.
    QString selectedText() const;
    // Copies selectedText to the clipboard.
    void copySelected();
    // Whether sending again can be offered now (no command runs, and the last one can be sent
    // again).
    void setSendAgainAvailable(bool available);

    QTableView* table = nullptr;
    QCheckBox* onlyFailed = nullptr;
    QPushButton* copy = nullptr;
    QPushButton* sendAgain = nullptr;

  private:
    QList<int> selectedRows() const;
    void updateButtons();

    CardsTableFilter* shown_;
    bool sendAgainAvailable_ = false;
};
