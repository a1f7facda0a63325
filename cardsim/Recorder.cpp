#include "cardsim/Recorder.h"

#include <cstdio>

bool Recorder::open(const QString& path) {
    file_.setFileName(path);
    return file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}

QByteArray Recorder::line(const QString& cardName, Link link, const ReceivedFrame& frame) {
    // Every value is a number, lowercase hex or a card name this program formatted itself,
    // so none needs escaping.
    return QStringLiteral("{\"card\":\"%1\",\"link\":\"%2\",\"command\":%3,\"address\":%4,"
                          "\"index\":%5,\"total\":%6,\"param1\":%7,\"param2\":%8,"
                          "\"payloadLength\":%9,\"payload\":\"%10\"}")
        .arg(cardName, QLatin1String(linkName(link)))
        .arg(int(frame.command))
        .arg(int(frame.address))
        .arg(int(frame.index))
        .arg(frame.totalLength)
        .arg(int(frame.param1))
        .arg(int(frame.param2))
        .arg(frame.payload.size())
        .arg(QString::fromLatin1(frame.payload.toHex()))
        .toUtf8();
}

void Recorder::record(const QString& cardName, Link link, const ReceivedFrame& frame) {
    if (!file_.isOpen())
        return;
    const QByteArray text = line(cardName, link, frame) + '\n';
    if (file_.write(text) != text.size())
        std::fprintf(stderr, "cardsim: cannot write the record: %s\n",
                     qPrintable(file_.errorString()));
}
