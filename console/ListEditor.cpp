#include "console/ListEditor.h"

#include <algorithm>

#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
#include <QToolTip>

namespace {

// An empty line counts as blank too, since all_of is true for an empty range.
bool isBlank(const QString& line) {
    return std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c.unicode() <= 32; });
}

const QColor WrongTint(255, 222, 222);
const QColor WrongText(170, 0, 0);
const QColor RepeatedTint(255, 241, 204);
const QColor RepeatedText(140, 90, 0);
// The room kept between a line's text and its mark.
constexpr int MarkGap = 12;

} // namespace

QStringList editorLines(const QString& text) {
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

QStringList listFromEditorLines(const QStringList& lines) {
    QStringList list = lines;
    // Runs backwards so that a removal does not shift the lines still to be checked.
    for (qsizetype i = list.size() - 1; i >= 1; --i) {
        if (isBlank(list[i]))
            list.removeAt(i);
    }
    return list;
}

ListEdit::ListEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    // One entry a line, as the list shows it.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(this, &QPlainTextEdit::textChanged, this, &ListEdit::check);
}

void ListEdit::setKind(ListKind kind) {
    kind_ = kind;
    check();
}

QString ListEdit::markOf(int line) const {
    return marks_.value(line).text;
}

int ListEdit::wrongLines() const {
    return wrongLines_;
}

void ListEdit::check() {
    marks_.clear();
    wrongLines_ = 0;
    // The lines "OK" keeps, with the line of the editor each one is.
    const QStringList lines = editorLines(toPlainText());
    QStringList kept;
    QList<int> lineOf;
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0 && isBlank(lines[i]))
            continue;
        kept.append(lines[i]);
        lineOf.append(i);
    }
    for (const RepeatedLine& repeat : RepeatedLines(kind_, kept))
        marks_.insert(lineOf[repeat.line],
                      {tr("also on line %1").arg(lineOf[repeat.first] + 1), false});
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const QString problem = ListLineProblem(kind_, kept[i]);
        if (problem.isEmpty())
            continue;
        marks_.insert(lineOf[i], {problem, true});
        ++wrongLines_;
    }
    QList<QTextEdit::ExtraSelection> tints;
    for (auto mark = marks_.cbegin(); mark != marks_.cend(); ++mark) {
        QTextEdit::ExtraSelection tint;
        tint.cursor = QTextCursor(document()->findBlockByNumber(mark.key()));
        tint.format.setBackground(mark->wrong ? WrongTint : RepeatedTint);
        tint.format.setProperty(QTextFormat::FullWidthSelection, true);
        tints.append(tint);
    }
    setExtraSelections(tints);
    viewport()->update();
}

bool ListEdit::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QPoint at = viewport()->mapFrom(this, help->pos());
        const QString mark = markOf(cursorForPosition(at).blockNumber());
        if (mark.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), mark, this);
        return true;
    }
    return QPlainTextEdit::event(event);
}

void ListEdit::changeEvent(QEvent* event) {
    // The marks say what is wrong in the language of the moment.
    if (event->type() == QEvent::LanguageChange)
        check();
    QPlainTextEdit::changeEvent(event);
}

void ListEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier) {
        insertPlainText(QStringLiteral("\t"));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ListEdit::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    if (marks_.isEmpty())
        return;
    // Each mark at the right end of its line, or after the line's text where that is longer;
    // where the text leaves too little room, on a plate of the line's tint over the text's end.
    QPainter painter(viewport());
    QFont small = font();
    small.setPixelSize(std::max(9, font().pixelSize() * 3 / 4));
    painter.setFont(small);
    const QFontMetrics metrics(small);
    const int right = viewport()->width() - 4;
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
        if (box.top() > event->rect().bottom())
            break;
        const auto mark = marks_.constFind(block.blockNumber());
        if (mark == marks_.cend())
            continue;
        const int textEnd = int(box.left() + document()->documentMargin()) +
                            fontMetrics().horizontalAdvance(block.text()) + MarkGap;
        const int width = metrics.horizontalAdvance(mark->text);
        const int least = std::min(width, viewport()->width() / 2);
        const int left =
            right - textEnd >= least ? std::max(textEnd, right - width) : right - least;
        const QRect room(left, int(box.top()), right - left, int(box.height()));
        if (left < textEnd)
            painter.fillRect(room.adjusted(-MarkGap / 2, 0, 4, 0),
                             mark->wrong ? WrongTint : RepeatedTint);
        painter.setPen(mark->wrong ? WrongText : RepeatedText);
        painter.drawText(room, Qt::AlignVCenter | Qt::AlignLeft,
                         metrics.elidedText(mark->text, Qt::ElideRight, room.width()));
    }
}
