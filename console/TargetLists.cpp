/*
 * Keeps the entries of the two target lists in the list widgets themselves; command targets,
 * saving and the check for unsaved changes all read them back through lines(). load() and save()
 * take a copy of the entries, which unsaved() later compares with the widgets. The editor works on
 * its own text, which reaches a list only through acceptEditor(). Which list is in use depends on
 * Settings.ComType, which is read afresh instead of being kept here.
 */
#include "console/TargetLists.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QListWidget>

#include "console/ListEditor.h"
#include "console/ListInUse.h"
#include "console/LogPane.h"
#include "console/Person.h"
#include "console/SerialStatus.h"
#include "console/Widgets.h"
#include "settings/Settings.h"

TargetLists::TargetLists(const Controls& controls, Person& person, LogPane& log, QObject* parent)
    : QObject(parent), controls_(controls), person_(person), log_(log) {
    setObjectName(QStringLiteral("targetLists"));
    // The "not in use" notes are translated text, so a language change has to set them again.
    FollowLanguage(controls_.ip->parentWidget(), [this] { showInUse(Settings.ComType == 2); });
    FollowLanguage(controls_.editorTitle, [this] { showEditorTitle(); });
}

QListWidget* TargetLists::list(CardList which) const {
    return which == CardList::Id ? controls_.id : controls_.ip;
}

QStringList TargetLists::lines(CardList which) const {
    const QListWidget* shown = list(which);
    QStringList entries;
    for (int i = 0; i < shown->count(); ++i)
        entries << shown->item(i)->text();
    return entries;
}

CommandTargets TargetLists::activeTargets() const {
    // Settings and both lists are read at the call, so a change of link or entries counts from the
    // next command on.
    return ActiveTargets(Settings, ipLines(), idLines());
}

void TargetLists::add(CardList which, const QStringList& entries) {
    list(which)->addItems(entries);
}

void TargetLists::load() {
    loadList(IpListFileName, CardList::Ip);
    loadList(AddrListFileName, CardList::Id);
    // Taken from the widgets and not from the files, so a list whose file could not be loaded does
    // not count as changed.
    savedEntries_ = {ipLines(), idLines()};
}

void TargetLists::loadList(const QString& fileName, CardList which) {
    QStringList entries;
    // The file is read into a separate list first; the widget is cleared only after the reading
    // succeeded.
    if (LoadListFile(fileName, entries)) {
        list(which)->clear();
        list(which)->addItems(entries);
        return;
    }
    // A missing file leaves the list as designed; one that is there but cannot be read says so.
    if (QFileInfo::exists(fileName))
        log_.append(QStringLiteral("Cannot read list file %1: %2; the list is left as it was")
                        .arg(QFileInfo(fileName).absoluteFilePath(), unreadableReason(fileName)));
}

bool TargetLists::save() {
    // Each file is tried on its own, so one unwritable file does not cost the other.
    const bool ipSaved = saveList(IpListFileName, CardList::Ip);
    // The copy moves on only for a list that was written, so changes in a list that failed to save
    // still count as unsaved.
    if (ipSaved)
        savedEntries_.first = ipLines();
    const bool idSaved = saveList(AddrListFileName, CardList::Id);
    if (idSaved)
        savedEntries_.second = idLines();
    return ipSaved && idSaved;
}

bool TargetLists::saveList(const QString& fileName, CardList which) {
    const QStringList entries = lines(which);
    // The file name is relative to the working folder; the messages give the full path so the
    // person can find the file.
    const QString path = QFileInfo(fileName).absoluteFilePath();
    const SaveResult saved = SaveListFile(fileName, entries);
    if (saved) {
        log_.append(QStringLiteral("List saved: %1 entries in %2").arg(entries.size()).arg(path));
        return true;
    }
    const QString text = QStringLiteral("Cannot write list file %1: %2").arg(path, saved.failure);
    log_.append(text);
    person_.tell(tr("Save List"), text, QMessageBox::Warning);
    return false;
}

bool TargetLists::unsaved() const {
    // Compares content and order: an entry added and removed again leaves no change, while two
    // entries swapped do.
    return savedEntries_ != std::pair(ipLines(), idLines());
}

