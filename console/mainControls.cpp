// The controls of the main window, at the positions technicians know. Positions are client
// coordinates of the console area below the menu bar, or of the panel that holds the control.
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QtMath>

#include "console/ListEditor.h"
#include "console/MainControls.h"
#include "console/MarkDelegate.h"
#include "console/StretchLayout.h"
#include "console/Widgets.h"

namespace {

constexpr int ListRowHeight = 20;
// The room below the last command button that its column keeps when the window is short.
constexpr int ButtonColumnMargin = 6;
constexpr int ListFontPixels = 16;
// The fixed positions were laid out for a small, narrow dialog font.
constexpr int AreaFontPixels = 11;
const QString AreaFontFamily = QStringLiteral("WenQuanYi Micro Hei");

QListWidget* listBox(QWidget* parent, const char* name, const QString& designLine, int left,
                     int top, int width, int height) {
    auto* list = place(new QListWidget(parent), name, left, top, width, height);
    list->setFont(withPixelSize(list->font(), ListFontPixels));
    list->setItemDelegate(new MarkDelegate(ListRowHeight, list));
    list->setUniformItemSizes(true);
    list->addItem(designLine);
    return list;
}

// The height of a text box that shows lines lines of its text.
int textHeight(const QPlainTextEdit* box, int lines) {
    return lines * box->fontMetrics().lineSpacing() + 2 * box->frameWidth() +
           2 * qCeil(box->document()->documentMargin());
}

QPlainTextEdit* memo(QWidget* parent, const char* name, const QString& text, int left, int top,
                     int width, int height) {
    auto* edit = place(new QPlainTextEdit(text, parent), name, left, top, width, height);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return edit;
}

// A message text box with its caption 16 pixels above it, which also names it.
QPlainTextEdit* messageBox(QWidget* parent, Caption caption, const char* name, const QString& text,
                           int left, int top, int width, int height) {
    QLabel* above = label(parent, caption, left, top - 16);
    QPlainTextEdit* box = memo(parent, name, text, left, top, width, height);
    nameAfter(box, above);
    return box;
}

} // namespace

