// Feeds arbitrary texts, settings values and addresses to the message and network builders.
// Every frame they build must fit TxBuffer, end with the trailer and carry its own payload
// length; refusals must be FrameError or ConversionError.

#include <cstdint>
#include <cstdlib>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>

#include "protocol/BulkFrames.h"
#include "protocol/ControlFrames.h"
#include "protocol/DottedQuad.h"
#include "protocol/Errors.h"
#include "protocol/Frame.h"
#include "protocol/MessageFrames.h"

namespace {

// Raw UTF-16 code units, lone surrogates included.
QString ConsumeText(FuzzedDataProvider& input) {
    // Two bytes make one UTF-16 unit, so the cap of 12000 bytes allows up to 6000 units, and the
    // division drops an odd last byte. The QString copies the units and so outlives bytes.
    const std::string bytes = input.ConsumeRandomLengthString(12000);
    return QString(reinterpret_cast<const QChar*>(bytes.data()), bytes.size() / 2);
}

// The range is tested first because the trailer loop indexes back from the end of the frame: a
// length below FrameTrailerSize would give a negative index. The abort makes the fuzzer report the
// input as a crash.
void CheckFrame(int length) {
    if (length < FrameOverhead || length > TxBufferSize)
        std::abort();
    // Low byte first, and << binds tighter than |: bytes FF 01 give 0xFF | 0x100 = 511.
    const int payload = TxBuffer[16] | TxBuffer[17] << 8;
    if (payload != length - FrameOverhead)
        std::abort();
    for (int i = 0; i < FrameTrailerSize; ++i)
        if (TxBuffer[length - FrameTrailerSize + i] != FrameTrailer[i])
            std::abort();
}

// Returns the length the chosen builder reports. Integers taken from a used-up input come out as
// the minimum of their range, so an empty input still reaches a builder: address 0, case 0, an
// empty text and both integers at INT_MIN.
int BuildOne(FuzzedDataProvider& input) {
    const auto address = input.ConsumeIntegral<std::uint8_t>();
    switch (input.ConsumeIntegralInRange(0, 4)) {
    case 0: {
        // Braces evaluate their initialisers left to right, so the text is consumed before the two
        // integers.
        NormalMessage message{ConsumeText(input), input.ConsumeIntegral<int>(),
                              input.ConsumeIntegral<int>()};
        return SendMsgNormal(address, message);
    }
    case 1: {
        const int selector = input.ConsumeIntegral<int>();
        TempContent content;
        content.normalText = ConsumeText(input);
        content.enterText = ConsumeText(input);
        content.outText = ConsumeText(input);
        content.enterAudio = ConsumeText(input);
        content.outAudio = ConsumeText(input);
        content.voice = {input.ConsumeIntegral<int>(), input.ConsumeIntegral<int>(),
                         input.ConsumeIntegral<int>()};
        content.ledCol = input.ConsumeIntegral<int>();
        content.ledRow = input.ConsumeIntegral<int>();
        const int counter = input.ConsumeIntegral<std::int32_t>();
        return SendMsgTemp(address, ChooseTempMessage(content, selector, counter));
    }
    case 2: {
        CustomMessage message;
        message.text = ConsumeText(input);
        message.left = input.ConsumeIntegral<int>();
        message.top = input.ConsumeIntegral<int>();
        message.right = input.ConsumeIntegral<int>();
        message.bottom = input.ConsumeIntegral<int>();
        message.moveIndex = input.ConsumeIntegral<int>();
        message.speed = input.ConsumeIntegral<int>();
        message.pause = input.ConsumeIntegral<int>();
        message.fontIndex = input.ConsumeIntegral<int>();
        return SendManualTemp(address, message);
    }
    case 3: {
        const QString ip = ConsumeText(input);
        const QString mask = ConsumeText(input);
        const QString gateway = ConsumeText(input);
        // Called on its own because it accepts parts above 255, which the setup builder refuses.
        // Text that is no integer throws here already, and the builder is then not reached.
        ParseDottedQuad(ip);
        return BuildNetworkSetupFrame(ip, mask, gateway);
    }
    default:
        return SendFirmwareName(address, input.ConsumeIntegral<std::uint8_t>(), ConsumeText(input));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    try {
        // A refusal is thrown out of BuildOne, so CheckFrame sees finished frames only. An
        // exception of an unrelated type is not caught and ends the run as a crash.
        CheckFrame(BuildOne(input));
    } catch (const FrameError&) {
    } catch (const ConversionError&) {
    }
    return 0;
}
