#pragma once

namespace app {

// With the simulated Bluetooth backend ("bluetooth.backend" "simulated"), puts the padlocks of
// the setting "demo.padlock.mac" (one MAC, or several separated by commas) on the simulated
// radio, speaking the configured constants; each closes by itself a few seconds into a close
// run, as if pressed. A MAC that is not 12 lower-case hex digits is left out with a warning.
// Does nothing otherwise.
void startSimulatedPadlocks();

} // namespace app
