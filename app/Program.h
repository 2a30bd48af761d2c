#pragma once
// Program start: the application title and the four windows, in their order.
#include <memory>

class TfrmPixmora;
class TfrmAbout;
class TfrmLoadChar;
class TfrmTipOfTheDay;

class Program {
public:
    // Reads the stored ROM choice (RomChoice), then creates frmPixmora, frmAbout,
    // frmLoadChar and frmTipOfTheDay, in this order.
    Program();
    // Destroys them in the reverse order of their creation.
    ~Program();

    TfrmPixmora* frmPixmora() const { return pixmora_.get(); }
    TfrmAbout* frmAbout() const { return about_.get(); }
    TfrmLoadChar* frmLoadChar() const { return loadChar_.get(); }
    TfrmTipOfTheDay* frmTipOfTheDay() const { return tips_.get(); }

    // Sets the application title and installs the error box; call once, before creating
    // a Program.
    static void InitApplication();

private:
    std::unique_ptr<TfrmPixmora> pixmora_;
    std::unique_ptr<TfrmAbout> about_;
    std::unique_ptr<TfrmLoadChar> loadChar_;
    std::unique_ptr<TfrmTipOfTheDay> tips_;
};
