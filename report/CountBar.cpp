/*
 * Draws a command's three counts as adjoining coloured strips on a white image, using the colours
 * that CountColour also gives to other parts of the report.
 */
#include "report/CountBar.h"

#include <QPainter>

QColor CountColour(CountPart part) {
    switch (part) {
    case CountPart::Answered:
        return {0x2e, 0x7d, 0x32};
    case CountPart::NoAnswer:
        return {0xc6, 0x28, 0x28};
    case CountPart::NotReached:
        // Leaves the switch for the grey below, which is also the answer for a value outside the
        // enum.
        break;
    }
    return {0x9e, 0x9e, 0x9e};
}

QImage CountBar(const CommandCount& count, int most) {
    QImage image(CountBarWidth, CountBarHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Also keeps endOf from dividing by zero.
    if (most <= 0)
        return image;
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    // Each part ends where the counts up to it end, so rounding never leaves a gap.
    const auto endOf = [most](int cards) { return cards * CountBarWidth / most; };
    const struct {
        int cards;
        QColor colour;
    } parts[] = {{count.answered, CountColour(CountPart::Answered)},
                 {count.noAnswer, CountColour(CountPart::NoAnswer)},
                 {count.notReached, CountColour(CountPart::NotReached)}};
    int cardsSoFar = 0;
    for (const auto& part : parts) {
        // With most 7 and counts 1, 1, 1 the edges are 0, 68, 137 and 205, so the strips are 68,
        // 69 and 68 wide.
        const int left = endOf(cardsSoFar);
        cardsSoFar += part.cards;
        painter.fillRect(QRect(left, 0, endOf(cardsSoFar) - left, CountBarHeight), part.colour);
    }
    return image;
}
