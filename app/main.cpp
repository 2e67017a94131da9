// own
#include "app/dravikapp.h"
#include "app/messageboxsink.h"
#include "app/startup.h"
#include "app/frame/globalcfg.h"

// Qt
#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    // The settings are loaded before any window exists and saved when the
    // process ends.
    globalCfg();
    QApplication qtApp(argc, argv);
    configureApplication(qtApp);
    MessageBoxSink messageBoxes;
    setMessageSink(&messageBoxes);

    CDravikApp::Options options;
    const QStringList arguments = QApplication::arguments();
    // "--read-only" opens every named file read-only; a file of that very
    // name is reached as "./--read-only".
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--read-only"))
            options.readOnly = true;
        else if (!arguments.at(i).isEmpty())
            options.files << arguments.at(i);
    }

    int result = 1;
    {
        CDravikApp dravik(options);
        if (dravik.handOffToRunningInstance())
            result = 0;
        else if (dravik.initInstance())
            result = qtApp.exec() == 0 ? dravik.exitInstance() : 1;
    }
    setMessageSink(nullptr);
    return result;
}
