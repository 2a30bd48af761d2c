#pragma once
// Our own help viewer, in place of the platform's HTML Help: a window that shows the
// contents of a .chm file as a tree and its pages beside it. One window per help file: a
// second request for a file already open brings its window to the front.
#include <QMainWindow>
#include <memory>

class QAction;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {

class ChmFile;
class HelpBrowser;

// Opens the help file at `path` at its table of contents. False, with nothing shown,
// when the file is missing, unreadable or damaged.
bool ShowHelpFile(const QString& path);
// Closes every viewer window opened so far.
void CloseHelpViewers();

class HelpViewer : public QMainWindow {
    Q_OBJECT
public:
    // A new viewer of the file at `path`, or null when there is nothing it could show.
    static HelpViewer* Create(const QString& path);

    // Before the first showing: sized to fit the free area of the screen the program is
    // used on, and centred on it (where windows can be placed at all).
    void PlaceOnScreen();
    // Brings the window to the front with the keyboard in its contents.
    void ShowContents();
    // Shows a page of the file; false when the file holds no such page.
    bool ShowPage(const QString& object, const QString& fragment = {});
    void ShowHome();

private slots:
    void followLink(const QUrl& url);
    void showItem(QTreeWidgetItem* item);
    void markItemOfPage(const QUrl& url);

private:
    HelpViewer(std::shared_ptr<ChmFile> file, const QString& path);
    void buildContents();
    QString startPage() const;

    std::shared_ptr<ChmFile> file_;
    QTreeWidget* tvHelpContents = nullptr;
    HelpBrowser* helpPage = nullptr;
    QAction *actHelpBack = nullptr, *actHelpForward = nullptr, *actHelpHome = nullptr;
    QString home_;
};

}  // namespace platform
