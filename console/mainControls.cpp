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
#include "console/MarkDelegate.h"
#include "console/StretchLayout.h"
#include "console/Widgets.h"
#include "console/main.h"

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

void TForm1::createControls() {
    // Below the menu bar: the console area, which scrolls when the window is smaller than the
    // least it needs, and under it the status line, always in view.
    auto* console = new QWidget(this);
    console->setObjectName(QStringLiteral("console"));
    QFont areaFont = withPixelSize(console->font(), AreaFontPixels);
    areaFont.setFamilies({AreaFontFamily, areaFont.family()});
    console->setFont(areaFont);
    setCentralWidget(console);
    auto* scroll = new QScrollArea(console);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    place(scroll, "consoleScroll", 0, 0, DesignedAreaSize.width(),
          DesignedAreaSize.height() - StatusLineHeight - StatusLineMargin);
    // Its viewport is laid out without a frame at once, not only when the window first shows.
    QEvent layoutNow(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(scroll, &layoutNow);
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("consoleArea"));
    area->resize(scroll->size());
    scroll->setWidget(area);
    consoleArea_ = area;

    Panel7 = panel(area, "Panel7", 8, 0, 169, 225);
    QLabel* ipCaption = label(
        Panel7, [] { return tr("Billboard IP List"); }, 40, 16);
    lbIPList = listBox(Panel7, "lbIPList", QStringLiteral("192.168.1.99"), 8, 40, 153, 153);
    nameAfter(lbIPList, ipCaption);
    label(
        Panel7, [] { return tr("TCP Port:10000 UDP Port:9999"); }, 8, 200);

    Button1 = button(
        area, "Button1", [] { return tr("Edit IP LIST"); }, 184, 48, 73, 33);
    Button3 = button(
        area, "Button3", [] { return tr("Edit ID List"); }, 184, 96, 73, 33);
    Button6 = button(
        area, "Button6", [] { return tr("Save List"); }, 184, 144, 73, 33);

    Panel5 = panel(area, "Panel5", 272, 0, 153, 225);
    QLabel* idCaption = label(
        Panel5, [] { return tr("ID List"); }, 40, 16);
    lbAddrList = listBox(Panel5, "lbAddrList", QStringLiteral("1"), 8, 40, 137, 153);
    nameAfter(lbAddrList, idCaption);
    Label3 = label(Panel5, QStringLiteral("57600/8N1"), 8, 200);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->resize(137, Label3->height());
    // The device name is cut to the label's width, so it is cut anew when the label grows.
    Label3->installEventFilter(this);

    Panel1 = panel(area, "Panel1", 432, 0, 105, 225);
    // The test button's caption says whether the cycle runs (showTestCycleState).
    btnTest = button(Panel1, "btnTest", QString(), 16, 32, 73, 33);
    Button16 = button(
        Panel1, "Button16", [] { return tr("BreakOff"); }, 16, 80, 73, 33);
    Button2 = button(
        Panel1, "Button2", [] { return tr("Message"); }, 16, 128, 73, 33);
    btnCorectTime = button(
        Panel1, "btnCorectTime", [] { return tr("Calibration"); }, 16, 176, 73, 33);

    Panel10 = panel(area, "Panel10", 8, 232, 529, 249);
    moNormalText = messageBox(
        Panel10, [] { return tr("Normal Message"); }, "moNormalText",
        QStringLiteral("ゥィァサシスセソ"), 8, 24, 241, 41);
    moNormalTime = messageBox(
        Panel10, [] { return tr("Colock"); }, "moNormalTime", QStringLiteral("%M3月%D2日%h0:%m:%s"),
        272, 24, 233, 41);
    moEnterText = messageBox(
        Panel10, [] { return tr("Message1"); }, "moEnterText", QStringLiteral("абвгдеё"), 8, 88,
        241, 65);
    moEnterAudio = messageBox(
        Panel10, [] { return tr("Voice1"); }, "moEnterAudio", QStringLiteral("粤B6789A，欢迎光临"),
        272, 88, 233, 65);
    moOutText = messageBox(
        Panel10, [] { return tr("Message2"); }, "moOutText", QStringLiteral("κλμνξοπρ"), 8, 176,
        241, 65);
    const QString outAudio = QStringList{QStringLiteral("粤B6789A，停车2小时10分，应收费20"),
                                         QStringLiteral("元。祝您一路平安"), QStringLiteral("  ")}
                                 .join(QLatin1Char('\n'));
    moOutAudio = messageBox(
        Panel10, [] { return tr("voice2"); }, "moOutAudio", outAudio, 272, 176, 233, 65);

    Memo1 = memo(area, "Memo1", QStringLiteral("Memo1"), 8, 488, 521, 129);
    Memo1->setReadOnly(true);
    FollowLanguage(Memo1, [this] { Memo1->setAccessibleName(tr("Log")); });
    // Nothing in a read-only pane is undone; kept, each line and each trim would stay in memory.
    Memo1->setUndoRedoEnabled(false);
    createStatusLine(console);

    // The editor's title sits on a strip above it, so the editor keeps its designed layout.
    listEditorTitle = place(new QLabel(area), "listEditorTitle", 100, 30, 241, 20);
    listEditorTitle->setAutoFillBackground(true);
    listEditorTitle->setBackgroundRole(QPalette::Highlight);
    listEditorTitle->setForegroundRole(QPalette::HighlightedText);
    listEditorTitle->setIndent(8);
    listEditorTitle->hide();
    pnlEdit = panel(area, "pnlEdit", 100, 50, 241, 201);
    moListEdit = place(new ListEdit(pnlEdit), "moListEdit", 16, 8, 225, 145);
    moListEdit->setFont(withPixelSize(moListEdit->font(), ListFontPixels));
    FollowLanguage(moListEdit, [this] { moListEdit->setAccessibleName(tr("List entries")); });
    Button4 = button(
        pnlEdit, "Button4", [] { return tr("OK"); }, 56, 160, 57, 25);
    Button5 = button(
        pnlEdit, "Button5", [] { return tr("CANCEL"); }, 128, 160, 57, 25);
    pnlEdit->hide();

    anchorControls(console, scroll, area);

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(btnTest, &QPushButton::clicked, this, &TForm1::btnTestClick);
    connect(Button16, &QPushButton::clicked, this, &TForm1::Button16Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(btnCorectTime, &QPushButton::clicked, this, &TForm1::btnCorectTimeClick);
}

void TForm1::anchorControls(QWidget* console, QWidget* scroll, QWidget* area) {
    using Share = StretchLayout::Share;
    auto* consoleLayout = new StretchLayout(console, DesignedAreaSize);
    consoleLayout->add(scroll, Share{0, 0, 1, 1});
    consoleLayout->add(StatusLine, Share{0, 1, 1, 0});
    auto* statusLayout = new StretchLayout(StatusLine, StatusLine->size());
    statusLayout->add(StatusText, Share{0, 0, 1, 0});
    statusLayout->add(btnStop, Share{1, 0, 0, 0});

    // The two lists and the log pane take what the window gains, in halves of its height: the
    // lists' row above the message texts, the log pane below them. The list editor grows with
    // the lists it lies over.
    auto* areaLayout = new StretchLayout(area, area->size());
    areaLayout->add(Panel7, Share{0, 0, 0.5, 0.5});
    for (QWidget* button : {Button1, Button3, Button6})
        areaLayout->add(button, Share{0.5, 0, 0, 0});
    areaLayout->add(Panel5, Share{0.5, 0, 0.5, 0.5});
    areaLayout->add(Panel1, Share{1, 0, 0, 0.5});
    areaLayout->add(Panel10, Share{0, 0.5, 1, 0});
    areaLayout->add(Memo1, Share{0, 0.5, 1, 0.5});
    areaLayout->add(listEditorTitle, Share{0, 0, 0.5, 0});
    areaLayout->add(pnlEdit, Share{0, 0, 0.5, 0.5});
    // What the window lacks of its designed height the message texts give up first, down to a
    // line each; then the lists, down to the room the command buttons beside them need; then
    // the log pane, down to three lines. Shorter still, the area scrolls.
    const Share height{0, 0, 0, 1};
    const Share below{0, 1, 0, 0};
    areaLayout->addShrinkStep(anchorMessageTexts(), {{Panel10, height}, {Memo1, below}});
    const int buttonsEnd = btnCorectTime->geometry().bottom() + 1 + ButtonColumnMargin;
    areaLayout->addShrinkStep(
        Panel1->height() - buttonsEnd,
        {{Panel7, height}, {Panel5, height}, {Panel1, height}, {Panel10, below}, {Memo1, below}});
    areaLayout->addShrinkStep(Memo1->height() - textHeight(Memo1, 3), {{Memo1, height}});
    area->setMinimumSize(area->width(), areaLayout->minimumHeight());

    // Inside each list's panel the list fills what the panel gains; the line below it stays
    // below it.
    for (QFrame* listPanel : {Panel7, Panel5}) {
        auto* layout = new StretchLayout(listPanel, listPanel->size());
        auto* list = listPanel->findChild<QListWidget*>();
        layout->add(list, Share{0, 0, 1, 1});
        for (auto* line : listPanel->findChildren<QLabel*>()) {
            if (line->y() > list->y())
                layout->add(line, Share{0, 1, line == Label3 ? 1.0 : 0.0, 0});
        }
    }
    // The editor's text fills what its panel gains; its buttons stay below it, in the middle.
    auto* editorLayout = new StretchLayout(pnlEdit, pnlEdit->size());
    editorLayout->add(moListEdit, Share{0, 0, 1, 1});
    for (QWidget* button : {Button4, Button5})
        editorLayout->add(button, Share{0.5, 1, 0, 0});
}

int TForm1::anchorMessageTexts() {
    // Each row of texts gives up height in proportion to what it can give, so that all reach
    // their one line together; each caption keeps to its text.
    const QList<QList<QPlainTextEdit*>> rows = {
        {moNormalText, moNormalTime}, {moEnterText, moEnterAudio}, {moOutText, moOutAudio}};
    QList<int> gives;
    int total = 0;
    for (const QList<QPlainTextEdit*>& row : rows) {
        gives.append(row.first()->height() - textHeight(row.first(), 1));
        total += gives.last();
    }
    using Share = StretchLayout::Share;
    auto* layout = new StretchLayout(Panel10, Panel10->size());
    const QList<QLabel*> captions = Panel10->findChildren<QLabel*>();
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

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label3 && event->type() == QEvent::Resize)
        ShowSerialStatus();
    return QMainWindow::eventFilter(watched, event);
}
