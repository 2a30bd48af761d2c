// The client area: every control at its place, with its start-up texts.
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>

#include "DotAccessible.h"
#include "DotGrid.h"
#include "ErrorBox.h"
#include "Fonts.h"
#include "Image.h"
#include "Reported.h"
#include "RomChoice.h"
#include "Shape.h"
#include "uCelvora.h"

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

QFrame* makeBevel(QWidget* parent, const char* name, QRect geometry, int style) {
    auto* bevel = new QFrame(parent);
    bevel->setObjectName(QLatin1String(name));
    bevel->setFrameStyle(style);
    bevel->setGeometry(geometry);
    return bevel;
}

}  // namespace

void TfrmPixmora::buildClientArea() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(441, 418);
    client->setBackgroundRole(QPalette::Button);  // the window's colour is the button face
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    Bevel1 = makeBevel(client, "Bevel1", {8, 40, 201, 317}, QFrame::Box | QFrame::Sunken);

    InstallDotAccessibility();  // before the cells, whose accessible names are set here
    for (int tag = 0; tag < 55; ++tag) {
        auto* cell = new platform::TShape(client);
        cell->setObjectName(QStringLiteral("Shape%1").arg(tag + 1));
        cell->SetTag(tag);
        cell->setGeometry(128 - 26 * (tag % 5), 56 + 26 * (tag / 5), 25, 25);
        cell->setAccessibleName(
            QStringLiteral("Dot, row %1, column %2").arg(tag / 5 + 1).arg(5 - tag % 5));
        Connect(cell, &platform::TShape::MouseDown, this, &TfrmPixmora::Shape1MouseDown);
        Shapes[tag] = cell;
    }
    grdDots = new DotGrid(Shapes, client);
    Connect(grdDots, &DotGrid::StrokeEntered, this, &TfrmPixmora::grdDotsStrokeEntered);
    Connect(grdDots, &DotGrid::StrokeEnded, this, &TfrmPixmora::grdDotsStrokeEnded);
    Connect(grdDots, &DotGrid::ToggleRequested, this, &TfrmPixmora::grdDotsToggle);

    for (int n = 1; n <= 11; ++n) {
        const QByteArray name = "lblLine" + QByteArray::number(n);
        QLabel* line = makeLabel(client, name.constData(), QStringLiteral("$00"),
                                 {168, 61 + 26 * (n - 1), 21, 14});
        line->setFont(platform::FixedFont());
        lblLines[n - 1] = line;
    }
    lblAsterisk = makeLabel(client, "lblAsterisk", QStringLiteral("*"), {16, 242, 4, 13});
    lblCursorNote =
        makeLabel(client, "lblCursorNote", QStringLiteral("* Normally used as the cursor line."),
                  {224, 343, 159, 13});

    GroupBox1 = new QGroupBox(QStringLiteral(" Font "), client);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(224, 35, 209, 73);
    GroupBox1->setAccessibleName(GroupBox1->title().trimmed());  // the caption's padding unread
    rbFontNorm = new QRadioButton(QStringLiteral("5 x 7 Font (standard; 8 characters)"), GroupBox1);
    rbFontNorm->setObjectName(QStringLiteral("rbFontNorm"));
    rbFontNorm->setGeometry(14, 22, 185, 17);
    rbFontNorm->setChecked(true);
    rbFont5x10 = new QRadioButton(QStringLiteral("5 x 10 Font (4 characters)"), GroupBox1);
    rbFont5x10->setObjectName(QStringLiteral("rbFont5x10"));
    rbFont5x10->setGeometry(14, 40, 185, 17);
    // Raised only when a button becomes selected, never for the one already selected.
    Connect(rbFontNorm, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected) rbFontNormClick();
    });
    Connect(rbFont5x10, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected) rbFont5x10Click();
    });

    GroupBox2 = new QGroupBox(QStringLiteral(" Preview "), client);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(224, 115, 209, 98);
    GroupBox2->setAccessibleName(GroupBox2->title().trimmed());

    edtSourceLine = new QLineEdit(client);
    edtSourceLine->setObjectName(QStringLiteral("edtSourceLine"));
    edtSourceLine->setAccessibleName(QStringLiteral("Source line"));
    edtSourceLine->setGeometry(8, 368, 425, 22);
    edtSourceLine->setReadOnly(true);
    edtSourceLine->setFont(platform::FixedFont());

    StatusBar1 = new QStatusBar(client);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, 399, 441, 19);
    const int panelWidths[2] = {100, 50};
    for (int i = 0; i < 2; ++i) {
        auto* panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFixedWidth(panelWidths[i]);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusBar1->addWidget(panel);
        StatusPanels[i] = panel;
    }
    // Beside the panels, hidden until there is something to say.
    lblStatusNote = new QLabel(StatusBar1);
    lblStatusNote->setObjectName(QStringLiteral("lblStatusNote"));
    lblStatusNote->hide();
    StatusBar1->addWidget(lblStatusNote, 1);
    // No accessible name: a screen reader then reads the panel's own text.
    StatusPanels[0]->setAccessibleDescription(QStringLiteral("Document name"));
    StatusPanels[1]->setAccessibleDescription(QStringLiteral("Modified state"));
}

