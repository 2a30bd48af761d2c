// The Screens window draws its project: each routine one part, from the document alone.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "BacklightRows.h"
#include "DisplayView.h"
#include "ExportCodeDialog.h"
#include "ScreenExport.h"
#include "ScreenLine.h"
#include "ScreenPicture.h"
#include "ScreensDocument.h"
#include "uScreens.h"

namespace {

constexpr int kGlyphScale = 3;

// A glyph's entry: its name, then the character it stands for.
QString GlyphCaption(const core::ScreenGlyph& glyph) {
    QString caption = QString::fromStdString(glyph.name);
    // The character is optional: a glyph named "heart" that stands for ♥ is listed as "heart (♥)",
    // one without a character as "heart" alone. The code point goes through a local because
    // fromUcs4 takes a pointer and a length.
    if (glyph.character) {
        const char32_t ch = *glyph.character;
        caption += QStringLiteral(" (") + QString::fromUcs4(&ch, 1) + QLatin1Char(')');
    }
    return caption;
}

// The list shows the rows given, current the selected one, without a selection signal.
void ShowRows(QListWidget* list, const QStringList& captions, int current) {
    // The block lasts until the return, so it covers the removals too: taking out the current item
    // moves the selection by itself. takeItem hands the item to the caller, hence the delete.
    const QSignalBlocker block(list);
    while (list->count() > captions.size()) delete list->takeItem(list->count() - 1);
    // Existing items are reused rather than rebuilt, so whatever is stored on them, such as
    // showGlyphs' icons and keys, stays with the row. Rows past the old end are appended one by
    // one: going from three names to five adds at row 3, then at row 4.
    for (int row = 0; row < captions.size(); ++row) {
        if (row == list->count()) list->addItem(captions[row]);
        if (list->item(row)->text() != captions[row]) list->item(row)->setText(captions[row]);
    }
    // A current of -1, meaning nothing is selected, leaves the list without a current row.
    list->setCurrentRow(current);
}

}  // namespace

void TfrmScreens::showScreens() {
    QStringList names;
    for (const core::Screen& screen : project_->Project().screens)
        names << QString::fromStdString(screen.name);
    ShowRows(lstScreens, names, project_->SelectedScreen());
    // Read after ShowRows, so the count is already that of the project's screens.
    const int count = lstScreens->count(), selected = project_->SelectedScreen();
    btnDuplicateScreen->setEnabled(selected >= 0);
    btnRemoveScreen->setEnabled(selected >= 0);
    btnScreenUp->setEnabled(selected > 0);
    // The first test matters: with no selection and three screens, -1 + 1 < 3 would hold and
    // enable the button.
    btnScreenDown->setEnabled(selected >= 0 && selected + 1 < count);
}

// Every glyph as the display would show it alone, in the project's mode and backlight.
void TfrmScreens::showGlyphs() {
    const core::ScreenProject& project = project_->Project();
    QStringList captions;
    for (const core::ScreenGlyph& glyph : project.glyphs) captions << GlyphCaption(glyph);
    // This must come before the loop below, which uses each list row as an index into the
    // project's glyphs.
    ShowRows(lstGlyphs, captions, project_->SelectedGlyph());
    // A picture is drawn again only when what it shows changed (a dot edit changes one).
    for (int i = 0; i < lstGlyphs->count(); ++i) {
        const TCharPattern& rows = project.glyphs[i].rows;
        // The key is made of all a picture depends on here: the pattern's bytes, then mode and
        // backlight. A new mode or backlight therefore redraws every row. Removing the first glyph
        // shifts the patterns up one row, and the rows whose pattern now differs are redrawn.
        QByteArray shows(reinterpret_cast<const char*>(rows.data()), qsizetype(rows.size()));
        shows += char(project.display.mode);
        shows += char(project.display.backlight);
        QListWidgetItem* item = lstGlyphs->item(i);
        // A new item holds no data and reads as an empty array, which never equals a key of at
        // least two bytes, so it is always drawn.
        if (item->data(Qt::UserRole).toByteArray() == shows) continue;
        const QImage picture = core::RenderCharacter(rows, project.display.mode,
                                                     project.display.backlight, kGlyphScale);
        lstGlyphs->setIconSize(picture.size());
        item->setIcon(QIcon(QPixmap::fromImage(picture)));
        item->setData(Qt::UserRole, shows);
    }
    const bool any = project_->SelectedGlyph() >= 0;
    btnDuplicateGlyph->setEnabled(any);
    btnRemoveGlyph->setEnabled(any);
    // The name and character fields may belong to a glyph that has changed or gone, so they are
    // refreshed as well.
    showSelection();
}

