#pragma once
// CGlobalCfg: the one application-wide object. It binds the profile file
// (global.ini in configFolder()), loads the global settings record when it is
// built and saves it when it is destroyed, and reports to the user through
// ShowMessage. Later work adds the members several subsystems share (type
// registry, operation table, job status, find-in-files results, bookmark
// list, pending disk target, compare flag).
//
// The program creates it first thing in main() by calling globalCfg(), before
// any window exists, so every window sees the stored settings from its first
// paint; it is destroyed at normal process end (after main returns), which is
// when SEC_GLOBAL_CFG reaches the file. A killed process keeps the values of
// its previous normal end. UI thread only.

// own
#include "bookmarks/bookmarkstore.h"
#include "core/disktarget.h"
#include "settings/globalsettings.h"
#include "settings/profilefile.h"
#include "operations/operationtable.h"
#include "jobs/jobstatus.h"
#include "structures/typeregistry.h"

// standard
#include <optional>
#include <string>

class CGlobalCfg {
public:
    // Binds configFolder()/global.ini and loads the settings.
    CGlobalCfg();
    // Binds the given profile path ("" = no file: defaults, nothing saved)
    // and loads; saveAtEnd false leaves the file untouched at destruction
    // (dravik-cli reading a --config file).
    CGlobalCfg(const std::string& profilePath, bool saveAtEnd);
    // Saves the settings (unless told not to).
    virtual ~CGlobalCfg();
    CGlobalCfg(const CGlobalCfg&) = delete;
    CGlobalCfg& operator=(const CGlobalCfg&) = delete;

    CProfileFile& profile() { return m_profile; }
    const CProfileFile& profile() const { return m_profile; }
    // The process's one settings record (the same object as globalSettings()).
    GlobalSettings& settings() { return m_settings; }

    TypeRegistry& types() { return m_types; }
    const OperationTable& operations() const { return m_operations; }
    JobStatus& jobStatus() { return m_jobStatus; }
    BookmarkStore& bookmarks() { return m_bookmarks; }
    // The status bar's value type: the stored name, or "int" when the name is
    // unknown (a structure that was removed, a hand-edited file).
    const TypeNode* statusBarType() const;

    // Chosen in the open-drive dialog; the next document opened shows that device.
    std::optional<DiskTarget> pendingDiskTarget;
    std::optional<DiskGeometry> pendingDiskGeometry;
    // Set while the two windows of a file comparison are being opened.
    bool compareStart = false;

    // Shows a message through the installed message sink: kind 0 Information,
    // 1 Warning, 2 Error; flags 0 = OK with the kind's icon. Returns the
    // button pressed, or 0 for an unknown kind.
    virtual int ShowMessage(const std::string& text, int kind, unsigned flags = 0);
    int ShowMessage(int stringId, int kind, unsigned flags = 0);

    // Adds the editor's entry to the desktop's file context menus (on) or
    // removes it; asked by the settings dialog on every OK, changed or not.
    // Reports nothing. Not yet built: the entry is left as it is.
    void RegisterShellMenu(int on);

    // The full path of global.ini in configFolder().
    static std::string defaultProfilePath();

private:
    CProfileFile m_profile;
    // The process-wide objects this one hands out; bound in the constructor,
    // so they are made before this object and outlive it (its destructor
    // still reads them).
    GlobalSettings& m_settings;
    TypeRegistry& m_types;
    JobStatus& m_jobStatus;
    bool m_saveAtEnd = true;
    OperationTable m_operations;
    BookmarkStore m_bookmarks;
};

// Chooses the profile for the object globalCfg() creates; call before the
// first globalCfg() (dravik-cli: "" and false, or its --config file). Has no
// effect once the object exists.
void configureGlobalCfg(const std::string& profilePath, bool saveAtEnd);

// The application-wide object, created on first use.
CGlobalCfg& globalCfg();
