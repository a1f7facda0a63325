/*
 * Lets the person choose the whole journal or a span of time, in a widget that more than one
 * dialog can hold. The second radio button decides both whether the time boxes are enabled and
 * whether range() reads them. The boxes show whole seconds, so the suggested start and the end of
 * the range are moved to second boundaries.
 */
#include "console/ResultsRangeDialog.h"

#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "console/Widgets.h"

namespace {

QDateTimeEdit* timeBox(QWidget* parent, const char* name, const QString& caption,
                       const QDateTime& time) {
    auto* box = named(new QDateTimeEdit(time, parent), name, caption);
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    box->setCalendarPopup(true);
    return box;
}

} // namespace

ResultsRangeBox::ResultsRangeBox(const QDateTime& first, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("resultsRange"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    everything = named(new QRadioButton(tr("Everything in the site journal"), this), "rbEverything",
                       tr("Everything in the site journal"));
    everything->setChecked(true);
    between = named(new QRadioButton(tr("The results known between these times:"), this),
                    "rbBetween", tr("The results known between these times:"));
    layout->addWidget(everything);
    layout->addWidget(between);
    const QDateTime now = QDateTime::currentDateTime();
    // To the second, as the boxes show it: a range from the first outcome's second on takes it in.
    const QDateTime start = first.isValid() ? first : now;
    auto* times = new QFormLayout;
    // A first outcome at 10:00:05.300 gives a start of 10:00:05.000; with the milliseconds left
    // in, the box would show the same text but hold a later time.
    from = timeBox(this, "dtFrom", tr("From:"), start.addMSecs(-start.time().msec()));
    to = timeBox(this, "dtTo", tr("To:"), now);
    times->addRow(tr("From:"), from);
    times->addRow(tr("To:"), to);
    layout->addLayout(times);
    const auto chooseTimes = [this] {
        from->setEnabled(between->isChecked());
        to->setEnabled(between->isChecked());
    };
    // The two radio buttons exclude each other, so this one toggles whichever of them is clicked
    // and one connection is enough.
    connect(between, &QRadioButton::toggled, this, chooseTimes);
    chooseTimes();
}

JournalRange ResultsRangeBox::range() const {
    // An empty range stands for everything. Otherwise the end moves to the start of the next
    // second: a "to" of 10:00:07.450 gains 550 ms and one of 10:00:07.000 gains 1000, both giving
    // 10:00:08.000.
    if (!between->isChecked())
        return {};
    // The second the "to" box shows is taken in whole.
    return {from->dateTime(), to->dateTime().addMSecs(1000 - to->dateTime().time().msec())};
}

ResultsRangeDialog::ResultsRangeDialog(const QString& title, const QDateTime& first,
                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ResultsRangeDialog"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    times = new ResultsRangeBox(first, this);
    layout->addWidget(times);
    AddRangeButtons(*this, *layout);
}

void AddRangeButtons(QDialog& dialog, QLayout& layout) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // The text comes from this dialog's own translations in place of the standard button's.
    // ReportDialog finds the OK button by this name.
    named(buttons->button(QDialogButtonBox::Ok), "btnRangeOk", ResultsRangeDialog::tr("OK"))
        ->setText(ResultsRangeDialog::tr("OK"));
    named(buttons->button(QDialogButtonBox::Cancel), "btnRangeCancel",
          ResultsRangeDialog::tr("Cancel"))
        ->setText(ResultsRangeDialog::tr("Cancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout.addWidget(buttons);
}
