// own
#include "disk/diskmessage.h"
#include "settings/showmessage.h"
#include "resources/stringtable.h"

DiskMessage DiskMessage::make(int id, int kind) { return DiskMessage{id, kind, loadString(id)}; }

DiskMessage DiskMessage::withText(int id, int kind, const std::string& argument)
{
    return DiskMessage{id, kind, formatStringId(id, argument.c_str())};
}

DiskMessage DiskMessage::withCount(int id, int kind, int64_t count)
{
    return DiskMessage{id, kind, formatStringId(id, count)};
}

DiskMessage DiskMessage::withNameAndSector(int id, int fallbackId, int kind, const std::string& name,
                                           int64_t sector)
{
    // Prefers the text of id with both name and sector. While the table lacks id, fallbackId is
    // formatted with name only if its text holds a "%s" placeholder; otherwise it is loaded as is,
    // so it never gets an argument it has no slot for.
    if (hasString(id))
        return DiskMessage{id, kind, formatStringId(id, name.c_str(), sector)};
    if (loadString(fallbackId).find("%s") != std::string::npos)
        return withText(fallbackId, kind, name);
    return make(fallbackId, kind);
}

int showDiskMessage(const DiskMessage& message, unsigned flags)
{
    // An empty message shows nothing and returns MsgResultNone, so a "nothing to report" result
    // can be passed straight through.
    if (message.empty())
        return MsgResultNone;
    return ShowMessage(message.text, message.kind, flags);
}
