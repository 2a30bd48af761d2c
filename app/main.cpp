#include <QApplication>

#include "Program.h"
#include "uCelvora.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Program::InitApplication();
    Program program;
    program.frmPixmora()->show();
    return QApplication::exec();
}
