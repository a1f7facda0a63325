/*
 * Looks a run up by name and inputs, taking the first bulk repeat that is not null, before falling
 * back to the plain commands.
 */
#include "bulk/BulkRepeat.h"

#include "bulk/FirmwareRollout.h"
#include "bulk/FontUpdate.h"
#include "bulk/UnitBoardTest.h"
#include "commands/Commands.h"

BulkRepeat RepeatOfRun(const QString& name, const QJsonObject& inputs) {
    for (const auto bulk : {RolloutRepeat, FontRepeat, UnitBoardRepeat}) {
        if (BulkRepeat repeat = bulk(name, inputs))
            return repeat;
    }
    const CommandRun::Repeat command = RepeatOf(name, inputs);
    // Checked before wrapping, since a BulkRepeat holding the lambda below tests true even around
    // a null command.
    if (!command)
        return nullptr;
    return BulkRepeat([command](CommandPort& port, BulkPort&, const CommandTargets& cards,
                                const RepeatChoices&) { return command(port, cards); });
}