void TfrmScreens::showSelection() {
    const core::ScreenProject& project = project_->Project();
    const int screen = project_->SelectedScreen(), glyph = project_->SelectedGlyph();
    {
        // Both lists are silenced only for these two calls, so that showing the document's
        // selection is not taken for a click by the user.
        const QSignalBlocker blockScreens(lstScreens), blockGlyphs(lstGlyphs);
        lstScreens->setCurrentRow(screen);
        lstGlyphs->setCurrentRow(glyph);
    }
    edtScreenName->setText(screen < 0 ? QString()
                                      : QString::fromStdString(project.screens[screen].name));
    edtScreenName->setEnabled(screen >= 0);
    edtScreenText->setEnabled(screen >= 0);
    edtGlyphName->setText(glyph < 0 ? QString()
                                    : QString::fromStdString(project.glyphs[glyph].name));
    QString character;
    // The index is tested first, since -1 must not reach the glyph vector.
    if (glyph >= 0 && project.glyphs[glyph].character) {
        const char32_t ch = *project.glyphs[glyph].character;
        character = QString::fromUcs4(&ch, 1);
    }
    edtGlyphChar->setText(character);
    edtGlyphName->setEnabled(glyph >= 0);
    edtGlyphChar->setEnabled(glyph >= 0);
    // Refills the screen list and sets its buttons, whose state depends on the selected row.
    showScreens();
}

// The display shows what it can of the selected screen; what it cannot is said beside the
// text. The text is replaced only when it differs, so typing keeps the cursor where it is.
void TfrmScreens::showContent() {
    const core::ScreenProject& project = project_->Project();
    const core::ScreenPlan& plan = project_->Plan();
    const int screen = project_->SelectedScreen();
    showDisplayOptions();
    {
        // Filling in the document's own text must not come back as an edit.
        const QSignalBlocker block(edtScreenText);
        const QString text = project_->ScreenText();
        if (edtScreenText->toPlainText() != text) edtScreenText->setPlainText(text);
    }
    const core::DisplaySize size = project.display.size;
    if (screen >= 0) {
        imgDisplay->SetContent(plan.screens[screen].codes, size,
                               core::ScreenCgram(project, plan, screen), project.display.rom,
                               project.display.backlight);
        // The arg calls bind to the literal alone, not to the whole sum, so a percent sign in the
        // slots text is left as it is.
        lblSlots->setText(
            QString::fromStdString(core::ScreenSlotsText(project, plan, screen)) +
            QStringLiteral("\nAll screens in order: %1 bytes; reloading every screen: %2 bytes")
                .arg(plan.bytesInFileOrder)
                .arg(plan.bytesReloading));
    } else {
        // With no screen selected the display still has its size and colours: a size of 2 rows by
        // 16 columns gives two lines of 16 blank codes.
        TCharacterSet blank;
        blank.mode = project.display.mode;
        imgDisplay->SetContent(std::vector<core::DisplayLine>(
                                   size.rows, core::DisplayLine(size.columns, core::kBlankCode)),
                               size, blank, project.display.rom, project.display.backlight);
        lblSlots->setText(QStringLiteral("No screen"));
    }
    QStringList problems;
    // A problem with a negative screen number belongs to no single screen and is shown whichever
    // is selected. With no selection, only those remain.
    for (const core::ScreenProblem& problem : plan.problems)
        if (problem.screen < 0 || problem.screen == screen)
            problems << QString::fromStdString(core::ProblemText(project, problem));
    const QString text = problems.join(QLatin1Char('\n'));
    if (lblProblems->text() != text) lblProblems->setText(text);
    lblProblems->setVisible(!problems.isEmpty());
}

// Set without their change signals, which would make a step of what the project holds.
void TfrmScreens::showDisplayOptions() {
    const core::ScreenDisplay& display = project_->Project().display;
    const QSignalBlocker blockSize(cboDisplaySize), blockRom(cboRom), blockLight(cboBacklight);
    // The position in the table is used as the combo's index, so the combo's entries must stand in
    // the table's order; the same holds for the two below. A value not found in its table leaves
    // the combo where it was.
    for (int i = 0; i < int(std::size(core::kDisplaySizes)); ++i)
        if (core::kDisplaySizes[i] == display.size) cboDisplaySize->setCurrentIndex(i);
    for (int i = 0; i < int(std::size(kRomCodes)); ++i)
        if (kRomCodes[i] == display.rom) cboRom->setCurrentIndex(i);
    for (int i = 0; i < int(std::size(kBacklights)); ++i)
        if (kBacklights[i].backlight == display.backlight) cboBacklight->setCurrentIndex(i);
}