TForm1::Controls TForm1::createControls() {
    Controls c;
    // Below the menu bar: the console area, which scrolls when the window is smaller than the
    // least it needs, and under it the status line, always in view.
    c.console = new QWidget(this);
    QWidget* console = c.console;
    console->setObjectName(QStringLiteral("console"));
    QFont areaFont = withPixelSize(console->font(), AreaFontPixels);
    areaFont.setFamilies({AreaFontFamily, areaFont.family()});
    console->setFont(areaFont);
    setCentralWidget(console);
    c.scroll = new QScrollArea(console);
    QScrollArea* scroll = c.scroll;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    place(scroll, "consoleScroll", 0, 0, DesignedAreaSize.width(),
          DesignedAreaSize.height() - StatusLineHeight - StatusLineMargin);
    // Its viewport is laid out without a frame at once, not only when the window first shows.
    QEvent layoutNow(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(scroll, &layoutNow);
    c.area = new QWidget;
    QWidget* area = c.area;
    area->setObjectName(QStringLiteral("consoleArea"));
    area->resize(scroll->size());
    scroll->setWidget(area);

    c.ipPanel = panel(area, "Panel7", 8, 0, 169, 225);
    QLabel* ipCaption = label(
        c.ipPanel, [] { return tr("Billboard IP List"); }, 40, 16);
    c.ipList = listBox(c.ipPanel, "lbIPList", QStringLiteral("192.168.1.99"), 8, 40, 153, 153);
    nameAfter(c.ipList, ipCaption);
    label(
        c.ipPanel, [] { return tr("TCP Port:10000 UDP Port:9999"); }, 8, 200);

    c.editIpList = button(
        area, "Button1", [] { return tr("Edit IP LIST"); }, 184, 48, 73, 33);
    c.editIdList = button(
        area, "Button3", [] { return tr("Edit ID List"); }, 184, 96, 73, 33);
    c.saveLists = button(
        area, "Button6", [] { return tr("Save List"); }, 184, 144, 73, 33);

    c.idPanel = panel(area, "Panel5", 272, 0, 153, 225);
    QLabel* idCaption = label(
        c.idPanel, [] { return tr("ID List"); }, 40, 16);
    c.idList = listBox(c.idPanel, "lbAddrList", QStringLiteral("1"), 8, 40, 137, 153);
    nameAfter(c.idList, idCaption);
    c.serialStatus = label(c.idPanel, QStringLiteral("57600/8N1"), 8, 200);
    c.serialStatus->setObjectName(QStringLiteral("Label3"));
    c.serialStatus->resize(137, c.serialStatus->height());
    // The device name is cut to the label's width, so it is cut anew when the label grows.
    c.serialStatus->installEventFilter(this);
    serialStatus_ = c.serialStatus;

    c.commandPanel = panel(area, "Panel1", 432, 0, 105, 225);
    // The test button's caption says whether the cycle runs (TestCycleControl).
    c.test = button(c.commandPanel, "btnTest", QString(), 16, 32, 73, 33);
    c.breakOff = button(
        c.commandPanel, "Button16", [] { return tr("BreakOff"); }, 16, 80, 73, 33);
    c.message = button(
        c.commandPanel, "Button2", [] { return tr("Message"); }, 16, 128, 73, 33);
    c.calibration = button(
        c.commandPanel, "btnCorectTime", [] { return tr("Calibration"); }, 16, 176, 73, 33);

    c.textPanel = panel(area, "Panel10", 8, 232, 529, 249);
    c.normalText = messageBox(
        c.textPanel, [] { return tr("Normal Message"); }, "moNormalText",
        QStringLiteral("ゥィァサシスセソ"), 8, 24, 241, 41);
    c.normalTime = messageBox(
        c.textPanel, [] { return tr("Colock"); }, "moNormalTime",
        QStringLiteral("%M3月%D2日%h0:%m:%s"), 272, 24, 233, 41);
    c.enterText = messageBox(
        c.textPanel, [] { return tr("Message1"); }, "moEnterText", QStringLiteral("абвгдеё"), 8, 88,
        241, 65);
    c.enterAudio = messageBox(
        c.textPanel, [] { return tr("Voice1"); }, "moEnterAudio",
        QStringLiteral("粤B6789A，欢迎光临"), 272, 88, 233, 65);
    c.outText = messageBox(
        c.textPanel, [] { return tr("Message2"); }, "moOutText", QStringLiteral("κλμνξοπρ"), 8, 176,
        241, 65);
    const QString outAudio = QStringList{QStringLiteral("粤B6789A，停车2小时10分，应收费20"),
                                         QStringLiteral("元。祝您一路平安"), QStringLiteral("  ")}
                                 .join(QLatin1Char('\n'));
    c.outAudio = messageBox(
        c.textPanel, [] { return tr("voice2"); }, "moOutAudio", outAudio, 272, 176, 233, 65);

    c.log = memo(area, "Memo1", QStringLiteral("Memo1"), 8, 488, 521, 129);
    c.log->setReadOnly(true);
    FollowLanguage(c.log, [log = c.log] { log->setAccessibleName(tr("Log")); });
    // Nothing in a read-only pane is undone; kept, each line and each trim would stay in memory.
    c.log->setUndoRedoEnabled(false);
    createStatusLine(console, c);

    // The editor's title sits on a strip above it, so the editor keeps its designed layout.
    c.editorTitle = place(new QLabel(area), "listEditorTitle", 100, 30, 241, 20);
    c.editorTitle->setAutoFillBackground(true);
    c.editorTitle->setBackgroundRole(QPalette::Highlight);
    c.editorTitle->setForegroundRole(QPalette::HighlightedText);
    c.editorTitle->setIndent(8);
    c.editorTitle->hide();
    c.editor = panel(area, "pnlEdit", 100, 50, 241, 201);
    c.editorText = place(new ListEdit(c.editor), "moListEdit", 16, 8, 225, 145);
    c.editorText->setFont(withPixelSize(c.editorText->font(), ListFontPixels));
    FollowLanguage(c.editorText,
                   [text = c.editorText] { text->setAccessibleName(tr("List entries")); });
    c.editorOk = button(
        c.editor, "Button4", [] { return tr("OK"); }, 56, 160, 57, 25);
    c.editorCancel = button(
        c.editor, "Button5", [] { return tr("CANCEL"); }, 128, 160, 57, 25);
    c.editor->hide();

    anchorControls(c);
    return c;
}

void TForm1::anchorControls(const Controls& c) {
    using Share = StretchLayout::Share;
    auto* consoleLayout = new StretchLayout(c.console, DesignedAreaSize);
    consoleLayout->add(c.scroll, Share{0, 0, 1, 1});
    consoleLayout->add(c.statusLine, Share{0, 1, 1, 0});
    auto* statusLayout = new StretchLayout(c.statusLine, c.statusLine->size());
    statusLayout->add(c.statusText, Share{0, 0, 1, 0});
    statusLayout->add(c.stop, Share{1, 0, 0, 0});

    // The two lists and the log pane take what the window gains, in halves of its height: the
    // lists' row above the message texts, the log pane below them. The list editor grows with
    // the lists it lies over.
    auto* areaLayout = new StretchLayout(c.area, c.area->size());
    areaLayout->add(c.ipPanel, Share{0, 0, 0.5, 0.5});
    for (QWidget* button : {c.editIpList, c.editIdList, c.saveLists})
        areaLayout->add(button, Share{0.5, 0, 0, 0});
    areaLayout->add(c.idPanel, Share{0.5, 0, 0.5, 0.5});
    areaLayout->add(c.commandPanel, Share{1, 0, 0, 0.5});
    areaLayout->add(c.textPanel, Share{0, 0.5, 1, 0});
    areaLayout->add(c.log, Share{0, 0.5, 1, 0.5});
    areaLayout->add(c.editorTitle, Share{0, 0, 0.5, 0});
    areaLayout->add(c.editor, Share{0, 0, 0.5, 0.5});
    // What the window lacks of its designed height the message texts give up first, down to a
    // line each; then the lists, down to the room the command buttons beside them need; then
    // the log pane, down to three lines. Shorter still, the area scrolls.
    const Share height{0, 0, 0, 1};
    const Share below{0, 1, 0, 0};
    areaLayout->addShrinkStep(anchorMessageTexts(c), {{c.textPanel, height}, {c.log, below}});
    const int buttonsEnd = c.calibration->geometry().bottom() + 1 + ButtonColumnMargin;
    areaLayout->addShrinkStep(c.commandPanel->height() - buttonsEnd, {{c.ipPanel, height},
                                                                      {c.idPanel, height},
                                                                      {c.commandPanel, height},
                                                                      {c.textPanel, below},
                                                                      {c.log, below}});
    areaLayout->addShrinkStep(c.log->height() - textHeight(c.log, 3), {{c.log, height}});
    c.area->setMinimumSize(c.area->width(), areaLayout->minimumHeight());

    // Inside each list's panel the list fills what the panel gains; the line below it stays
    // below it.
    for (QFrame* listPanel : {c.ipPanel, c.idPanel}) {
        auto* layout = new StretchLayout(listPanel, listPanel->size());
        auto* list = listPanel->findChild<QListWidget*>();
        layout->add(list, Share{0, 0, 1, 1});
        for (auto* line : listPanel->findChildren<QLabel*>()) {
            if (line->y() > list->y())
                layout->add(line, Share{0, 1, line == c.serialStatus ? 1.0 : 0.0, 0});
        }
    }
    // The editor's text fills what its panel gains; its buttons stay below it, in the middle.
    auto* editorLayout = new StretchLayout(c.editor, c.editor->size());
    editorLayout->add(c.editorText, Share{0, 0, 1, 1});
    for (QWidget* button : {c.editorOk, c.editorCancel})
        editorLayout->add(button, Share{0.5, 1, 0, 0});
}

int TForm1::anchorMessageTexts(const Controls& c) {
    // Each row of texts gives up height in proportion to what it can give, so that all reach
    // their one line together; each caption keeps to its text.
    const QList<QList<QPlainTextEdit*>> rows = {
        {c.normalText, c.normalTime}, {c.enterText, c.enterAudio}, {c.outText, c.outAudio}};
    QList<int> gives;
    int total = 0;
    for (const QList<QPlainTextEdit*>& row : rows) {
        gives.append(row.first()->height() - textHeight(row.first(), 1));
        total += gives.last();
    }
    using Share = StretchLayout::Share;
    auto* layout = new StretchLayout(c.textPanel, c.textPanel->size());
    const QList<QLabel*> captions = c.textPanel->findChildren<QLabel*>();
    double above = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const double share = double(gives[i]) / total;
        for (QPlainTextEdit* box : rows[i]) {
            layout->add(box, Share{0, above, 0, share});
            for (QLabel* caption : captions) {
                if (caption->buddy() == box)
                    layout->add(caption, Share{0, above, 0, 0});
            }
        }
        above += share;
    }
    return total;
}

void TForm1::createStatusLine(QWidget* console, Controls& c) {
    c.statusLine = panel(console, "StatusLine", 8,
                         DesignedAreaSize.height() - StatusLineHeight - StatusLineMargin,
                         DesignedAreaSize.width() - 24, StatusLineHeight);
    c.statusText = place(new QLabel(c.statusLine), "StatusText", 6, 3, 440, 18);
    c.stop = button(
        c.statusLine, "btnStop", [] { return tr("Stop"); }, 456, 2, 60, 20);
}
