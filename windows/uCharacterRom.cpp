#include "uCharacterRom.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "AccessibleClasses.h"
#include "BesideOwner.h"
#include "CodeText.h"
#include "HelperNames.h"
#include "RomChartModel.h"
#include "RomChartView.h"
#include "RomChoice.h"
#include "RomUnicode.h"
#include "WhichRomDialog.h"

namespace {

constexpr int kFirstShown = 32;
const char kFindHelp[] = "Type a code from 0 to 255 (65, $41 or 0x41) or a character (A, \u00E4)";

// What the find field names: a code, or else the one character typed, as the code whose
// glyph shows it. Digits are codes ("7" is code 7), and a lone "$" is a code begun, not the
// dollar sign, so the selection does not jump while "$41" is typed.
struct Found {
    std::optional<int> code;
    QString problem;  // why nothing was found
};

Found FindCode(RomCode rom, const QString& typed) {
    if (const auto code = core::ParseCodeNumber(typed.toStdString()); code && *code <= 255)
        return {*code, {}};
    const QList<uint> points = typed.toUcs4();
    if (points.size() != 1 || typed == QLatin1String("$"))
        return {std::nullopt, QString::fromUtf8(kFindHelp)};
    if (const auto code = RomCodeForCharacter(rom, points.front())) return {*code, {}};
    const QString number =
        QStringLiteral("%1").arg(points.front(), 4, 16, QLatin1Char('0')).toUpper();
    return {std::nullopt, QStringLiteral("No glyph of %1 shows %2 (U+%3)")
                              .arg(QLatin1String(RomCodeText(rom)), typed, number)};
}

}  // namespace

TfrmCharacterRom::TfrmCharacterRom(QWidget* parent, RomChoice* rom)
    : QWidget(parent, Qt::Window), rom_(rom ? rom : &RomChoice::Current()) {
    platform::RegisterWindowClass("TfrmCharacterRom");
    setObjectName(QStringLiteral("frmCharacterRom"));
    setWindowTitle(QStringLiteral("Character ROM"));

    cboRomCode = new QComboBox(this);
    cboRomCode->setObjectName(QStringLiteral("cboRomCode"));
    cboRomCode->setAccessibleName(QStringLiteral("ROM code"));
    for (const RomCode code : kRomCodes)
        cboRomCode->addItem(QStringLiteral("%1 (%2)").arg(QLatin1String(RomCodeText(code)),
                                                          QLatin1String(RomTitle(code))),
                            static_cast<int>(code));
    cboRomCode->setCurrentIndex(cboRomCode->findData(static_cast<int>(rom_->Rom())));
    auto* romLabel = new QLabel(QStringLiteral("&ROM code:"), this);
    romLabel->setBuddy(cboRomCode);
    btnWhichRom = new QPushButton(QStringLiteral("&Which ROM?"), this);
    btnWhichRom->setObjectName(QStringLiteral("btnWhichRom"));

    edtFind = new QLineEdit(this);
    edtFind->setObjectName(QStringLiteral("edtFind"));
    edtFind->setAccessibleName(QStringLiteral("Find code"));
    edtFind->setPlaceholderText(QStringLiteral("65, $41, 0x41 or A"));
    edtFind->setClearButtonEnabled(true);
    platform::NameClearButton(edtFind);
    auto* findLabel = new QLabel(QStringLiteral("&Find code:"), this);
    findLabel->setBuddy(edtFind);

    model_ = new RomChartModel(rom_->Rom(), this);
    grdRom = new RomChartView(model_, this);
    grdRom->setObjectName(QStringLiteral("grdRom"));
    grdRom->setAccessibleName(QStringLiteral("Character ROM chart"));
    platform::NameScrollBars(grdRom, grdRom->accessibleName());

    lblCode = new QLabel(this);
    lblCode->setObjectName(QStringLiteral("lblCode"));
    lblCode->setAccessibleName(QStringLiteral("Code"));
    lblCode->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* top = new QHBoxLayout;
    top->addWidget(romLabel);
    top->addWidget(cboRomCode);
    top->addWidget(btnWhichRom);
    top->addSpacing(12);
    top->addWidget(findLabel);
    top->addWidget(edtFind, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdRom, 1);
    layout->addWidget(lblCode);
    // The least size is fixed here, before the window exists, rather than by the layout
    // each time it is shown.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    setMinimumSize(layout->minimumSize());
    setTabOrder(cboRomCode, btnWhichRom);
    setTabOrder(btnWhichRom, edtFind);
    setTabOrder(edtFind, grdRom);

    connect(cboRomCode, &QComboBox::currentIndexChanged, this, [this](int index) {
        rom_->SetRom(static_cast<RomCode>(cboRomCode->itemData(index).toInt()));
    });
    connect(rom_, &RomChoice::RomChanged, this, &TfrmCharacterRom::romChanged);
    connect(btnWhichRom, &QPushButton::clicked, this, [this] {
        WhichRomDialog dialog(this, rom_);
        dialog.exec();
    });
    connect(edtFind, &QLineEdit::textEdited, this, &TfrmCharacterRom::findEdited);
    connect(edtFind, &QLineEdit::returnPressed, this, &TfrmCharacterRom::findEntered);
    connect(grdRom, &RomChartView::Picked, this, &TfrmCharacterRom::pick);
    connect(grdRom, &RomChartView::Hovered, this,
            [this](int code) { lblCode->setText(CodeInfo(code)); });
    connect(grdRom, &RomChartView::HoverLeft, this, &TfrmCharacterRom::showSelected);
    connect(grdRom, &RomChartView::TypedText, this, [this](const QString& text) {
        edtFind->setFocus(Qt::OtherFocusReason);
        edtFind->setText(text);
        findEdited(text);
    });
    connect(grdRom->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfrmCharacterRom::showSelected);

    SelectCode(kFirstShown);
    grdRom->setFocus(Qt::OtherFocusReason);
    resize(firstSize());
}

