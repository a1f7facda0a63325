#include "console/main.h"

#include <algorithm>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QtGlobal>

#include "console/ListEditor.h"
#include "console/SerialStatus.h"

TForm1::TForm1(const QString& settingsFile, QWidget* parent)
    : QMainWindow(parent), settingsFile_(settingsFile) {
    setWindowTitle(tr("LED控制卡测试工具"));
    move(187, 109);
    resize(1449, 805);
    createControls();
    createMenus();
    createLogActions();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    FormCreate();
}

void TForm1::FormCreate() {
    // The console area as laid out, and the status line below it.
    resizeOuter(560, 685 + StatusLineHeight + 4);
    Memo1->clear();
    loadList(IpListFileName, lbIPList);
    loadList(AddrListFileName, lbAddrList);
    settingsLocation_ = SettingsLocationOf(settingsFile_);
    readSettings();
    ShowSerialStatus();
    // The announcements use the stored voice from the first message on.
    loadVoiceControls();
    // Panel size is an installer's setting: the ordinary user (type 1) does not get it.
    N14->setEnabled(Settings.UserType != 1);
    N2->setEnabled(true);
    OpenDialog1.InitialDir = QCoreApplication::applicationDirPath();
    OpenDialog2.Filter = tr("字库文件(unicode16*.BIN) (*.bin)");
    OpenDialog3.Filter = tr("字库文件（unicode12.bin） (*.bin)");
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
    const SaveResult saved = WriteIniFile(settingsLocation_);
    if (saved)
        return;
    const QString text = QStringLiteral("Cannot write settings file %1: %2")
                             .arg(settingsLocation_.saveTo, saved.failure);
    appendLog(text);
    showMessage(text);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A running command is stopped first; the window closes once it has ended.
    if (shown_) {
        StopClick();
        shown_->closePending = true;
        event->ignore();
        return;
    }
    // A running test cycle simply ends with the window.
    Timer1->stop();
    FormClose();
    event->accept();
}

void TForm1::resizeOuter(int width, int height) {
    const QSize frame = frameGeometry().size() - geometry().size();
    resize(width - frame.width(), height - frame.height());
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

void TForm1::loadList(const QString& fileName, QListWidget* list) {
    QStringList entries;
    if (LoadListFile(fileName, entries)) {
        list->clear();
        list->addItems(entries);
        updateResultActions();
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

void TForm1::saveList(const QString& fileName, const QListWidget* list) {
    const SaveResult saved = SaveListFile(fileName, lines(list));
    if (saved)
        return;
    const QString text = QStringLiteral("Cannot write list file %1: %2")
                             .arg(QFileInfo(fileName).absoluteFilePath(), saved.failure);
    appendLog(text);
    showMessage(text);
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
    moListEdit->clear();
    for (int i = 0; i < source->count(); ++i)
        moListEdit->appendPlainText(source->item(i)->text());
    pnlEdit->move(100, 50);
    pnlEdit->show();
    pnlEdit->raise();
    Panel1->setEnabled(false);
}

void TForm1::closeListEditor() {
    pnlEdit->hide();
    Panel1->setEnabled(true);
}

void TForm1::Button1Click() {
    openListEditor(1, lbIPList);
}

void TForm1::Button3Click() {
    openListEditor(2, lbAddrList);
}

void TForm1::Button4Click() {
    QListWidget* target = editingList == 1 ? lbIPList : lbAddrList;
    target->clear();
    target->addItems(listFromEditorLines(editorLines(moListEdit->toPlainText())));
    // The new items carry no marks: the entries may no longer be the cards that were marked.
    updateResultActions();
    closeListEditor();
}

void TForm1::Button5Click() {
    closeListEditor();
}

void TForm1::Button6Click() {
    // Each file is tried on its own, so one unwritable file does not cost the other.
    saveList(IpListFileName, lbIPList);
    saveList(AddrListFileName, lbAddrList);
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
    showBox(QCoreApplication::applicationName(), text);
}

void TForm1::setProgress(int position) {
    firmware.ProgressBar2->setValue(std::clamp(position, 0, 100));
}

void TForm1::setMessageHandler(MessageHandler handler) {
    messageHandler_ = std::move(handler);
}

void TForm1::showBox(const QString& title, const QString& text) {
    if (messageHandler_) {
        messageHandler_(title, text);
        return;
    }
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, this);
    box.exec();
}
