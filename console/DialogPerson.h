#pragma once

#include <QCoreApplication>

#include "console/Person.h"

class QWidget;

// The person at the window, asked through Qt's message boxes and file dialogs and through
// ResultsRangeDialog and ReportDialog, each over the window given.
class DialogPerson : public Person {
  public:
    explicit DialogPerson(QWidget* window);

    void tell(const QString& title, const QString& text, QMessageBox::Icon icon) override;
    bool ask(const QString& question, Answer byDefault) override;
    UnsavedLists askUnsavedLists() override;
    QString fileToOpen(const QString& filter, const QString& folder) override;
    QString fileToSave(const QString& title, const QString& suggested,
                       const QString& filter) override;
    std::optional<JournalRange> results(const QString& title, const QDateTime& first) override;
    std::optional<ReportChoice> report(const ReportChoice& suggested,
                                       const QDateTime& first) override;

    Q_DECLARE_TR_FUNCTIONS(DialogPerson)

  private:
    QWidget* window_;
};
