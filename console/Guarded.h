#pragma once

#include <functional>

class WindowPort;

// Runs one of the window's command handlers: the conversion and frame errors it raises end it,
// their message shown in a message box (WindowPort::showMessage).
void Guarded(WindowPort& window, const std::function<void()>& handler);
