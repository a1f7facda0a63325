#include "console/LogPane.h"

#include <memory>

#include <QAction>
#include <QDate>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include "console/ChosenFiles.h"
#include "console/Widgets.h"

LogPane::LogPane(QPlainTextEdit* pane, const QString& sessionLogFolder, QObject* parent)
    : QObject(parent), pane_(pane), sessionLog_(sessionLogFolder), saveLogAs_(new QAction(this)) {
    setObjectName(QStringLiteral("logPane"));
    saveLogAs_->setObjectName(QStringLiteral("SaveLogAs"));
    FollowLanguage(pane_, [this] { saveLogAs_->setText(tr("Save log as…")); });
    menuActions_.append(saveLogAs_);
    pane_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pane_, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        const std::unique_ptr<QMenu> menu(contextMenu());
        menu->exec(pane_->viewport()->mapToGlobal(position));
    });
}

void LogPane::append(const QString& line) {
    pane_->appendPlainText(line);
    trim();
    keepInSessionLog(line);
}

void LogPane::clear() {
    pane_->clear();
}

void LogPane::keepInSessionLog(const QString& line) {
    const QString failure = sessionLog_.append(line);
    if (failure.isEmpty() || sessionLogFailureShown_)
        return;
    sessionLogFailureShown_ = true;
    // Straight to the pane: the line cannot go where it reports that nothing goes.
    pane_->appendPlainText(QStringLiteral("Cannot write the session log: %1").arg(failure));
}

void LogPane::addMenuAction(QAction* action) {
    menuActions_.append(action);
}

// The one place the pane's actions are listed.
QMenu* LogPane::contextMenu() const {
    QMenu* menu = pane_->createStandardContextMenu();
    menu->setObjectName(QStringLiteral("logContextMenu"));
    menu->addSeparator();
    menu->addActions(menuActions_);
    return menu;
}

void LogPane::saveAs(ChosenFiles& files) {
    files.save({.chooser = QStringLiteral("log"),
                .title = tr("Save log as"),
                .suggested = QStringLiteral("ledcardtool-log-%1.txt")
                                 .arg(QDate::currentDate().toString(Qt::ISODate)),
                .cannotWrite = QStringLiteral("Cannot save the log to %1")},
               [this](const QString& path) {
                   return replaceFileContent(path, (pane_->toPlainText() + u'\n').toUtf8());
               });
}

void LogPane::trim() {
    // A week of test ticks would otherwise fill the memory; the oldest lines go first.
    const int surplus = pane_->blockCount() - MaxLogLines;
    if (surplus < LogTrimLines)
        return;
    // Selected by position in one step: moving block by block would cost a pass per block.
    QTextCursor oldest(pane_->document());
    oldest.setPosition(pane_->document()->findBlockByNumber(surplus).position(),
                       QTextCursor::KeepAnchor);
    oldest.removeSelectedText();
}
