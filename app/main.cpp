// own
#include "app/dravikapp.h"
#include "app/messageboxsink.h"
#include "app/startup.h"
#include "app/frame/globalcfg.h"

// Qt
#include <QApplication>
#include <QStringList>

// standard
#include <cstdio>
#include <cstring>

namespace {

// --version and --help are answered before Qt starts, so they work without a
// display. Returns the exit status, or -1 when the program is to start.
int answerInformationOption(int argc, char** argv)
{
    if (argc != 2)
        return -1;
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("dravik %s\n", DRAVIK_VERSION);
        return 0;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::printf("Usage: dravik [FILE...]\n"
                    "       dravik --version\n"
                    "Opens each FILE in a document window of the hex editor, in the Dravik\n"
                    "already running in this session when there is one.\n");
        return 0;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (const int status = answerInformationOption(argc, argv); status >= 0)
        return status;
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
