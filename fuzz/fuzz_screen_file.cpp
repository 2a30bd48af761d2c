// The screens file's reader and the plan of its screens (big text included) on arbitrary
// bytes: it refuses, or gives a project that writes and reads back unchanged, whose every
// screen has a code for each cell of the display, and whose slots hold glyphs there are.
#include <cstdint>
#include <string>

#include "ScreenFile.h"
#include "ScreenPlan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const core::ScreenProject project =
            core::DecodeScreenFile({reinterpret_cast<const char*>(data), size});
        const std::string text = core::EncodeScreenFile(project);
        const core::ScreenProject back = core::DecodeScreenFile(text);
        if (!(back == project) || core::EncodeScreenFile(back) != text) __builtin_trap();
        const core::ScreenPlan plan = core::PlanScreens(project);
        const core::DisplaySize display = project.display.size;
        if (plan.screens.size() != project.screens.size()) __builtin_trap();
        for (std::size_t s = 0; s < plan.screens.size(); ++s) {
            const core::PlannedScreen& screen = plan.screens[s];
            if (static_cast<int>(screen.codes.size()) != display.rows) __builtin_trap();
            for (const core::DisplayLine& line : screen.codes)
                if (static_cast<int>(line.size()) != display.columns) __builtin_trap();
            for (int g : screen.glyphInSlot)
                if (g < -1 || g >= static_cast<int>(plan.glyphs.size())) __builtin_trap();
            core::ScreenCgram(project, plan, static_cast<int>(s));
        }
    } catch (const core::ScreenFileError&) {
    }
    return 0;
}