void TargetLists::showInUse(bool serial) {
    // The two calls take opposite flags, so exactly one list is marked as in use.
    ShowListInUse(controls_.ip, !serial, tr("not in use: serial line active"));
    ShowListInUse(controls_.id, serial, tr("not in use: Ethernet active"));
}

void TargetLists::showSerialStatus() {
    QLabel* line = controls_.serialStatus;
    const QString device = SerialDevicePath(Settings, Settings.ComSelect);
    const QString status = serialStatusText(Settings.ComSelect, Settings.ComBaud, device);
    // A long device name is cut in the middle to fit after the port and speed; the whole path
    // is in the tool tip.
    const QString portAndSpeed = serialStatusText(Settings.ComSelect, Settings.ComBaud, QString());
    const QFontMetrics metrics = line->fontMetrics();
    const int room = line->contentsRect().width() - metrics.horizontalAdvance(portAndSpeed);
    line->setText(portAndSpeed +
                  metrics.elidedText(status.mid(portAndSpeed.size()), Qt::ElideMiddle, room));
    line->setToolTip(device);
    // The accessible name gets the uncut text, as the visible one may be shortened.
    line->setAccessibleName(status);
}

void TargetLists::openEditor(CardList which) {
    // Set before showEditorTitle() is called, which does nothing while no list has been chosen.
    editing_ = which;
    ListEdit* text = controls_.editorText;
    text->setKind(which == CardList::Ip ? ListKind::Ip : ListKind::Id);
    text->clear();
    for (const QString& entry : lines(which))
        text->appendPlainText(entry);
    controls_.editor->move(100, 50);
    controls_.editor->show();
    // Raised above its siblings so that the lists do not cover it; the title is raised after it
    // for the same reason.
    controls_.editor->raise();
    showEditorTitle();
    controls_.editorTitle->show();
    controls_.editorTitle->raise();
    text->setFocus();
    // Keeps commands from being started while the list is being edited; closeEditor() enables the
    // panel again.
    controls_.disabledWhileEditing->setEnabled(false);
}

void TargetLists::showEditorTitle() {
    // The language callback can arrive before the editor was first opened, when there is no list
    // to name.
    if (!editing_)
        return;
    controls_.editorTitle->setText(
        tr("Editing: %1").arg(*editing_ == CardList::Ip ? tr("Billboard IP List") : tr("ID List")));
    controls_.editor->setAccessibleName(controls_.editorTitle->text());
}

void TargetLists::acceptEditor() {
    // Lines that are no cards are kept only when the person says so: a file may rely on them.
    const int wrong = controls_.editorText->wrongLines();
    // With no wrong lines the question is skipped. Any answer but Yes returns before the list is
    // touched, so the typed text stays in the editor.
    if (wrong > 0 && !person_.ask(wrongLinesQuestion(wrong), Answer::Yes))
        return;
    QListWidget* target = list(editing_.value_or(CardList::Ip));
    // The editor holds the complete list, so its lines replace the old entries instead of being
    // added to them.
    target->clear();
    target->addItems(listFromEditorLines(editorLines(controls_.editorText->toPlainText())));
    closeEditor();
}

QString TargetLists::wrongLinesQuestion(int wrong) const {
    // Without a chosen list this takes the IP wording, matching the fallback in acceptEditor().
    if (editing_ != CardList::Id)
        return wrong == 1 ? tr("1 line is not an IPv4 address, as marked. Keep it in the IP list?")
                          : tr("%1 lines are not IPv4 addresses, as marked. Keep them in the IP "
                               "list?")
                                .arg(wrong);
    return wrong == 1 ? tr("1 line is not a card ID from 1 to 255, as marked. Keep it in the ID "
                           "list?")
                      : tr("%1 lines are not card IDs from 1 to 255, as marked. Keep them in the "
                           "ID list?")
                            .arg(wrong);
}

void TargetLists::closeEditor() {
    // Leaves the list entries alone, so calling it without acceptEditor() drops the edits.
    controls_.editor->hide();
    controls_.editorTitle->hide();
    controls_.disabledWhileEditing->setEnabled(true);
}

bool TargetLists::editorOpen() const {
    // isVisible() also depends on the parents, so this is false while the window itself is hidden.
    return controls_.editor->isVisible();
}

int TargetLists::editing() const {
    return !editing_ ? 0 : *editing_ == CardList::Ip ? 1 : 2;
}
