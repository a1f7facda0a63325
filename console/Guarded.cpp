#include "console/Guarded.h"

#include "protocol/Errors.h"
#include "transport/WindowPort.h"

void Guarded(WindowPort& window, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ConversionError& error) {
        window.showMessage(QString::fromStdString(error.what()));
    } catch (const FrameError& error) {
        window.showMessage(QString::fromStdString(error.what()));
    }
}
