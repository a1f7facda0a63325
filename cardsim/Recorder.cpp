#include "cardsim/Recorder.h"

#include <cstdio>
#include <ctime>

bool Recorder::open(const QString& path) {
    file_.setFileName(path);
    return file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}

qint64 Recorder::monotonicMicroseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

QByteArray Recorder::line(const QString& cardName, Link link, const ReceivedFrame& frame,
                          qint64 receivedUs) {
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
            frame.payload.toHex() + "\",\"receivedUs\":" + number(receivedUs) + "}";
    return text;
}

void Recorder::record(const QString& cardName, Link link, const ReceivedFrame& frame) {
    if (!file_.isOpen())
        return;
    // Taken before anything is answered, so a reply can never precede its frame's time.
    const QByteArray text = line(cardName, link, frame, monotonicMicroseconds()) + '\n';
    if (file_.write(text) != text.size())
        std::fprintf(stderr, "cardsim: cannot write the record: %s\n",
                     qPrintable(file_.errorString()));
}
