// The log pane's own actions and the session log that keeps every line on disk.
#include <memory>

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include "console/Widgets.h"
#include "console/main.h"
#include "settings/TextFile.h"

void TForm1::createLogActions() {
    SaveLogAs = new QAction(this);
    FollowLanguage(Memo1, [this] { SaveLogAs->setText(tr("Save log as…")); });
    SaveLogAs->setObjectName(QStringLiteral("SaveLogAs"));
    connect(SaveLogAs, &QAction::triggered, this, &TForm1::SaveLogAsClick);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        const std::unique_ptr<QMenu> menu(logContextMenu());
        menu->exec(Memo1->viewport()->mapToGlobal(position));
    });
}

// The one place the pane's actions are listed.
QMenu* TForm1::logContextMenu() {
    QMenu* menu = Memo1->createStandardContextMenu();
    menu->setObjectName(QStringLiteral("logContextMenu"));
    menu->addSeparator();
    menu->addAction(SaveLogAs);
    menu->addAction(ExportResults);
    return menu;
}

void TForm1::SaveLogAsClick() {
    const QString suggested = QDir(chooserFolder(QStringLiteral("log"), QDir::currentPath()))
                                  .filePath(QStringLiteral("ledcardtool-log-%1.txt")
                                                .arg(QDate::currentDate().toString(Qt::ISODate)));
    const QString path = chooseSaveFile(tr("Save log as"), suggested);
    if (path.isEmpty())
        return;
    rememberFolder(QStringLiteral("log"), path);
    const SaveResult saved = replaceFileContent(path, (Memo1->toPlainText() + u'\n').toUtf8());
    if (saved)
        return;
    const QString text = QStringLiteral("Cannot save the log to %1: %2").arg(path, saved.failure);
    appendLog(text);
    showWarning(tr("Save log as"), text);
}

void TForm1::trimLogPane() {
    // A week of test ticks would otherwise fill the memory; the oldest lines go first.
    const int surplus = Memo1->blockCount() - MaxLogLines;
    if (surplus < LogTrimLines)
        return;
    // Selected by position in one step: moving block by block would cost a pass per block.
    QTextCursor oldest(Memo1->document());
    oldest.setPosition(Memo1->document()->findBlockByNumber(surplus).position(),
                       QTextCursor::KeepAnchor);
    oldest.removeSelectedText();
}

void TForm1::keepInSessionLog(const QString& line) {
    const QString failure = sessionLog_.append(line);
    if (failure.isEmpty() || sessionLogFailureShown_)
        return;
    sessionLogFailureShown_ = true;
    // Straight to the pane: the line cannot go where it reports that nothing goes.
    Memo1->appendPlainText(QStringLiteral("Cannot write the session log: %1").arg(failure));
}

QString TForm1::chooseSaveFile(const QString& title, const QString& suggested) {
    if (saveFileHandler_)
        return saveFileHandler_(title, suggested);
    return QFileDialog::getSaveFileName(this, title, suggested);
}

void TForm1::setSaveFileHandler(SaveFileHandler handler) {
    saveFileHandler_ = std::move(handler);
}
