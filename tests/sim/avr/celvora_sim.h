#pragma once
// Marks for the simulator runner (celvora-sim): a checkpoint, where it writes the display
// controller's state, and the end of the run. Each is one write to a general purpose I/O
// register, which takes one cycle and changes nothing else.
#include <avr/io.h>

// Checkpoint number mark (0 to 255): the runner writes a snapshot and starts its counts
// (bytes sent, CGRAM bytes written, cycle stamps) afresh.
static inline void celvora_sim_checkpoint(uint8_t mark) {
    GPIOR0 = mark;
}

// Ends the run: the runner stops here.
static inline void celvora_sim_end(void) {
    GPIOR1 = 1;
    for (;;) {
    }
}
