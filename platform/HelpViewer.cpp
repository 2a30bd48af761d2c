#include "HelpViewer.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <vector>

#include "ChmFile.h"
#include "HelpBrowser.h"
#include "HelpCodePage.h"
#include "HelpLinks.h"
#include "HelpSitemap.h"
#include "HelperNames.h"
#include "WindowPlacement.h"

namespace platform {

namespace {

constexpr qint64 kMaxContentsSize = 4 * 1024 * 1024;

std::vector<QPointer<HelpViewer>>& Viewers() {
    static std::vector<QPointer<HelpViewer>> viewers;
    return viewers;
}

QString ViewerKey(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

bool IsPage(const QString& object) {
    return object.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) ||
           object.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
}

}  // namespace

bool ShowHelpFile(const QString& path) {
    auto& viewers = Viewers();
    std::erase_if(viewers, [](const QPointer<HelpViewer>& v) { return v.isNull(); });
    const QString key = ViewerKey(path);
    for (const QPointer<HelpViewer>& viewer : viewers) {
        if (viewer->property("helpKey").toString() != key) continue;
        viewer->ShowContents();
        return true;
    }
    HelpViewer* viewer = HelpViewer::Create(path);
    if (!viewer) return false;
    viewer->setProperty("helpKey", key);
    viewers.emplace_back(viewer);
    viewer->PlaceOnScreen();
    viewer->ShowContents();
    return true;
}

void CloseHelpViewers() {
    auto viewers = std::move(Viewers());
    Viewers().clear();
    for (const QPointer<HelpViewer>& viewer : viewers)
        if (viewer) viewer->close();
}

HelpViewer* HelpViewer::Create(const QString& path) {
    std::shared_ptr<ChmFile> file = ChmFile::Open(path);
    if (!file) return nullptr;
    auto* viewer = new HelpViewer(std::move(file), path);
    if (viewer->home_.isEmpty() && viewer->tvHelpContents->topLevelItemCount() == 0) {
        delete viewer;
        return nullptr;
    }
    viewer->ShowHome();
    return viewer;
}

HelpViewer::HelpViewer(std::shared_ptr<ChmFile> file, const QString& path)
    : file_(std::move(file)) {
    setObjectName(QStringLiteral("HelpViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFilePath(path);
    const QByteArray codePage = CodePageForLcid(file_->Lcid());
    const QString title = DecodeHelpText(file_->RawTitle(), codePage).trimmed();
    setWindowTitle(title.isEmpty() ? QFileInfo(path).completeBaseName() : title);

    auto* splitter = new QSplitter(this);
    tvHelpContents = new QTreeWidget(splitter);
    tvHelpContents->setObjectName(QStringLiteral("tvHelpContents"));
    tvHelpContents->setAccessibleName(tr("Contents"));
    NameScrollBars(tvHelpContents, tr("Contents"));
    tvHelpContents->setHeaderHidden(true);
    tvHelpContents->header()->setStretchLastSection(true);
    helpPage = new HelpBrowser(file_, codePage, splitter);
    helpPage->setObjectName(QStringLiteral("helpPage"));
    helpPage->setAccessibleName(tr("Page"));
    NameScrollBars(helpPage, tr("Page"));
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({250, 550});
    setCentralWidget(splitter);

    auto* toolBar = addToolBar(tr("Navigation"));
    toolBar->setObjectName(QStringLiteral("tbHelpNavigation"));
    toolBar->setMovable(false);
    NameExtensionButton(toolBar);
    actHelpBack = toolBar->addAction(tr("Back"), helpPage, &QTextBrowser::backward);
    actHelpBack->setObjectName(QStringLiteral("actHelpBack"));
    actHelpBack->setShortcut(QKeySequence::Back);
    actHelpBack->setEnabled(false);
    actHelpForward = toolBar->addAction(tr("Forward"), helpPage, &QTextBrowser::forward);
    actHelpForward->setObjectName(QStringLiteral("actHelpForward"));
    actHelpForward->setShortcut(QKeySequence::Forward);
    actHelpForward->setEnabled(false);
    actHelpHome = toolBar->addAction(tr("Home"), this, &HelpViewer::ShowHome);
    actHelpHome->setObjectName(QStringLiteral("actHelpHome"));
    actHelpHome->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));  // as browsers have it

    connect(helpPage, &QTextBrowser::backwardAvailable, actHelpBack, &QAction::setEnabled);
    connect(helpPage, &QTextBrowser::forwardAvailable, actHelpForward, &QAction::setEnabled);
    connect(helpPage, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
    connect(helpPage, &QTextBrowser::sourceChanged, this, &HelpViewer::markItemOfPage);
    connect(tvHelpContents, &QTreeWidget::itemClicked, this, &HelpViewer::showItem);
    connect(tvHelpContents, &QTreeWidget::itemActivated, this, &HelpViewer::showItem);

    buildContents();
    home_ = startPage();
    resize(800, 560);
}

void HelpViewer::buildContents() {
    const QString contents = file_->ContentsFile();
    if (contents.isEmpty()) return;
    const std::optional<QByteArray> bytes = file_->Read(contents);
    if (!bytes || bytes->size() > kMaxContentsSize) return;
    const QString text = DecodeHelpText(*bytes, CodePageForLcid(file_->Lcid()));
    std::vector<QTreeWidgetItem*> parents;  // parents[d]: the latest item at depth d
    for (const SitemapEntry& entry : ParseSitemap(text)) {
        parents.resize(std::min<size_t>(size_t(entry.depth), parents.size()));
        auto* item = parents.empty() ? new QTreeWidgetItem(tvHelpContents)
                                     : new QTreeWidgetItem(parents.back());
        item->setText(0, entry.name);
        const HelpLink link = ResolveHelpLink(entry.local, contents);
        if (link.kind == HelpLink::Kind::Internal)
            item->setData(0, Qt::UserRole, HelpObjectUrl(link.object, link.fragment));
        parents.push_back(item);
    }
    tvHelpContents->expandToDepth(0);
}

QString HelpViewer::startPage() const {
    const QString topic = file_->DefaultTopic();
    if (IsPage(topic) && file_->Contains(topic)) return topic;
    for (QTreeWidgetItemIterator it(tvHelpContents); *it; ++it) {
        const QUrl url = (*it)->data(0, Qt::UserRole).toUrl();
        const QString object = url.path();
        if (url.isValid() && IsPage(object) && file_->Contains(object)) return object;
    }
    return {};
}

// The window's frame is not known before it is first shown: it will have the decorations
// of the program's window in use, so its outer size is estimated from those.
void HelpViewer::PlaceOnScreen() {
    const QWidget* active = QApplication::activeWindow();
    const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    if (!WindowsCanBePlaced() || !screen) return;
    const QRect free = screen->availableGeometry();
    const QSize frame =
        active ? active->frameGeometry().size() - active->geometry().size() : QSize(0, 0);
    resize(size().boundedTo(free.size() - frame));
    const QSize outer = size() + frame;
    move(free.left() + std::max(0, (free.width() - outer.width()) / 2),
         free.top() + std::max(0, (free.height() - outer.height()) / 2));
}

void HelpViewer::ShowContents() {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
    tvHelpContents->setFocus();
}

bool HelpViewer::ShowPage(const QString& object, const QString& fragment) {
    if (!IsPage(object) || !file_->Contains(object)) return false;
    helpPage->setSource(HelpObjectUrl(object, fragment), QTextDocument::HtmlResource);
    return true;
}

void HelpViewer::ShowHome() {
    if (!home_.isEmpty()) ShowPage(home_);
}

void HelpViewer::followLink(const QUrl& url) {
    const HelpLink link = ResolveHelpLink(url.toString(QUrl::FullyEncoded), helpPage->PageObject());
    if (link.kind == HelpLink::Kind::External) QDesktopServices::openUrl(link.url);
    if (link.kind == HelpLink::Kind::Internal) ShowPage(link.object, link.fragment);
}

void HelpViewer::showItem(QTreeWidgetItem* item) {
    const QUrl url = item ? item->data(0, Qt::UserRole).toUrl() : QUrl();
    if (url.isValid()) ShowPage(url.path(), url.fragment());
}

// Keeps the contents in step with the page on show, as links and history move it.
void HelpViewer::markItemOfPage(const QUrl& url) {
    QTreeWidgetItem* current = tvHelpContents->currentItem();
    if (current && current->data(0, Qt::UserRole).toUrl().path() == url.path()) return;
    QTreeWidgetItem* match = nullptr;  // a page's own entry rather than a heading over it
    for (QTreeWidgetItemIterator it(tvHelpContents); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toUrl().path() != url.path()) continue;
        if (!match || (match->childCount() > 0 && (*it)->childCount() == 0)) match = *it;
        if (match->childCount() == 0) break;
    }
    if (!match) return;
    const QSignalBlocker blocker(tvHelpContents);
    tvHelpContents->setCurrentItem(match);
}

}  // namespace platform
