// own
#include "settings/fileerrortext.h"
#include "settings/showmessage.h"
#include "platform/file.h"
#include "platform/filesystem.h"
#include "resources/stringtable.h"
#include "resources/uilanguage.h"

// standard
#include <cerrno>

namespace {

// The string-table text of one of the program's own reasons, or 0.
int reasonId(int error)
{
    // Maps the platform's own codes and EISDIR to string-table ids. Any other errno gives 0.
    switch (error) {
    case platform::ErrorIsFifo: return msg::IsFifo;
    case platform::ErrorIsCharacterDevice: return msg::IsCharacterDevice;
    case platform::ErrorIsSocket: return msg::IsSocket;
    case platform::ErrorIsBlockDevice: return msg::IsBlockDevice;
    case platform::ErrorIsOtherKind: return msg::IsNotRegularFile;
    case EISDIR: return msg::IsFolder;
    case platform::ErrorRemovedOrReplaced: return msg::IsRemovedOrReplaced;
    default: return 0;
    }
}

}  // namespace

std::string fileErrorText(int error)
{
    // The program's own wording takes precedence. Any other error is worded by the system, in
    // English when the interface is English.
    const int id = reasonId(error);
    if (id != 0)
        return loadString(id);
    return uiLanguage() == UiLanguage::English ? platform::errorTextInEnglish(error) : platform::errorText(error);
}

bool isKindRefusal(int error)
{
    // The same set as reasonId() except ErrorRemovedOrReplaced. A file removed behind the
    // program's back counts as a failed call, not as a refused kind of target.
    return error == EISDIR || error == platform::ErrorIsFifo || error == platform::ErrorIsCharacterDevice
        || error == platform::ErrorIsSocket || error == platform::ErrorIsBlockDevice
        || error == platform::ErrorIsOtherKind;
}

bool reportRefusedTarget(const std::string& path, int error)
{
    if (!isKindRefusal(error))
        return false;
    // The message formats the path and the reason text. Returning true tells the caller to skip
    // its own report.
    ShowMessage(formatStringId(msg::CannotWriteTarget, path.c_str(), fileErrorText(error).c_str()), MessageError);
    return true;
}
