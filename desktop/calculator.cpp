// own
#include "desktop/calculator.h"
#include "platform/filesystem.h"
#include "platform/process.h"
#include "settings/fileerrortext.h"
#include "settings/showmessage.h"
#include "resources/stringtable.h"
#include "resources/uilanguage.h"

namespace desktop {

const std::vector<std::string>& calculatorNames()
{
    // GNOME's and KDE's first, then the lighter ones; xcalc is there on
    // almost any X installation.
    static const std::vector<std::string> names{"gnome-calculator", "kcalc", "galculator", "qalculate-gtk",
                                                "xcalc"};
    return names;
}

// The first name, in calculatorNames order, that findProgram locates on searchPath wins.
std::string findCalculator(const std::string& searchPath)
{
    for (const std::string& name : calculatorNames()) {
        std::string path = platform::findProgram(name, searchPath);
        if (!path.empty())
            return path;
    }
    return std::string();
}

bool startCalculator(const ToolEnvironment& session)
{
    const std::string path = findCalculator(session.searchPath);
    if (path.empty()) {
        std::string names;
        // Joins the names into "gnome-calculator, kcalc, galculator, qalculate-gtk, xcalc" for the
        // warning.
        for (const std::string& name : calculatorNames())
            names += (names.empty() ? "" : ", ") + name;
        ShowMessage(formatString(localized("找不到计算器程序 (%s).", "No calculator program found (%s)."), names),
                    MessageWarning);
        return false;
    }
    // Only the path is passed, so the calculator starts with no arguments. lastError is read right
    // after the failed start, so the message carries its reason.
    if (!platform::startDetached({path})) {
        ShowMessage(formatString(localized("无法启动计算器 \"%s\": %s.", "Cannot start the calculator \"%s\": %s."), path,
                                 fileErrorText(platform::lastError())),
                    MessageError);
        return false;
    }
    return true;
}

}  // namespace desktop
