#include "console/DialogPerson.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

#include "console/PanelDialog.h"
#include "console/ReportDialog.h"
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
    QFileDialog dialog(window_, title, suggested, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(suggested);
    // A name typed without an ending gets the suggested one, as the filter asks; the question
    // whether to replace a file is then asked of the name with it.
    dialog.setDefaultSuffix(QFileInfo(suggested).suffix());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

std::optional<JournalRange> DialogPerson::results(const QString& title, const QDateTime& first) {
    ResultsRangeDialog dialog(title, first, window_);
    if (RunDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.range();
}

std::optional<ReportChoice> DialogPerson::report(const ReportChoice& suggested,
                                                 const QDateTime& first) {
    ReportDialog dialog(suggested, first, window_);
    if (RunDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}
