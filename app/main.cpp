// Qt
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Morvane");
    QApplication::setApplicationName("Dravik");
    QMainWindow window;
    window.setWindowTitle("Dravik");
    window.resize(800, 600);
    window.show();
    return app.exec();
}
