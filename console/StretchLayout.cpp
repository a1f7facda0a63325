/*
 * Lays a panel's children out again at each resize of the panel, which it watches as an event
 * filter. The new places are computed from the designed geometry, not the current one, so rounding
 * errors do not add up over many resizes.
 */
#include "console/StretchLayout.h"

#include <QEvent>
#include <QWidget>

StretchLayout::StretchLayout(QWidget* panel, QSize designed)
    : QObject(panel), panel_(panel), designed_(designed) {
    // The panel is also the QObject parent, so this object is deleted with it.
    panel->installEventFilter(this);
}

void StretchLayout::add(QWidget* child, Share share) {
    placements_.append({child, child->geometry(), share});
}

QRect StretchLayout::placed(const QRect& designedRect, Share share, QSize extra) {
    // Each edge is rounded on its own, so that two controls sharing an edge at the designed size
    // still share it.
    const int left = designedRect.left() + qRound(share.left * extra.width());
    const int top = designedRect.top() + qRound(share.top * extra.height());
    // Left plus width, because QRect::right() is one pixel less. With 25 pixels extra, a control
    // 0..100 with width share 0.5 ends at 100 + 13 = 113, where a neighbour from 100 with left
    // share 0.5 begins.
    const int right = designedRect.left() + designedRect.width() +
                      qRound((share.left + share.width) * extra.width());
    const int bottom = designedRect.top() + designedRect.height() +
                       qRound((share.top + share.height) * extra.height());
    return {left, top, qMax(0, right - left), qMax(0, bottom - top)};
}

bool StretchLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panel_ && event->type() == QEvent::Resize)
        apply();
    // The event is not consumed, so the panel still handles its own resize.
    return false;
}

void StretchLayout::apply() {
    const QSize extra = panel_->size() - designed_;
    for (const Placement& p : placements_)
        p.child->setGeometry(placed(p.designed, p.share, extra));
}
