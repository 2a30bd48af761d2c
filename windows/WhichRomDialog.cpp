/*
 * Leads the user from a saved sketch through questions about pictures to a ROM. The dialog keeps
 * no question state of its own: identification_ holds the progress, and showQuestion rebuilds the
 * lower half from it. Each answer empties the picture row, feeds identification_ and calls
 * showQuestion again, which shows either the next question or the result. The ROM choice is
 * written only when the user presses Use.
 */
#include "WhichRomDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <string>

#include "DefinitionFile.h"
#include "DisplayPicture.h"
#include "GlyphNames.h"
#include "ProbeSketch.h"
#include "Prompts.h"
#include "RomChoice.h"
#include "SafeWrite.h"

namespace {

constexpr int kPictureScale = 5;

}  // namespace

// A null rom falls back to the program's shared choice here, so the rest of the class uses rom_
// without a test.
WhichRomDialog::WhichRomDialog(QWidget* parent, RomChoice* rom)
    : QDialog(parent), rom_(rom ? rom : &RomChoice::Current()) {
    setObjectName(QStringLiteral("dlgWhichRom"));
    setWindowTitle(QStringLiteral("Which ROM?"));

    auto* intro = new QLabel(
        QStringLiteral("Save the sketch and upload it to an Arduino wired to the display "
                       "(LiquidCrystal: RS 12, E 11, D4 to D7 on 5, 4, 3 and 2). Its first line "
                       "shows a character after each of the numbers 1 to %1.")
            .arg(RomProbeCodes().size()),
        this);
    intro->setWordWrap(true);
    btnSaveSketch = new QPushButton(QStringLiteral("&Save Sketch..."), this);
    btnSaveSketch->setObjectName(QStringLiteral("btnSaveSketch"));

    lblQuestion = new QLabel(this);
    lblQuestion->setObjectName(QStringLiteral("lblQuestion"));
    // Left empty here; showQuestion fills it for each question and answer empties it.
    pictureRow_ = new QHBoxLayout;
    btnNone = new QPushButton(QStringLiteral("&None of These"), this);
    btnNone->setObjectName(QStringLiteral("btnNone"));
    lblResult = new QLabel(this);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    lblResult->setAccessibleName(QStringLiteral("Result"));
    lblResult->setWordWrap(true);
    btnUse = new QPushButton(this);
    btnUse->setObjectName(QStringLiteral("btnUse"));
    btnAgain = new QPushButton(QStringLiteral("&Ask Again"), this);
    btnAgain->setObjectName(QStringLiteral("btnAgain"));
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnUse);
    buttons->addStretch(1);
    buttons->addWidget(btnAgain);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(btnSaveSketch, 0, Qt::AlignLeft);
    layout->addSpacing(8);
    layout->addWidget(lblQuestion);
    layout->addLayout(pictureRow_);
    layout->addWidget(btnNone, 0, Qt::AlignLeft);
    layout->addWidget(lblResult);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(btnSaveSketch, &QPushButton::clicked, this, &WhichRomDialog::saveSketch);
    // -1 stands for no picture; the picture buttons pass their index, counted from 0.
    connect(btnNone, &QPushButton::clicked, this, [this] { answer(-1); });
    // The choice is set before accept ends the dialog. Close goes through reject and leaves the
    // choice as it was.
    connect(btnUse, &QPushButton::clicked, this, [this] {
        if (identification_.Result()) rom_->SetRom(*identification_.Result());
        accept();
    });
    connect(btnAgain, &QPushButton::clicked, this, &WhichRomDialog::restart);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // Also settles which widgets are visible, as the question and the result share the layout.
    showQuestion();
}