void TfrmPixmora::buildPreviewGroup() {
    updnLead = new platform::TUpDown(GroupBox2);
    updnLead->setObjectName(QStringLiteral("updnLead"));
    updnLead->setAccessibleName(QStringLiteral("Lead character"));
    updnLead->SetArrowNames(QStringLiteral("Next lead character"),
                            QStringLiteral("Previous lead character"));
    lblLeadChar =
        makeLabel(GroupBox2, "lblLeadChar", QStringLiteral("Lead #: 32"), {38, 30, 52, 13});
    updnFollow = new platform::TUpDown(GroupBox2);
    updnFollow->setObjectName(QStringLiteral("updnFollow"));
    updnFollow->setAccessibleName(QStringLiteral("Follow character"));
    updnFollow->SetArrowNames(QStringLiteral("Next follow character"),
                              QStringLiteral("Previous follow character"));
    lblFollowChar =
        makeLabel(GroupBox2, "lblFollowChar", QStringLiteral("Follow #: 32"), {38, 62, 58, 13});
    // Every code the ROM in use defines (A00: 32 to 255); both start at the blank 32.
    const RomRange codes = RomDefinedRange(rom_->Rom());
    int top = 24;
    for (platform::TUpDown* updn : {updnLead, updnFollow}) {
        updn->SetMin(codes.first);
        updn->SetMax(codes.last);
        updn->SetPosition(32);
        updn->SetWrap(true);
        updn->setGeometry(14, top, 16, 24);
        updn->SetValueMeaning([this](int code) { return glyphName(code); });
        top += 32;
    }
    Connect(updnLead, &platform::TUpDown::Click, this, &TfrmPixmora::updnLeadClick);
    Connect(updnFollow, &platform::TUpDown::Click, this, &TfrmPixmora::updnFollowClick);
    lblLeadChar->setBuddy(updnLead);
    lblFollowChar->setBuddy(updnFollow);

    Bevel2 = makeBevel(GroupBox2, "Bevel2", {123, 28, 65, 48}, QFrame::Panel | QFrame::Raised);
    Bevel2->setAccessibleName(QStringLiteral("LCD frame"));  // else read as the box's caption
    imgPreviewScreen = new platform::TImage(GroupBox2);
    imgPreviewScreen->setObjectName(QStringLiteral("imgPreviewScreen"));
    imgPreviewScreen->setAccessibleName(QStringLiteral("LCD preview"));
    imgPreviewScreen->move(128, 32);
    imgPreviewScreen->SetPicture(QImage(QStringLiteral(":/images/preview_screen.png")));

    // Tool bar first (it takes no focus), then the grid, the source line, the fonts, the
    // preview.
    setTabOrder(grdDots, edtSourceLine);
    setTabOrder(edtSourceLine, rbFontNorm);
    setTabOrder(rbFontNorm, rbFont5x10);
    setTabOrder(rbFont5x10, updnLead);
    setTabOrder(updnLead, updnFollow);
    setTabOrder(updnFollow, grdDots);
}
