#pragma once

namespace app {

// With the simulated Bluetooth backend ("bluetooth.backend" "simulated"), puts the padlock of
// the setting "demo.padlock.mac" on the simulated radio, speaking the configured constants;
// it closes by itself a few seconds into a close run, as if pressed. Does nothing otherwise.
void startSimulatedPadlocks();

} // namespace app
