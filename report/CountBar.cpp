#include "report/CountBar.h"

#include <QPainter>

QImage CountBar(const CommandCount& count, int most) {
    QImage image(CountBarWidth, CountBarHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (most <= 0)
        return image;
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    // Each part ends where the counts up to it end, so rounding never leaves a gap.
    const auto endOf = [most](int cards) { return cards * CountBarWidth / most; };
    const struct {
        int cards;
        QColor colour;
    } parts[] = {{count.answered, AnsweredColour},
                 {count.noAnswer, NoAnswerColour},
                 {count.notReached, NotReachedColour}};
    int cardsSoFar = 0;
    for (const auto& part : parts) {
        const int left = endOf(cardsSoFar);
        cardsSoFar += part.cards;
        painter.fillRect(QRect(left, 0, endOf(cardsSoFar) - left, CountBarHeight), part.colour);
    }
    return image;
}
