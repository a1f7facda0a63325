#include "console/ListInUse.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPalette>

namespace {

// A line along the bottom of a list's visible area that keeps there as the list is resized.
class NoticeLine : public QLabel {
  public:
    explicit NoticeLine(QWidget* viewport) : QLabel(viewport) {
        setObjectName(QStringLiteral("notInUse"));
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
        setAutoFillBackground(true);
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        viewport->installEventFilter(this);
    }

    void place() {
        const QWidget* viewport = parentWidget();
        const int height = heightForWidth(viewport->width());
        setGeometry(0, viewport->height() - height, viewport->width(), height);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            place();
        return false;
    }
};

} // namespace

void ShowListInUse(QListWidget* list, bool inUse, const QString& notice) {
    auto* line = list->viewport()->findChild<NoticeLine*>(QString(), Qt::FindDirectChildrenOnly);
    QPalette palette = list->parentWidget()->palette();
    if (inUse) {
        if (line)
            line->hide();
        list->setPalette(palette);
        list->setAccessibleDescription(QString());
        return;
    }
    // The disabled look without disabling: the list still scrolls and shows its marks' tooltips.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base})
            palette.setColor(group, role, palette.color(QPalette::Disabled, role));
    }
    list->setPalette(palette);
    if (!line)
        line = new NoticeLine(list->viewport());
    // In the panel's small font: the list's own large one would cover half the list.
    line->setFont(list->parentWidget()->font());
    line->setText(notice);
    line->place();
    line->show();
    list->setAccessibleDescription(notice);
}
