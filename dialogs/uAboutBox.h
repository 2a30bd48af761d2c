#pragma once
// The borderless About box over the splash picture.
#include <QDialog>

class QLabel;
class QPushButton;

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    QLabel* lblVersion = nullptr;
    QLabel* lblCopyright = nullptr;
    QPushButton* btnOK = nullptr;

public slots:
    void btnOKClick();
};
