#include "console/DialogPerson.h"

#include <QCoreApplication>
#include <QFileDialog>

#include "console/PanelDialog.h"
#include "console/ResultsRangeDialog.h"

DialogPerson::DialogPerson(QWidget* window) : window_(window) {}

void DialogPerson::tell(const QString& title, const QString& text, QMessageBox::Icon icon) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, window_);
    box.exec();
}

bool DialogPerson::ask(const QString& question, Answer byDefault) {
    return QMessageBox::question(window_, QCoreApplication::applicationName(), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 byDefault == Answer::Yes ? QMessageBox::Yes : QMessageBox::No) ==
           QMessageBox::Yes;
}

UnsavedLists DialogPerson::askUnsavedLists() {
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(),
                    tr("Save the lists?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, window_);
    box.setInformativeText(tr("The IP list or the ID list was changed since it was saved."));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return UnsavedLists::Save;
    case QMessageBox::Discard:
        return UnsavedLists::Discard;
    default:
        return UnsavedLists::Cancel;
    }
}

QString DialogPerson::fileToOpen(const QString& filter, const QString& folder) {
    return QFileDialog::getOpenFileName(window_, QString(), folder, filter);
}

QString DialogPerson::fileToSave(const QString& title, const QString& suggested,
                                 const QString& filter) {
    return QFileDialog::getSaveFileName(window_, title, suggested, filter);
}

std::optional<ResultsChoice> DialogPerson::results(const QString& title,
                                                   const std::optional<QString>& site,
                                                   const QDateTime& first) {
    ResultsRangeDialog dialog(title, site, first, window_);
    if (RunDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return ResultsChoice{dialog.site(), dialog.range()};
}
