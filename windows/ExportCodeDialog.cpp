#include "ExportCodeDialog.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <vector>

#include "Bank.h"
#include "DefinitionFile.h"
#include "ErrorBox.h"
#include "ExportExample.h"
#include "Fonts.h"
#include "HelperNames.h"
#include "Identifiers.h"
#include "Prompts.h"
#include "SafeWrite.h"
#include "SetFile.h"

namespace {

// The formats in the order the box lists them: to offer a new one, add a row.
struct FormatRow {
    core::ExportFormat format;
    const char* caption;
    const char* extension;  // of the file Save... proposes
    const char* kind;       // the save dialog's filter: "KIND (*.EXT)"
};
constexpr FormatRow kFormats[] = {
    {core::ExportFormat::Arduino, "Arduino (LiquidCrystal)", "h", "Arduino code"},
    {core::ExportFormat::ArduinoI2c, "Arduino (I2C backpack)", "h", "Arduino code"},
    {core::ExportFormat::ArduinoHd44780, "Arduino (hd44780 library)", "h", "Arduino code"},
    {core::ExportFormat::Esphome, "ESPHome", "yaml", "ESPHome configuration"},
    {core::ExportFormat::Basic, "BASIC (DATA lines)", "bas", "BASIC code"},
    {core::ExportFormat::C, "C header", "h", "C header"},
    {core::ExportFormat::MicroPython, "MicroPython", "py", "MicroPython code"},
    {core::ExportFormat::Rplcd, "Python (RPLCD)", "py", "Python code"},
    {core::ExportFormat::CircuitPython, "CircuitPython (charlcd)", "py", "CircuitPython code"},
    {core::ExportFormat::Asm, "AVR assembler (avr-as)", "S", "Assembler source"},
    {core::ExportFormat::Hex, "Hexadecimal rows", "txt", "Text"},
    {core::ExportFormat::Binary, "Binary rows (0b01110)", "txt", "Text"},
    {core::ExportFormat::Json, "JSON", "json", "JSON"},
};
static_assert(std::size(kFormats) == std::size_t(core::ExportFormat::CircuitPython) + 1);

const FormatRow& RowOf(core::ExportFormat format) {
    for (const FormatRow& row : kFormats)
        if (row.format == format) return row;
    return kFormats[0];
}

const std::vector<core::ExportFormat>& AllFormats() {
    static const std::vector<core::ExportFormat> formats = [] {
        std::vector<core::ExportFormat> all;
        for (const FormatRow& row : kFormats) all.push_back(row.format);
        return all;
    }();
    return formats;
}

}  // namespace

QString ExportCodeDialog::DefaultName(const QString& fileName) {
    return QString::fromStdString(
        core::SanitiseIdentifier(QFileInfo(fileName).completeBaseName().toStdString()));
}

// The same steps as `celvora export SET.lcdset --name NAME`: one bank named NAME, its
// characters NAME_0, ... up to the last slot drawn. The source reads the set the dialog
// holds, so that ShowSet needs no new source.
ExportCodeDialog::ExportCodeDialog(const TCharacterSet& set, const QString& fileName,
                                   QWidget* parent)
    : ExportCodeDialog(AllFormats(), nullptr, &core::HasExample, DefaultName(fileName), parent) {
    set_ = set;
    fileName_ = fileName;
    source_ = [this](core::ExportFormat format, const std::string& name, bool example) {
        const std::vector<core::Bank> banks = core::SetExportBanks(set_, name);
        return example ? core::RenderExample(format, banks) : core::RenderExport(format, banks);
    };
    Regenerate();
}

