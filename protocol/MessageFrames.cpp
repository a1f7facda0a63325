/*
 * Builds the frames that carry display content: the resident, temporary and custom messages. Each
 * public builder fills a program record and one or two items, converts the texts to bytes and
 * hands everything to writeMessage, the only place that touches TxBuffer. ChooseTempMessage just
 * selects the texts for a temporary message and builds no frame.
 */
#include "protocol/MessageFrames.h"

#include <algorithm>

#include "protocol/Errors.h"
#include "protocol/Frame.h"
#include "protocol/MessageRecords.h"
#include "protocol/MessageText.h"
#include "protocol/Tables.h"

namespace {

constexpr int ProgramCountSize = 1;

// One item of a message: its window record and the bytes that follow it.
struct Item {
    // The two length fields of this record may stay 0, as writeMessage sets them on its own copy.
    WindowRecord window;
    QByteArray data;
};

// Writes header, program count, program record and the items, then the trailer. Every length
// is derived here from the item data.
int writeMessage(std::uint8_t address, std::uint8_t command, ProgramRecord program,
                 std::initializer_list<Item> items) {
    // The whole size is summed before the first write, so a message that is too long leaves
    // TxBuffer as it was. A single text window leaves 4200 - 24 - 1 - 24 - 26 = 4125 bytes for its
    // data, or 2062 UTF-16 units.
    qsizetype itemsLength = 0;
    for (const Item& item : items)
        itemsLength += WindowRecordSize + item.data.size();
    const qsizetype frameLength =
        FrameOverhead + ProgramCountSize + ProgramRecordSize + itemsLength;
    if (frameLength > TxBufferSize)
        throw FrameError(QStringLiteral("The message frame would be %1 bytes long; at most %2 "
                                        "bytes fit in the transmit buffer. Shorten the text.")
                             .arg(frameLength)
                             .arg(TxBufferSize));

    const int payloadLength = static_cast<int>(frameLength) - FrameOverhead;
    std::uint8_t* out = BeginSingleFrame(address, command, payloadLength);
    *out++ = 1; // program count
    program.ItemCount = static_cast<std::uint8_t>(items.size());
    // The program count byte before the record is not included. For the text "AB" the data is 4
    // bytes, the item 30, the program 54, the payload 55 and the frame 79.
    program.ProgramLength = ProgramRecordSize + itemsLength;
    WriteProgramRecord(program, out);
    out += ProgramRecordSize;
    for (const Item& item : items) {
        WindowRecord window = item.window;
        window.ItemLength = WindowRecordSize + item.data.size();
        window.TextLength = item.data.size();
        WriteWindowRecord(window, out);
        out += WindowRecordSize;
        // The returned position is where the next item's record starts, so items follow each other
        // without gaps.
        out = std::copy(item.data.begin(), item.data.end(), out);
    }
    return WriteFrameTrailer(payloadLength);
}

// The low byte of an edge, its high byte 0: the form the temporary and custom messages give
// their window's edges, which the cards read so.
std::uint16_t lowByteOnly(int edge) {
    // Going through the mask also gives negative edges a defined result: -1 becomes 0x00FF.
    return static_cast<std::uint16_t>(edge & 0xFF);
}

// A text window over the whole panel with the given class code.
WindowRecord panelWindow(std::uint16_t right, std::uint16_t bottom, std::uint8_t classCode,
                         std::uint8_t stayTime) {
    // Left and Top keep their default 0, so the window starts at the panel's top left corner.
    WindowRecord window;
    window.ItemKind = ItemKindText;
    window.Right = right;
    window.Bottom = bottom;
    window.ClassCode = classCode;
    window.MoveMode = 1;
    window.MoveSpeed = 1;
    window.StayTime = stayTime;
    window.FontHeight = 16;
    return window;
}

} // namespace

int SendMsgNormal(std::uint8_t address, const NormalMessage& message) {
    // The resident message's edges keep all sixteen bits.
    const WindowRecord window = panelWindow(static_cast<std::uint16_t>(message.ledCol - 1),
                                            static_cast<std::uint16_t>(message.ledRow - 1), 4, 0);
    // The default program record leaves LoopCount, ClassCode and Sequence at 0, unlike the
    // temporary message, which sets all three.
    return writeMessage(address, CmdNormalMessage, ProgramRecord{},
                        {{window, DisplayTextBytes(message.text)}});
}

int SendMsgTemp(std::uint8_t address, const TempMessage& message) {
    // The same class code goes into the program record and the text window; the voice item's own
    // stays 0.
    const std::uint8_t classCode = message.selector == 0 ? 1 : message.selector == 1 ? 2 : 4;

    ProgramRecord program;
    program.LoopCount = 1;
    program.ClassCode = classCode;
    // Kept within 0..99 also for a negative counter.
    program.Sequence = static_cast<std::uint8_t>((message.counter % 100 + 100) % 100);

    // The voice item uses the same record as a window, with its rectangle and effects left at 0.
    WindowRecord voice;
    voice.ItemKind = ItemKindVoice;
    voice.FontHeight = 1;
    const Voice& v = message.voice;
    const QByteArray spoken = AnnouncementBytes(
        v.volume, TableEntryOrFirst(SpeakerTable, v.speakerIndex), v.rate, message.announcement);

    // The text window comes first and the voice second, which makes ItemCount 2. Both texts count
    // towards the buffer limit.
    return writeMessage(address, CmdTempMessage, program,
                        {{panelWindow(lowByteOnly(message.ledCol - 1),
                                      lowByteOnly(message.ledRow - 1), classCode, 15),
                          DisplayTextBytes(message.text)},
                         {voice, spoken}});
}

TempMessage ChooseTempMessage(const TempContent& content, int selector, int counter) {
    const QString& text = selector == 0   ? content.enterText
                          : selector == 1 ? content.outText
                                          : content.normalText;
    // Only the entry message has its own announcement; the resident text shares the exit one.
    const QString& announcement = selector == 0 ? content.enterAudio : content.outAudio;
    // The values follow the field order of TempMessage. The last three are all int, so reordering
    // those fields would still compile and mix them up.
    return {selector, text, announcement, content.voice, content.ledCol, content.ledRow, counter};
}

int SendManualTemp(std::uint8_t address, const CustomMessage& message) {
    // The edges are taken as given, with no 1 subtracted, so Right and Bottom must already name
    // the last pixel column and row.
    WindowRecord window;
    window.ItemKind = ItemKindText;
    window.Left = lowByteOnly(message.left);
    window.Top = lowByteOnly(message.top);
    window.Right = lowByteOnly(message.right);
    window.Bottom = lowByteOnly(message.bottom);
    window.ClassCode = 4;
    window.MoveMode =
        static_cast<std::uint8_t>(TableEntryOrFirst(MoveModeTable, message.moveIndex));
    // The cast keeps the low byte, so a speed of 257 goes out as 1.
    window.MoveSpeed = static_cast<std::uint8_t>(message.speed);
    window.StayTime = static_cast<std::uint8_t>(message.pause);
    window.FontHeight =
        static_cast<std::uint8_t>(TableEntryOrFirst(FontSizeTable, message.fontIndex));

    return writeMessage(address, CmdTempMessage, ProgramRecord{},
                        {{window, DisplayTextBytes(message.text)}});
}
