/* The display bus of a C program run on the host against the controller model
   (celvora-hostlcd): hostlcd_command() and hostlcd_data() send a byte as one enable pulse
   of an 8-bit bus, written as a line "w RS XX" on the standard output, and
   hostlcd_checkpoint(n) marks a checkpoint. Pipe the output into celvora-hostlcd. */
#ifndef CELVORA_HOSTLCD_H
#define CELVORA_HOSTLCD_H

#include <stdint.h>
#include <stdio.h>

static void hostlcd_command(uint8_t value) {
    printf("w 0 %02X\n", value);
}

static void hostlcd_data(uint8_t value) {
    printf("w 1 %02X\n", value);
}

static void hostlcd_checkpoint(int mark) {
    printf("m %d\n", mark);
}

/* What a program does before it uses the display: the function set for an 8-bit bus with
   lines display lines and the 5 x 10 font when tall, the display on without a cursor,
   clear, and the entry mode that moves right. */
static void hostlcd_begin(int lines, int tall) {
    hostlcd_command((uint8_t)(0x30 | (lines > 1 ? 0x08 : 0) | (tall ? 0x04 : 0)));
    hostlcd_command(0x0C);
    hostlcd_command(0x01);
    hostlcd_command(0x06);
}

#endif
