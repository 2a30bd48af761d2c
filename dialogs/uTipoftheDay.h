#pragma once
// The modeless Tip of the Day window: one hint of the tips file at a time, stepped with
// Next and Previous; the start-up choice, the tip reached and the window's position
// are read from the registry when it is created and written when it is destroyed.
#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <optional>

class QCheckBox;
class QCloseEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class QShowEvent;

class TfrmTipOfTheDay : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTipOfTheDay(QWidget* parent = nullptr);
    ~TfrmTipOfTheDay() override;  // FormDestroy: stores the settings

    QFrame* Bevel1 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lblTipTitle = nullptr;
    QLabel* lblTipText = nullptr;
    QLabel* lblTipXofY = nullptr;
    QCheckBox* chkShowTips = nullptr;
    QPushButton* btnNextTip = nullptr;
    QPushButton* btnPrevTip = nullptr;
    QPushButton* btnCloseTips = nullptr;

public slots:
    // These let a failing tip escape to the caller, which reports it.
    void btnNextTipClick();
    void btnPrevTipClick();
    void btnCloseTipsClick();
    void chkShowTipsClick();
    void reject() override;  // no button has the cancel role: Escape does nothing

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildComponents();
    void FormCreate();
    void readSettings();
    void FormShow();
    void FormDestroy();
    void ShowTip();
    void setTipText(const QString& text);
    void setTipXofY(const QString& text);
    bool anyTipExpands();  // found once: the tips do not change during a run

    QStringList Tips;
    std::int32_t CurrentTip = 0;
    std::optional<bool> anyTipExpands_;
};
