// Help on Windows is the system's HTML Help viewer: HtmlHelpW of hhctrl.ocx, loaded when
// help is first asked for, opens the file at its table of contents, and closes every help
// window the program opened when it ends. Its pages, contents and links are the file's.
#include <windows.h>

#include "HelpViewer.h"
#include "WinText.h"

namespace platform {
namespace {

constexpr UINT kDisplayToc = 0x0001;  // HH_DISPLAY_TOC
constexpr UINT kCloseAll = 0x0012;    // HH_CLOSE_ALL

using HtmlHelpFunction = HWND(WINAPI*)(HWND caller, LPCWSTR file, UINT command, DWORD_PTR data);

struct Viewer {
    HMODULE library = nullptr;
    HtmlHelpFunction htmlHelp = nullptr;
    bool opened = false;  // a help window was asked for in this run
};

Viewer& viewer() {
    static Viewer v;
    return v;
}

HtmlHelpFunction Load() {
    Viewer& v = viewer();
    if (!v.library) {
        v.library = ::LoadLibraryW(L"hhctrl.ocx");
        if (v.library)
            v.htmlHelp =
                reinterpret_cast<HtmlHelpFunction>(::GetProcAddress(v.library, "HtmlHelpW"));
    }
    return v.htmlHelp;
}

}  // namespace

bool ShowHelpFile(const QString& path) {
    const HtmlHelpFunction htmlHelp = Load();
    if (!htmlHelp) return false;
    viewer().opened = true;
    const std::wstring file = win::Wide(path);
    // No owner: the help window stands beside the program's windows, not over them.
    return htmlHelp(nullptr, file.c_str(), kDisplayToc, 0) != nullptr;
}

void CloseHelpViewers() {
    if (!viewer().opened || !viewer().htmlHelp) return;
    viewer().htmlHelp(nullptr, nullptr, kCloseAll, 0);
}

}  // namespace platform
