/*
 * Presents a finished plan as a picture, as text art and as a report of CGRAM use. It computes no
 * layout of its own: the codes, slots and byte counts come from the plan, which must have been
 * made from the same project because both are indexed by the same screen numbers. The picture and
 * the art show the first frame of an animated screen.
 */
#include "ScreenPicture.h"

#include "DisplayArt.h"
#include "LcdChar.h"

namespace core {

namespace {

std::string Bytes(int count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

}  // namespace

QImage RenderScreen(const ScreenProject& project, const ScreenPlan& plan, int screen,
                    Backlight backlight, int scale) {
    return RenderDisplay(plan.screens.at(screen).codes, ScreenCgram(project, plan, screen),
                         project.display.rom, backlight, scale);
}

std::string ScreenArt(const ScreenProject& project, const ScreenPlan& plan, int screen) {
    return DisplayArt(plan.screens.at(screen).codes, ScreenCgram(project, plan, screen),
                      project.display.rom);
}

std::string ScreenSlotsText(const ScreenProject&, const ScreenPlan& plan, int screen) {
    const PlannedScreen& planned = plan.screens.at(screen);
    std::string list;
    for (std::size_t slot = 0; slot < planned.glyphInSlot.size(); ++slot) {
        const int glyph = planned.glyphInSlot[slot];
        // A negative entry is a slot this screen shows nothing from. The numbers of the others are
        // kept, so a list may read "0 plug, 2 fan".
        if (glyph < 0) continue;
        list += (list.empty() ? "" : ", ") + std::to_string(slot) + " " + plan.glyphs[glyph].name;
    }
    // The byte count holds for entering the screen in file order, not from just any screen.
    return Bytes(planned.bytesEntering) +
           " on entering it; slots: " + (list.empty() ? "none" : list);
}

std::string ScreensReport(const ScreenProject& project, const ScreenPlan& plan,
                          const std::string& fileName) {
    // fileName is only printed as the heading; no file is opened here.
    const ScreenDisplay& d = project.display;
    std::string out = fileName + ": " + std::to_string(d.size.columns) + " x " +
                      std::to_string(d.size.rows) + " display, ROM " + RomCodeText(d.rom) + ", " +
                      ModeText(d.mode) + " font, " + std::to_string(plan.bytesPerGlyph) +
                      " CGRAM bytes a glyph\n";
    for (std::size_t s = 0; s < project.screens.size(); ++s)
        out += "screen " + std::to_string(s) + " \"" + project.screens[s].name +
               "\": " + ScreenSlotsText(project, plan, static_cast<int>(s)) + "\n";
    out += "in file order: " + Bytes(plan.bytesInFileOrder) +
           "; from the last back to the first: " + Bytes(plan.bytesFromLastToFirst) + "\n";
    out += "reloading every screen's glyphs: " + Bytes(plan.bytesReloading) + "\n";
    return out;
}

}  // namespace core
