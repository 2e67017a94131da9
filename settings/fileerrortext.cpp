// own
#include "settings/fileerrortext.h"
#include "settings/showmessage.h"
#include "platform/file.h"
#include "platform/filesystem.h"
#include "resources/stringtable.h"

// standard
#include <cerrno>

namespace {

constexpr int kRefusedTarget = 61602;

// The string-table text of one of the program's own reasons, or 0.
int reasonId(int error)
{
    switch (error) {
    case platform::ErrorIsFifo: return 61603;
    case platform::ErrorIsCharacterDevice: return 61604;
    case platform::ErrorIsSocket: return 61605;
    case platform::ErrorIsBlockDevice: return 61606;
    case platform::ErrorIsOtherKind: return 61607;
    case EISDIR: return 61608;
    case platform::ErrorRemovedOrReplaced: return 61609;
    default: return 0;
    }
}

}  // namespace

std::string fileErrorText(int error)
{
    const int id = reasonId(error);
    return id != 0 ? loadString(id) : platform::errorText(error);
}

bool isKindRefusal(int error)
{
    return error == EISDIR || error == platform::ErrorIsFifo || error == platform::ErrorIsCharacterDevice
        || error == platform::ErrorIsSocket || error == platform::ErrorIsBlockDevice
        || error == platform::ErrorIsOtherKind;
}

bool reportRefusedTarget(const std::string& path, int error)
{
    if (!isKindRefusal(error))
        return false;
    ShowMessage(formatStringId(kRefusedTarget, path.c_str(), fileErrorText(error).c_str()), MessageError);
    return true;
}
