#include "console/main.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QtGlobal>

#include "console/ListEditor.h"
#include "console/ListInUse.h"
#include "console/SerialStatus.h"
#include "console/Widgets.h"

TForm1::TForm1(const QString& settingsFile, QWidget* parent, const QString& journalFile)
    : QMainWindow(parent), settingsFile_(settingsFile), journalFile_(journalFile) {
    // The designed caption follows the language until a command puts another in its place.
    FollowLanguage(this, [this] {
        const bool designed = windowTitle() == designedTitle_;
        designedTitle_ = tr("LED控制卡测试工具");
        if (designed)
            setWindowTitle(designedTitle_);
    });
    createControls();
    createMenus();
    createLogActions();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    FollowLanguage(btnTest, [this] { showTestCycleState(); });
    FormCreate();
}

void TForm1::FormCreate() {
    placeWindow();
    Memo1->clear();
    loadList(IpListFileName, lbIPList);
    loadList(AddrListFileName, lbAddrList);
    savedEntries_ = {ipLines(), idLines()};
    settingsLocation_ = SettingsLocationOf(settingsFile_);
    readSettings();
    ShowSerialStatus();
    FollowLanguage(Panel5, [this] { showListsInUse(Settings.ComType == 2); });
    openJournal();
    // Panel size is an installer's setting: the ordinary user (type 1) does not get it.
    N14->setEnabled(Settings.UserType != 1);
    N2->setEnabled(true);
    // Images usually lie beside a program the person unpacked; an installed program's folder
    // holds none of theirs.
    const QString programFolder = QCoreApplication::applicationDirPath();
    OpenDialog1.InitialDir = IsOwnFolder(programFolder) ? programFolder : QDir::currentPath();
    FollowLanguage(this, [this] {
        OpenDialog2.Filter = tr("字库文件(unicode16*.BIN) (*.bin)");
        OpenDialog3.Filter = tr("字库文件（unicode12.bin） (*.bin)");
    });
}

void TForm1::readSettings() {
    const SettingsLocation& where = settingsLocation_;
    if (ReadIniFile(where)) {
        if (where.redirected)
            appendLog(QStringLiteral("The settings file beside the program cannot be written; "
                                     "changes are saved to %1")
                          .arg(where.saveTo));
        return;
    }
    // A file that cannot be read is left as it is: the save at close refuses to replace it.
    if (QFileInfo::exists(where.readFrom))
        appendLog(QStringLiteral("Cannot read settings file %1: %2; using default settings")
                      .arg(where.readFrom, unreadableReason(where.readFrom)));
    else
        appendLog(QStringLiteral("Cannot create settings file %1; using default settings")
                      .arg(where.saveTo));
}

void TForm1::FormClose() {
    if (journal_)
        journal_->flush();
    const SaveResult saved = WriteIniFile(settingsLocation_);
    if (saved)
        return;
    const QString text = QStringLiteral("Cannot write settings file %1: %2")
                             .arg(settingsLocation_.saveTo, saved.failure);
    appendLog(text);
    showWarning(tr("Save settings"), text);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A running command is stopped first; the window closes once it has ended.
    if (shown_) {
        StopClick();
        shown_->closePending = true;
        event->ignore();
        return;
    }
    if (listsUnsaved()) {
        const UnsavedLists answer = askUnsavedLists();
        // A list that cannot be saved keeps the window open, with the reason on the screen.
        if (answer == UnsavedLists::Cancel || (answer == UnsavedLists::Save && !saveLists())) {
            event->ignore();
            return;
        }
    }
    // A running test cycle simply ends with the window.
    Timer1->stop();
    preferences_.setWindowGeometry(saveGeometry());
    FormClose();
    event->accept();
}

void TForm1::placeWindow() {
    // The console area scrolls in a window smaller than it needs; the status line keeps room for
    // "Stop" and a few words.
    centralWidget()->setMinimumSize(MinimumWindowArea);
    const int menuHeight = std::max(menuBar()->heightForWidth(DesignedAreaSize.width()),
                                    menuBar()->sizeHint().height());
    move(187, 109);
    resize(DesignedAreaSize.width(), DesignedAreaSize.height() + menuHeight);
    restoreGeometry(preferences_.windowGeometry());
    fitIntoScreen();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only a shown window knows the frame its window manager gives it.
    if (!event->spontaneous())
        fitIntoScreen();
}