// An empty reason hides the label. Both renames and the glyph character share it, so each result
// replaces the last one.
void TfrmScreens::showNameProblem(const std::string& why) {
    lblNameProblem->setText(QString::fromStdString(why));
    lblNameProblem->setVisible(!why.empty());
}

void TfrmScreens::renameScreen() {
    const int screen = project_->SelectedScreen();
    if (screen < 0) return;
    const std::string name = edtScreenName->text().toStdString();
    // An unchanged name makes no rename, but it still clears the message left by a refused one, as
    // when the user types the old name back.
    if (name == project_->Project().screens[screen].name) return showNameProblem({});
    // RenameScreen answers with the reason for a refusal, which is shown as it comes; an empty
    // answer clears the label.
    showNameProblem(project_->RenameScreen(screen, name));
}

void TfrmScreens::renameGlyph() {
    const int glyph = project_->SelectedGlyph();
    if (glyph < 0) return;
    const std::string name = edtGlyphName->text().toStdString();
    // Works as in renameScreen: the same name only clears the message.
    if (name == project_->Project().glyphs[glyph].name) return showNameProblem({});
    showNameProblem(project_->RenameGlyph(glyph, name));
}

void TfrmScreens::setGlyphCharacter() {
    const int glyph = project_->SelectedGlyph();
    if (glyph < 0) return;
    // Counted in code points, not in QString's UTF-16 units: an emoji outside the basic plane is
    // two units but one character here, while a letter followed by a combining accent counts as
    // two and is refused.
    const QList<uint> points = edtGlyphChar->text().toUcs4();
    if (points.size() > 1)
        return showNameProblem("A glyph stands for one character; \"" +
                               edtGlyphChar->text().toStdString() + "\" is " +
                               std::to_string(points.size()) + ".");
    showNameProblem({});
    // An empty field is valid and takes the character away from the glyph.
    project_->SetGlyphCharacter(
        glyph, points.isEmpty() ? std::nullopt : std::optional<char32_t>(points.front()));
}

// One dialog for the window's life: it keeps its format and name, and follows every edit.
// A name left as the one made from the file follows the file.
void TfrmScreens::exportCode() {
    if (!export_) {
        // The callback keeps the document's pointer and asks it for project and plan at each call,
        // so the code is made from the current state, not from that of the first opening. The
        // document must outlive the dialog.
        const ScreensDocument* project = project_;
        exportName_ =
            QString::fromStdString(core::ScreenExportName(project_->Name().toStdString()));
        export_ = new ExportCodeDialog(
            core::kScreenExportFormats,
            [project](core::ExportFormat format, const std::string& name, bool example) {
                return example ? core::RenderScreenExample(format, project->Project(),
                                                           project->Plan(), name)
                               : core::RenderScreenExport(format, project->Project(),
                                                          project->Plan(), name);
            },
            &core::HasScreenExample, exportName_, this);
        export_->setModal(false);
        const auto follow = [this] { export_->Follow(); };
        // The three signals can share one loop because their member pointers have the same type.
        // With export_ as context, the connections end with the dialog.
        for (auto changed : {&ScreensDocument::contentChanged, &ScreensDocument::glyphsChanged,
                             &ScreensDocument::screensChanged})
            connect(project_, changed, export_, follow);
        connect(project_, &Document::nameChanged, export_, [this](const QString& name) {
            const QString proposed =
                QString::fromStdString(core::ScreenExportName(name.toStdString()));
            // exportName_ is the last name proposed. If the field still holds it, the user has not
            // changed it and the new proposal goes in; a name typed by hand stays. The comparison
            // needs the old proposal, so exportName_ is updated last, and in both cases.
            if (export_->edtName->text() == exportName_) export_->edtName->setText(proposed);
            exportName_ = proposed;
        });
    }
    // The dialog is not modal and may already be open behind another window, where show alone
    // would change nothing; the next two calls bring it forward and give it the focus.
    export_->show();
    export_->raise();
    export_->activateWindow();
}
