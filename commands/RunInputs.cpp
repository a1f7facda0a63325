/*
 * Converts the three kinds of message to flat JSON objects and back. The two directions are joined
 * by nothing but their key strings, so a key renamed on one side is read back as a default without
 * any error. Reading never fails: toString and toInt supply a fallback for a value they cannot
 * use.
 */
#include "commands/RunInputs.h"

QJsonObject InputsOf(const NormalMessage& message) {
    return {{"text", message.text}, {"ledCol", message.ledCol}, {"ledRow", message.ledRow}};
}

NormalMessage NormalMessageFrom(const QJsonObject& inputs) {
    // Filled by position, so the order must stay that of the members; swapping the two integers
    // would still compile.
    return {inputs["text"].toString(), inputs["ledCol"].toInt(), inputs["ledRow"].toInt()};
}

QJsonObject InputsOf(const TempMessage& message) {
    // The voice's three values lie beside the others instead of in a nested object.
    return {{"selector", message.selector},
            {"text", message.text},
            {"announcement", message.announcement},
            {"volume", message.voice.volume},
            {"speakerIndex", message.voice.speakerIndex},
            {"rate", message.voice.rate},
            {"ledCol", message.ledCol},
            {"ledRow", message.ledRow},
            {"counter", message.counter}};
}

TempMessage TempMessageFrom(const QJsonObject& inputs) {
    // Supplies the fallbacks for the voice: a record without "rate" gets this default's rate,
    // whereas a missing "ledCol" becomes 0.
    const Voice voice;
    return {.selector = inputs["selector"].toInt(),
            .text = inputs["text"].toString(),
            .announcement = inputs["announcement"].toString(),
            .voice = {inputs["volume"].toInt(voice.volume),
                      inputs["speakerIndex"].toInt(voice.speakerIndex),
                      inputs["rate"].toInt(voice.rate)},
            .ledCol = inputs["ledCol"].toInt(),
            .ledRow = inputs["ledRow"].toInt(),
            .counter = inputs["counter"].toInt()};
}

QJsonObject InputsOf(const CustomMessage& message) {
    return {{"text", message.text},   {"left", message.left},     {"top", message.top},
            {"right", message.right}, {"bottom", message.bottom}, {"moveIndex", message.moveIndex},
            {"speed", message.speed}, {"pause", message.pause},   {"fontIndex", message.fontIndex}};
}

CustomMessage CustomMessageFrom(const QJsonObject& inputs) {
    return {.text = inputs["text"].toString(),
            .left = inputs["left"].toInt(),
            .top = inputs["top"].toInt(),
            .right = inputs["right"].toInt(),
            .bottom = inputs["bottom"].toInt(),
            .moveIndex = inputs["moveIndex"].toInt(),
            .speed = inputs["speed"].toInt(),
            .pause = inputs["pause"].toInt(),
            .fontIndex = inputs["fontIndex"].toInt()};
}
