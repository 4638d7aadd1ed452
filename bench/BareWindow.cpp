// The reference for the program's start-up time: a bare Qt main window,
// started the same way, with the title given.
//   quelm-bare-window TITLE
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Bare"));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