void TForm1::fitIntoScreen() {
    // A window larger than the screen would hide its status line.
    FitIntoScreen(this);
}

QString TForm1::chooserFolder(const QString& chooser, const QString& initial) const {
    const QString remembered = preferences_.folderOf(chooser);
    return !remembered.isEmpty() && QFileInfo(remembered).isDir() ? remembered : initial;
}

void TForm1::rememberFolder(const QString& chooser, const QString& chosenFile) {
    if (!chosenFile.isEmpty())
        preferences_.setFolderOf(chooser, QFileInfo(chosenFile).absolutePath());
}

void TForm1::ShowSerialStatus() {
    const QString device = SerialDevicePath(Settings, Settings.ComSelect);
    const QString status = serialStatusText(Settings.ComSelect, Settings.ComBaud, device);
    // A long device name is cut in the middle to fit after the port and speed; the whole path
    // is in the tool tip.
    const QString portAndSpeed = serialStatusText(Settings.ComSelect, Settings.ComBaud, QString());
    const QFontMetrics metrics = Label3->fontMetrics();
    const int room = Label3->contentsRect().width() - metrics.horizontalAdvance(portAndSpeed);
    Label3->setText(portAndSpeed +
                    metrics.elidedText(status.mid(portAndSpeed.size()), Qt::ElideMiddle, room));
    Label3->setToolTip(device);
    Label3->setAccessibleName(status);
}

void TForm1::showListsInUse(bool serial) {
    ShowListInUse(lbIPList, !serial, tr("not in use: serial line active"));
    ShowListInUse(lbAddrList, serial, tr("not in use: Ethernet active"));
}

void TForm1::loadList(const QString& fileName, QListWidget* list) {
    QStringList entries;
    if (LoadListFile(fileName, entries)) {
        list->clear();
        list->addItems(entries);
        updateResultActions();
        refreshCardsTable();
        return;
    }
    // A missing file leaves the list as designed; one that is there but cannot be read says so.
    if (QFileInfo::exists(fileName))
        appendLog(QStringLiteral("Cannot read list file %1: %2; the list is left as it was")
                      .arg(QFileInfo(fileName).absoluteFilePath(), unreadableReason(fileName)));
}

QStringList TForm1::lines(const QListWidget* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    return entries;
}

QStringList TForm1::ipLines() const {
    return lines(lbIPList);
}

QStringList TForm1::idLines() const {
    return lines(lbAddrList);
}

bool TForm1::saveList(const QString& fileName, const QListWidget* list) {
    const QStringList entries = lines(list);
    const SaveResult saved = SaveListFile(fileName, entries);
    if (saved) {
        appendLog(QStringLiteral("List saved: %1 entries in %2")
                      .arg(entries.size())
                      .arg(QFileInfo(fileName).absoluteFilePath()));
        return true;
    }
    const QString text = QStringLiteral("Cannot write list file %1: %2")
                             .arg(QFileInfo(fileName).absoluteFilePath(), saved.failure);
    appendLog(text);
    showWarning(tr("Save List"), text);
    return false;
}

void TForm1::N3Click() {
    close();
}

void TForm1::H1Click() {
    const QString text = tr("LED控制卡测试工具 (ledcardtool)\n"
                            "Version %1\n"
                            "Built with Qt %2, running on Qt %3\n"
                            "Settings file: %4\n")
                             .arg(QStringLiteral(LEDTOOL_VERSION), QStringLiteral(QT_VERSION_STR),
                                  QString::fromLatin1(qVersion()), settingsLocation_.saveTo) +
                         (sessionLog_.folder().isEmpty()
                              ? tr("Session logs: none (neither XDG_STATE_HOME nor HOME is set)")
                              : tr("Session logs: %1").arg(sessionLog_.folder()));
    showBox(tr("About"), text);
}

