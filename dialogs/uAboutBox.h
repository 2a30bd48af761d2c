#pragma once
// The borderless About box: the product's version and copyright notice over the splash
// picture, closed with OK. The main window places and fills it before each showing.
#include <QDialog>

class QLabel;
class QPushButton;

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    QLabel* imgAbout = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblCopyright = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblInternet = nullptr;
    QLabel* lblEmail = nullptr;
    QPushButton* btnOK = nullptr;

public slots:
    void FormCreate();
    void btnOKClick();

private:
    QLabel* AddLabel(const char* name, const QString& text, QRect geometry, bool shown = true);
};
