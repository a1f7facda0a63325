#include "cardsim/Recorder.h"

#include <cstdio>

bool Recorder::open(const QString& path) {
    file_.setFileName(path);
    return file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}

QByteArray Recorder::line(const QString& cardName, Link link, const ReceivedFrame& frame) {
    // Every value is a number, lowercase hex or a card name this program formatted itself,
    // so none needs escaping.
    const auto number = [](qint64 value) { return QByteArray::number(value); };
    QByteArray text;
    text.reserve(200 + 2 * frame.payload.size());
    text += "{\"card\":\"" + cardName.toUtf8() + "\",\"link\":\"" + linkName(link) +
            "\",\"command\":" + number(frame.command) + ",\"address\":" + number(frame.address) +
            ",\"index\":" + number(frame.index) + ",\"total\":" + number(frame.totalLength) +
            ",\"param1\":" + number(frame.param1) + ",\"param2\":" + number(frame.param2) +
            ",\"payloadLength\":" + number(frame.payload.size()) + ",\"payload\":\"" +
            frame.payload.toHex() + "\"}";
    return text;
}

void Recorder::record(const QString& cardName, Link link, const ReceivedFrame& frame) {
    if (!file_.isOpen())
        return;
    const QByteArray text = line(cardName, link, frame) + '\n';
    if (file_.write(text) != text.size())
        std::fprintf(stderr, "cardsim: cannot write the record: %s\n",
                     qPrintable(file_.errorString()));
}