void TForm1::openListEditor(int which, const QListWidget* source) {
    editingList = which;
    moListEdit->setKind(which == 1 ? ListKind::Ip : ListKind::Id);
    moListEdit->clear();
    for (int i = 0; i < source->count(); ++i)
        moListEdit->appendPlainText(source->item(i)->text());
    pnlEdit->move(100, 50);
    pnlEdit->show();
    pnlEdit->raise();
    showEditorTitle();
    listEditorTitle->show();
    listEditorTitle->raise();
    moListEdit->setFocus();
    Panel1->setEnabled(false);
}

void TForm1::showEditorTitle() {
    if (editingList == 0)
        return;
    listEditorTitle->setText(
        tr("Editing: %1").arg(editingList == 1 ? tr("Billboard IP List") : tr("ID List")));
    pnlEdit->setAccessibleName(listEditorTitle->text());
}

void TForm1::closeListEditor() {
    pnlEdit->hide();
    listEditorTitle->hide();
    Panel1->setEnabled(true);
}

void TForm1::Button1Click() {
    openListEditor(1, lbIPList);
}

void TForm1::Button3Click() {
    openListEditor(2, lbAddrList);
}

void TForm1::Button4Click() {
    // Lines that are no cards are kept only when the person says so: a file may rely on them.
    const int wrong = moListEdit->wrongLines();
    if (wrong > 0 && !askYesNo(wrongLinesQuestion(wrong)))
        return;
    QListWidget* target = editingList == 1 ? lbIPList : lbAddrList;
    target->clear();
    target->addItems(listFromEditorLines(editorLines(moListEdit->toPlainText())));
    // The new items carry no marks: the entries may no longer be the cards that were marked.
    updateResultActions();
    refreshCardsTable();
    closeListEditor();
}

QString TForm1::wrongLinesQuestion(int wrong) const {
    if (editingList == 1)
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

void TForm1::Button5Click() {
    closeListEditor();
}

void TForm1::Button6Click() {
    saveLists();
}

bool TForm1::saveLists() {
    // Each file is tried on its own, so one unwritable file does not cost the other.
    const bool ipSaved = saveList(IpListFileName, lbIPList);
    if (ipSaved)
        savedEntries_.first = ipLines();
    const bool idSaved = saveList(AddrListFileName, lbAddrList);
    if (idSaved)
        savedEntries_.second = idLines();
    return ipSaved && idSaved;
}

bool TForm1::listsUnsaved() const {
    return savedEntries_ != std::pair(ipLines(), idLines());
}

void TForm1::setUnsavedListsHandler(UnsavedListsHandler handler) {
    unsavedListsHandler_ = std::move(handler);
}

UnsavedLists TForm1::askUnsavedLists() {
    if (unsavedListsHandler_)
        return unsavedListsHandler_();
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(),
                    tr("Save the lists?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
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

void TForm1::appendLog(const QString& line) {
    Memo1->appendPlainText(line);
    trimLogPane();
    keepInSessionLog(line);
}

void TForm1::setCaption(const QString& text) {
    setWindowTitle(text);
}

void TForm1::processPendingEvents() {
    QCoreApplication::processEvents();
}

void TForm1::showMessage(const QString& text) {
    showWarning(actionTitle(), text);
}

QString TForm1::actionTitle() const {
    if (shown_)
        return runningCaption();
    QString caption;
    if (const auto* action = qobject_cast<const QAction*>(sender()))
        caption = action->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(sender()))
        caption = button->text();
    // "CalibrationClock[&D]" and "Quit(&X)" are named without their mnemonic.
    caption.remove(QRegularExpression(QStringLiteral("[\\[(]?&\\w[\\])]?$"))).remove(u'&');
    return caption.isEmpty() ? QCoreApplication::applicationName() : caption;
}

void TForm1::showWarning(const QString& action, const QString& text) {
    showBox(action, text, QMessageBox::Warning);
}

void TForm1::setProgress(int position) {
    firmware().ProgressBar2->setValue(std::clamp(position, 0, 100));
}

void TForm1::setMessageHandler(MessageHandler handler) {
    messageHandler_ = std::move(handler);
}

void TForm1::showBox(const QString& title, const QString& text, QMessageBox::Icon icon) {
    if (messageHandler_) {
        messageHandler_(title, text);
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, this);
    box.exec();
}
