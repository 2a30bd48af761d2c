#pragma once
// Program start: the application title and the four windows, in their order.
#include <memory>

class TfrmPixmora;
class TfrmAbout;
class TfrmLoadChar;
class TfrmTipOfTheDay;

class Program {
public:
    // Reads the stored ROM choice (RomChoice), then creates frmPixmora and
    // frmTipOfTheDay, whose creation reads the tips file and its settings. frmAbout and
    // frmLoadChar, which show nothing of their own until they are opened, are made when
    // first asked for.
    Program();
    // Destroys them in the reverse order of their creation.
    ~Program();

    TfrmPixmora* frmPixmora() const { return pixmora_.get(); }
    TfrmAbout* frmAbout() const;
    TfrmLoadChar* frmLoadChar() const;
    TfrmTipOfTheDay* frmTipOfTheDay() const { return tips_.get(); }

    // Sets the application title and installs the error box; call once, before creating
    // a Program.
    static void InitApplication();

private:
    std::unique_ptr<TfrmPixmora> pixmora_;
    mutable std::unique_ptr<TfrmAbout> about_;
    mutable std::unique_ptr<TfrmLoadChar> loadChar_;
    std::unique_ptr<TfrmTipOfTheDay> tips_;
};