// The whole chart at its least scale, as far as the screen's free area takes it (with the
// frame the owner's decorations suggest); rows that do not fit scroll, and the scroll bar
// is added to the width so that all 16 columns still show.
QSize TfrmCharacterRom::firstSize() const {
    QSize size = sizeHint();
    const QScreen* shown = screen();
    if (!shown) return size;
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QSize frame = owner ? OuterSize(*this, *owner) - this->size() : QSize();
    const QSize room = shown->availableSize() - frame;
    if (size.height() > room.height()) {
        size.setHeight(room.height());
        size.rwidth() += grdRom->ScrollBarWidth();
    }
    return size.boundedTo(room);
}

void TfrmCharacterRom::ShowCgramOf(const Document* document) {
    model_->ShowCgramOf(document);
    showSelected();
}

int TfrmCharacterRom::SelectedCode() const {
    const QModelIndex current = grdRom->currentIndex();
    return current.isValid() ? RomChartModel::CodeAt(current) : -1;
}

void TfrmCharacterRom::SelectCode(int code) {
    const QModelIndex index = model_->IndexOf(code);
    grdRom->setCurrentIndex(index);
    grdRom->scrollTo(index);
}

QString TfrmCharacterRom::CodeInfo(int code) const {
    return QString::fromStdString(core::CodeNumbersText(code)) + QStringLiteral(": ") +
           model_->CellName(code);
}

void TfrmCharacterRom::showSelected() {
    const int code = SelectedCode();
    lblCode->setText(code < 0 ? QString() : CodeInfo(code));
}

void TfrmCharacterRom::romChanged(RomCode rom) {
    {
        const QSignalBlocker blocker(cboRomCode);
        cboRomCode->setCurrentIndex(cboRomCode->findData(static_cast<int>(rom)));
    }
    model_->SetRom(rom);
    showSelected();
}

void TfrmCharacterRom::findEdited(const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty()) return showSelected();
    const Found found = FindCode(model_->Rom(), typed);
    if (!found.code) return lblCode->setText(found.problem);
    SelectCode(*found.code);
}

void TfrmCharacterRom::findEntered() {
    const QString typed = edtFind->text().trimmed();
    if (typed.isEmpty()) return;
    if (const Found found = FindCode(model_->Rom(), typed); found.code) pick(*found.code);
}

void TfrmCharacterRom::pick(int code) {
    if (model_->Kind(code) == RomChartModel::CellKind::NoGlyph) return;
    emit CodePicked(code);
}

void TfrmCharacterRom::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
