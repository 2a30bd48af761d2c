#pragma once
// The Load Character dialog: pick a ROM glyph from the standard or extended set.
#include <QDialog>

#include "CharPattern.h"

class TfrmLoadChar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLoadChar(QWidget* parent = nullptr);

    // The dialog's result, written by OK only; kept between uses.
    TCharPattern SelectedChar{};
};
