/*
 * Repositions the registered children of a panel whenever the panel is resized. Each pass starts
 * from the geometry recorded by add() and the designed size, not from the current positions, so
 * rounding errors do not build up over many resizes. Width follows the shares of add(); missing
 * height goes through the shrink steps when there are any.
 */
#include "console/StretchLayout.h"

#include <QEvent>
#include <QWidget>

StretchLayout::StretchLayout(QWidget* panel, QSize designed)
    : QObject(panel), panel_(panel), designed_(designed) {
    // The panel is also the parent, so this object and its filter end with it.
    panel->installEventFilter(this);
}

void StretchLayout::add(QWidget* child, Share share) {
    // The geometry is read now, so the child must already sit at its designed place.
    placements_.append({child, child->geometry(), share});
}

QRect StretchLayout::placed(const QRect& designedRect, Share share, QSize extra) {
    // Each edge is rounded on its own, so that two controls sharing an edge at the designed size
    // still share it.
    const int left = designedRect.left() + qRound(share.left * extra.width());
    const int top = designedRect.top() + qRound(share.top * extra.height());
    // Built from left() + width(), as QRect::right() lies one pixel short of the edge. With 5
    // extra pixels, a control of width share 0.5 ends 3 further right, and a neighbour of left
    // share 0.5 starts 3 further right.
    const int right = designedRect.left() + designedRect.width() +
                      qRound((share.left + share.width) * extra.width());
    const int bottom = designedRect.top() + designedRect.height() +
                       qRound((share.top + share.height) * extra.height());
    return {left, top, qMax(0, right - left), qMax(0, bottom - top)};
}

bool StretchLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panel_ && event->type() == QEvent::Resize)
        apply();
    // False lets the panel handle its own resize event as well.
    return false;
}

void StretchLayout::addShrinkStep(int pixels, const QList<std::pair<QWidget*, Share>>& shares) {
    steps_.append({pixels, shares});
}

int StretchLayout::minimumHeight() const {
    int height = designed_.height();
    for (const ShrinkStep& step : steps_)
        height -= step.pixels;
    return height;
}

bool StretchLayout::givesHeight(const QWidget* child) const {
    for (const ShrinkStep& step : steps_) {
        for (const auto& [control, share] : step.shares) {
            // A share of top alone only moves the child, so it does not count as giving height.
            if (control == child && share.height != 0)
                return true;
        }
    }
    return false;
}

QRect StretchLayout::shrunk(const QWidget* child, QRect rect, int lacking) const {
    for (const ShrinkStep& step : steps_) {
        // With steps of 30 and 50 and 45 pixels lacking, the first gives 30, the second 15 and
        // later ones 0.
        const int given = qMin(lacking, step.pixels);
        lacking -= given;
        for (const auto& [control, share] : step.shares) {
            if (control != child)
                continue;
            // Top and bottom rounded on their own, as placed() does.
            const int top = rect.top() - qRound(share.top * given);
            const int bottom =
                rect.top() + rect.height() - qRound((share.top + share.height) * given);
            // setTop() keeps the bottom edge and so alters the height; the height must be set
            // after it.
            rect.setTop(top);
            rect.setHeight(qMax(0, bottom - top));
        }
    }
    return rect;
}

void StretchLayout::apply() {
    const QSize extra = panel_->size() - designed_;
    const bool inSteps = !steps_.isEmpty() && extra.height() < 0;
    // The steps take the whole lack of height, so the shares must see none, or it would be taken
    // twice.
    const QSize grown(extra.width(), inSteps ? 0 : extra.height());
    for (const Placement& p : placements_) {
        QRect rect = placed(p.designed, p.share, grown);
        if (inSteps)
            rect = shrunk(p.child, rect, -extra.height());
        // A control that takes no share of a side keeps its own length there: a label sized to
        // its text in another language, say.
        if (p.share.width == 0)
            rect.setWidth(p.child->width());
        // A child that a step shrinks must not get its old height back here.
        if (p.share.height == 0 && !givesHeight(p.child))
            rect.setHeight(p.child->height());
        p.child->setGeometry(rect);
    }
}
