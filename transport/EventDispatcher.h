#pragma once

// Chooses Qt's own event dispatcher over the GLib one. Downloads hand the window its pending
// events before every frame, and Qt's dispatcher does that at a fraction of the cost, which
// shows directly in frames per second (bench/transport_bench). Call before the application
// object is created; an explicit QT_NO_GLIB setting in the environment is left as it is.
void PreferQtEventDispatcher();
