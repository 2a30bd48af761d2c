#pragma once
// The modeless Tip of the Day window.
#include <QDialog>

class TfrmTipOfTheDay : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTipOfTheDay(QWidget* parent = nullptr);
};
