// Our code around chmlib on arbitrary input. An input that starts with "ITSF" is a help
// file: the viewer opens it, reads #SYSTEM, builds the contents and loads the start page
// and the pages of the first entries. Any other input is the text of a contents file and
// of a page.
#include <sys/mman.h>
#include <unistd.h>

#include <QApplication>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cstdint>
#include <cstdlib>

#include "HelpCodePage.h"
#include "HelpLinks.h"
#include "HelpSitemap.h"
#include "HelpViewer.h"

namespace {

// chmlib reads only files by name: the input goes into a file in memory, named by its
// /proc/self/fd link, so that no run (not even one that crashes) leaves a file behind.
QString MemoryFile(const QByteArray& bytes) {
    static const int fd = memfd_create("celvora-fuzz-help", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, 0) != 0 ||
        pwrite(fd, bytes.constData(), size_t(bytes.size()), 0) != bytes.size())
        std::abort();
    return QStringLiteral("/proc/self/fd/%1").arg(fd);
}

void OpenAsHelpFile(const QByteArray& bytes) {
    platform::HelpViewer* viewer = platform::HelpViewer::Create(MemoryFile(bytes));
    if (!viewer) return;
    auto* contents = viewer->findChild<QTreeWidget*>(QStringLiteral("tvHelpContents"));
    int shown = 0;
    for (QTreeWidgetItemIterator it(contents); *it && shown < 8; ++it, ++shown) {
        const QUrl url = (*it)->data(0, Qt::UserRole).toUrl();
        if (url.isValid()) viewer->ShowPage(url.path(), url.fragment());
    }
    delete viewer;
}

void ReadAsTexts(const QByteArray& bytes) {
    const QByteArray codePage = platform::CodePageForLcid(bytes.isEmpty() ? 0 : uchar(bytes[0]));
    platform::DeclaredCharset(bytes);
    const QString text = platform::DecodeHelpText(bytes, codePage);
    for (const platform::SitemapEntry& entry : platform::ParseSitemap(text)) {
        if (entry.depth < 0 || entry.depth > platform::kMaxSitemapDepth) __builtin_trap();
        platform::ResolveHelpLink(entry.local, QStringLiteral("/dir/toc.hhc"));
    }
}

}  // namespace

// Fontconfig, which Qt loads for the pages' text, keeps a cache it never frees.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_help";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (bytes.startsWith("ITSF"))
        OpenAsHelpFile(bytes);
    else
        ReadAsTexts(bytes);
    return 0;
}