// The question on show, or the result once there is one.
void WhichRomDialog::showQuestion() {
    // Later: the button clicked is still sending its signal.
    for (QToolButton* button : pictureButtons) {
        // Hidden at once, because deleteLater keeps the button alive until control returns to the
        // event loop.
        button->hide();
        button->deleteLater();
    }
    // The list must not keep pointers to buttons about to be deleted; the loop below fills it
    // afresh.
    pictureButtons.clear();
    const bool done = identification_.Done();
    lblQuestion->setVisible(!done);
    btnNone->setVisible(!done);
    lblResult->setVisible(done);
    // The questions can end without a ROM, so being done is not enough to offer Use.
    btnUse->setVisible(done && identification_.Result().has_value());
    btnAgain->setVisible(done);
    if (done) {
        // Focus goes to the likely next step in either case, since the button that had it may just
        // have been hidden.
        if (const auto rom = identification_.Result()) {
            const QString code = QLatin1String(RomCodeText(*rom));
            lblResult->setText(QStringLiteral("The display has ROM %1 (%2).")
                                   .arg(code, QLatin1String(RomTitle(*rom))));
            btnUse->setText(QStringLiteral("&Use %1").arg(code));
            btnUse->setFocus(Qt::OtherFocusReason);
        } else {
            lblResult->setText(QStringLiteral("What the display shows matches none of the known "
                                              "ROMs (%1).")
                                   .arg(QLatin1String(RomCodeList())));
            btnAgain->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    const RomQuestion& question = identification_.Question();
    lblQuestion->setText(
        QStringLiteral("Which of these shows after the %1 on the first line?").arg(question.place));
    // Index i ties together the picture, its candidates, its letter and the answer sent: the
    // second picture is "b" and answers 1.
    for (std::size_t i = 0; i < question.pictures.size(); ++i) {
        auto* button = new QToolButton(this);
        const QChar letter(QLatin1Char(static_cast<char>('a' + i)));
        button->setObjectName(QStringLiteral("btnPicture%1").arg(letter));
        const QImage picture = core::RenderCharacter(question.pictures[i], FontMode::Font5x7,
                                                     core::Backlight::Green, kPictureScale);
        button->setIcon(QPixmap::fromImage(picture));
        button->setIconSize(picture.size());
        // What the picture shows, for those who cannot see it: the glyph's name in the
        // first ROM that shows it.
        const RomCode shownBy = question.candidates[i].front();
        button->setAccessibleName(
            QStringLiteral("Picture %1: %2")
                .arg(letter)
                .arg(QString::fromUtf8(RomGlyphName(shownBy, question.code))));
        button->setToolTip(button->accessibleName());
        pictureRow_->addWidget(button);
        pictureButtons.append(button);
        // i is captured by value, because the click comes long after the loop has ended.
        connect(button, &QToolButton::clicked, this, [this, i] { answer(static_cast<int>(i)); });
    }
    // Keeps the pictures together at the left. It is a layout item without a widget, so hiding the
    // buttons does not remove it.
    pictureRow_->addStretch(1);
    if (!pictureButtons.isEmpty()) pictureButtons.front()->setFocus(Qt::OtherFocusReason);
}

void WhichRomDialog::answer(int picture) {
    // The stretch of the last question goes with its buttons.
    while (QLayoutItem* item = pictureRow_->takeAt(0)) delete item;
    identification_.Answer(picture);
    showQuestion();
}

void WhichRomDialog::restart() {
    // The picture row needs no clearing: Ask Again shows only with a result, and the answer that
    // led there emptied it.
    identification_ = RomIdentification();
    showQuestion();
}

void WhichRomDialog::saveSketch() {
    platform::FileDialogOptions options;
    options.title = QStringLiteral("Save Sketch");
    options.fileName = QStringLiteral("probe.ino");
    options.defaultExt = QStringLiteral("ino");
    options.filter = QStringLiteral("Arduino sketch (*.ino)|*.ino");
    options.overwritePrompt = true;
    const std::optional<QString> chosen = platform::ExecuteSaveDialog(this, options);
    // No file chosen: nothing is rendered or written.
    if (!chosen) return;
    const std::string sketch = core::RenderProbeSketch();
    platform::WriteFileSafely(chosen->toStdString(), sketch.data(), sketch.size(),
                              kWindowWriteWaitMs);
}
