/*
 * Answers the AVR's TWI master through two IRQs: Hook() passes each bus message to Message(),
 * which keeps track of whether this part is addressed, stores written bytes in port_ and replies.
 * Attach() must be called before any traffic can reach it.
 */
#include "Pcf8574.h"

#include <utility>

extern "C" {
#include "avr_twi.h"
}

namespace sim {

namespace {

const char* kIrqNames[2] = {"8>pcf8574.out", "32<pcf8574.in"};

}  // namespace

Pcf8574::Pcf8574(avr_t* avr, std::uint8_t address,
                 std::function<void(std::uint8_t, std::uint64_t)> onWrite,
                 std::function<std::uint8_t(std::uint8_t)> readPins)
    : avr_(avr), address_(address), onWrite_(std::move(onWrite)), readPins_(std::move(readPins)) {
    // The part's TWI_IRQ_INPUT goes into the AVR's TWI, TWI_IRQ_OUTPUT comes from it.
    irq_ = avr_alloc_irq(&avr->irq_pool, 0, 2, kIrqNames);
    // The hook keeps this pointer, so the object must stay at the same place in memory while the
    // IRQ is in use.
    avr_irq_register_notify(irq_ + TWI_IRQ_OUTPUT, &Pcf8574::Hook, this);
}

void Pcf8574::Attach() {
    avr_connect_irq(irq_ + TWI_IRQ_INPUT,
                    avr_io_getirq(avr_, AVR_IOCTL_TWI_GETIRQ(0), TWI_IRQ_INPUT));
    avr_connect_irq(avr_io_getirq(avr_, AVR_IOCTL_TWI_GETIRQ(0), TWI_IRQ_OUTPUT),
                    irq_ + TWI_IRQ_OUTPUT);
}

void Pcf8574::Hook(avr_irq_t*, std::uint32_t value, void* param) {
    static_cast<Pcf8574*>(param)->Message(value);
}

void Pcf8574::Message(std::uint32_t value) {
    avr_twi_msg_irq_t v;
    v.u.v = value;
    // STOP is handled before START, and a START decides selected_ afresh, so a repeated start can
    // also deselect the part.
    if (v.u.twi.msg & TWI_COND_STOP) selected_ = false;
    if (v.u.twi.msg & TWI_COND_START) {
        // The address byte: seven address bits, then read (1) or write (0).
        selected_ = (v.u.twi.addr >> 1) == address_;
        if (selected_)
            avr_raise_irq(irq_ + TWI_IRQ_INPUT, avr_twi_irq_msg(TWI_COND_ACK, v.u.twi.addr, 1));
        return;
    }
    if (!selected_) return;
    if (v.u.twi.msg & TWI_COND_WRITE) {
        avr_raise_irq(irq_ + TWI_IRQ_INPUT, avr_twi_irq_msg(TWI_COND_ACK, v.u.twi.addr, 1));
        port_ = v.u.twi.data;
        ++written_;
        if (onWrite_) onWrite_(port_, avr_->cycle);
    }
    if (v.u.twi.msg & TWI_COND_READ) {
        // The AND makes pins written 0 read 0: port_ 0x0F with 0xA5 driven gives 0x05. Without a
        // readPins_ callback the read returns port_.
        const std::uint8_t levels = port_ & (readPins_ ? readPins_(port_) : 0xFF);
        avr_raise_irq(irq_ + TWI_IRQ_INPUT, avr_twi_irq_msg(TWI_COND_READ, v.u.twi.addr, levels));
    }
}

}  // namespace sim
