/*
 * Asks the person what a report is to be and gives the answers back as one ReportChoice. The
 * constructor fills the boxes from the suggested values, and choice() reads the widgets afresh at
 * each call, so they hold the only state. The drop-down lists carry their enum values as item
 * data, which ties choiceBox to the casts in choice().
 */
#include "console/ReportDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "console/ResultsRangeDialog.h"
#include "console/Widgets.h"

namespace {

QLineEdit* textBox(QFormLayout& form, const char* name, const QString& caption,
                   const QString& text) {
    auto* box = named(new QLineEdit(text), name, caption);
    // Room for a street address or a full name at a glance.
    box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 40);
    form.addRow(caption, box);
    return box;
}

// A pick-only list of the choices, each item's data its value, the one current chosen.
template <typename Value>
QComboBox* choiceBox(QFormLayout& form, const char* name, const QString& caption,
                     const QList<std::pair<QString, Value>>& items, Value current) {
    auto* box = named(new QComboBox, name, caption);
    for (const auto& [text, value] : items) {
        // The value goes in as an int and comes back through the cast in choice(), so the items
        // can be reordered or reworded without touching the reader.
        box->addItem(text, int(value));
        if (value == current)
            box->setCurrentIndex(box->count() - 1);
    }
    form.addRow(caption, box);
    return box;
}

} // namespace

ReportDialog::ReportDialog(const ReportChoice& suggested, const QDateTime& first, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ReportDialog"));
    setWindowTitle(tr("Report"));
    auto* layout = new QVBoxLayout(this);
    auto* facts = new QFormLayout;
    siteName = textBox(*facts, "edSiteName", tr("Site name:"), suggested.site);
    siteNote = textBox(*facts, "edSiteNote", tr("Address or note:"), suggested.note);
    technician = textBox(*facts, "edTechnician", tr("Technician:"), suggested.technician);
    layout->addLayout(facts);
    times = new ResultsRangeBox(first, this);
    layout->addWidget(times);
    auto* form = new QFormLayout;
    cardOrder = choiceBox<CardSort>(
        *form, "cbCardOrder", tr("Order of cards:"),
        {{tr("In list order"), CardSort::List},
         {tr("By outcome, those that need attention first"), CardSort::Outcome}},
        suggested.sort);
    format = choiceBox<ReportFormat>(*form, "cbReportFormat", tr("Format:"),
                                     {{tr("PDF"), ReportFormat::Pdf},
                                      {tr("HTML, for a browser"), ReportFormat::Html},
                                      {tr("CSV, the cards only"), ReportFormat::Csv}},
                                     suggested.format);
    layout->addLayout(form);
    AddRangeButtons(*this, *layout);
    // AddRangeButtons creates this button and gives it its name, so the lookup has to follow that
    // call and use the same name; offerOk uses the pointer as it is.
    ok = findChild<QPushButton*>(QStringLiteral("btnRangeOk"));
    const auto offerOk = [this] { ok->setEnabled(!siteName->text().trimmed().isEmpty()); };
    connect(siteName, &QLineEdit::textChanged, this, offerOk);
    // textChanged tells only of later edits, so the suggested name is judged once here: a name of
    // blanks alone trims to nothing and leaves OK disabled.
    offerOk();
}

// The site is trimmed just as offerOk trims it, so a name that enabled OK is not empty here.
ReportChoice ReportDialog::choice() const {
    return {.site = siteName->text().trimmed(),
            .note = siteNote->text().trimmed(),
            .technician = technician->text().trimmed(),
            .range = times->range(),
            .sort = CardSort(cardOrder->currentData().toInt()),
            .format = ReportFormat(format->currentData().toInt())};
}