ExportCodeDialog::ExportCodeDialog(std::span<const core::ExportFormat> formats, CodeSource source,
                                   ExampleTest hasExample, const QString& name, QWidget* parent)
    : QDialog(parent), source_(std::move(source)), hasExample_(std::move(hasExample)) {
    setObjectName(QStringLiteral("dlgExportCode"));
    setWindowTitle(QStringLiteral("Export Code"));

    cboFormat = new QComboBox(this);
    cboFormat->setObjectName(QStringLiteral("cboFormat"));
    cboFormat->setAccessibleName(QStringLiteral("Format"));
    for (const core::ExportFormat format : formats)
        cboFormat->addItem(QString::fromLatin1(RowOf(format).caption), static_cast<int>(format));

    lblLibrary = new QLabel(this);
    lblLibrary->setObjectName(QStringLiteral("lblLibrary"));
    lblLibrary->setAccessibleName(QStringLiteral("Library"));
    lblLibrary->setWordWrap(true);
    chkExample = new QCheckBox(QStringLiteral("&Example"), this);
    chkExample->setObjectName(QStringLiteral("chkExample"));
    chkExample->setAccessibleName(QStringLiteral("Example"));

    edtName = new QLineEdit(name, this);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtName->setAccessibleName(QStringLiteral("Identifier name"));
    lblNameProblem = new QLabel(this);
    lblNameProblem->setObjectName(QStringLiteral("lblNameProblem"));
    lblNameProblem->setWordWrap(true);

    txtCode = new QPlainTextEdit(this);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->setAccessibleName(QStringLiteral("Generated code"));
    platform::NameScrollBars(txtCode, txtCode->accessibleName());
    txtCode->setReadOnly(true);
    txtCode->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtCode->setFont(platform::FixedFont());

    btnCopy = new QPushButton(QStringLiteral("&Copy"), this);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnSave = new QPushButton(QStringLiteral("&Save..."), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Format:"), cboFormat);
    form->addRow(QStringLiteral("Library:"), lblLibrary);
    form->addRow(QStringLiteral("&Name:"), edtName);
    form->addRow(QString(), chkExample);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCopy);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblNameProblem);
    layout->addWidget(txtCode, 1);
    layout->addLayout(buttons);
    resize(640, 480);

    connect(cboFormat, &QComboBox::currentIndexChanged, this, &ExportCodeDialog::Regenerate);
    connect(edtName, &QLineEdit::textChanged, this, &ExportCodeDialog::Regenerate);
    connect(chkExample, &QCheckBox::toggled, this, &ExportCodeDialog::Regenerate);
    connect(btnCopy, &QPushButton::clicked, this, &ExportCodeDialog::copyCode);
    connect(btnSave, &QPushButton::clicked, this,
            [this] { platform::Guarded([this] { saveCode(); }); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    Regenerate();
}

void ExportCodeDialog::ShowSet(const TCharacterSet& set, const QString& fileName) {
    if (set == set_ && fileName == fileName_) return;
    const bool nameFollowsFile = edtName->text() == DefaultName(fileName_);
    set_ = set;
    fileName_ = fileName;
    if (nameFollowsFile && edtName->text() != DefaultName(fileName))
        edtName->setText(DefaultName(fileName));  // regenerates
    else
        Regenerate();
}

core::ExportFormat ExportCodeDialog::Format() const {
    return static_cast<core::ExportFormat>(cboFormat->currentData().toInt());
}

void ExportCodeDialog::SelectFormat(core::ExportFormat format) {
    cboFormat->setCurrentIndex(cboFormat->findData(static_cast<int>(format)));
}

void ExportCodeDialog::Regenerate() {
    if (!source_) return;  // the set's dialog, before its source is in place
    generate();
    showCode();
}

// Laying out a long text takes milliseconds: while the user types, what is typed against
// is drawn first, and the text follows once the program is idle, once for a run of keys.
void ExportCodeDialog::Follow() {
    if (!source_) return;
    generate();
    if (viewPending_) return;
    viewPending_ = true;
    QTimer::singleShot(0, this, &ExportCodeDialog::showCode);
}

// Only the lines that differ are replaced: the view keeps its place in the text, and a
// small edit of the document lays out little.
void ExportCodeDialog::showCode() {
    viewPending_ = false;
    const QString text = QString::fromStdString(code_);
    const QString shown = txtCode->toPlainText();
    if (shown == text) return;
    if (shown.isEmpty() || text.isEmpty()) return txtCode->setPlainText(text);
    qsizetype head = 0;
    const qsizetype shorter = std::min(shown.size(), text.size());
    while (head < shorter && shown[head] == text[head]) ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && shown[shown.size() - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    QTextCursor cursor(txtCode->document());
    cursor.setPosition(static_cast<int>(head));
    cursor.setPosition(static_cast<int>(shown.size() - tail), QTextCursor::KeepAnchor);
    cursor.insertText(text.mid(head, text.size() - tail - head));
}

void ExportCodeDialog::generate() {
    const std::string name = edtName->text().toStdString();
    const std::string problem = core::ExportNameProblem(name);
    lblLibrary->setText(QString::fromStdString(core::ExportLibraryText(Format())));
    chkExample->setEnabled(hasExample_ && hasExample_(Format()));
    code_.clear();
    if (problem.empty()) {
        try {
            code_ = source_(Format(), name, chkExample->isEnabled() && chkExample->isChecked());
        } catch (const std::exception& error) {
            lblNameProblem->setText(QString::fromUtf8(error.what()));
        }
    }
    if (!problem.empty())
        lblNameProblem->setText(QStringLiteral("The name '%1' %2")
                                    .arg(edtName->text(), QString::fromStdString(problem)));
    else if (!code_.empty())
        lblNameProblem->clear();
    lblNameProblem->setVisible(code_.empty());
    btnCopy->setEnabled(!code_.empty());
    btnSave->setEnabled(!code_.empty());
}

void ExportCodeDialog::copyCode() {
    if (!code_.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(code_));
}

void ExportCodeDialog::saveCode() {
    if (code_.empty()) return;
    const FormatRow& row = RowOf(Format());
    const QString extension = QString::fromLatin1(row.extension);
    platform::FileDialogOptions options;
    options.title = QStringLiteral("Save Code");
    options.fileName = edtName->text() + QLatin1Char('.') + extension;
    options.defaultExt = extension;
    options.filter = QStringLiteral("%1 (*.%2)|*.%2").arg(QString::fromLatin1(row.kind), extension);
    options.overwritePrompt = true;
    const std::optional<QString> chosen = platform::ExecuteSaveDialog(this, options);
    if (!chosen) return;
    platform::WriteFileSafely(chosen->toStdString(), code_.data(), code_.size(),
                              kWindowWriteWaitMs);
}
