#pragma once
// What the windows show beside the documents, as small values they draw from: kept for the
// run (not in any file), and read and set without widgets.
#include <QString>

#include "ExportFormats.h"

// The preview's outer characters: the codes the up-downs show, on either side of the one
// being edited.
struct PreviewCodes {
    int lead = 32;
    int follow = 32;
    bool operator==(const PreviewCodes&) const = default;
};

// What Export Code shows: the format, and the name the identifiers are made from (empty: the
// set's file name made an identifier, following the file).
struct ExportChoice {
    core::ExportFormat format = core::ExportFormat::Arduino;
    QString name;
    bool operator==(const ExportChoice&) const = default;
};
