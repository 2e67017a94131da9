#pragma once
// GlobalSettings: the record of global settings (section SEC_GLOBAL_CFG of
// global.ini), loaded once before the program's windows exist and saved once
// at normal process end. Settings dialogs and menu commands change the record
// in memory only. There is one record per process, reached through
// globalSettings(); the program's CGlobalCfg loads and saves it, and lower
// code reads it from there. UI thread only (a long job copies what it needs
// before it starts).

// own
class CProfileFile;

// standard
#include <array>
#include <cstdint>
#include <string>

struct GlobalSettings {
    // The HEXCONFIG block, stored whole: byte 0 bytes per group in the hex
    // column, byte 1 bytes per line, byte 2 text character set (0 "ASCII",
    // 1 "Windows ASCII"); bytes 3-35 reserved, kept as read and written back.
    static constexpr std::size_t HexConfigSize = 36;
    std::array<uint8_t, HexConfigSize> hexConfig = defaultHexConfig();

    // The other fields, in the order they are held. Nothing is range-checked
    // on load: readers of a field treat values outside its range themselves.
    int32_t showNoPageAtStart = 0;    // ShowNoPageAtStart
    // Off until the user ticks it: turning it on writes files into the
    // user's own folders, which nobody should find there unasked.
    int32_t showInContextMenu = 0;    // ShowinContextMenu
    int32_t generateBackup = 1;       // GenerateBackup
    int32_t promptForBackup = 1;      // PromptforBackup (0 whenever generateBackup is 0)
    int32_t tabDbClickCloseWin = 0;   // TabDbClickCloseWin
    int32_t highlightModify = 1;      // HightLightModify
    int32_t lenAddrOffset = 8;        // LEN_ADDROFFSET: offset digits, 8 or 16
    int32_t isBold = 0;               // IsBold
    int32_t fontSize = 16;            // FontSize
    int32_t isOffsetInHex = 1;        // IsOffsetInHex
    int32_t isBigEndian = 0;          // IsBigEndian
    // StatusBarStruct: the name of the status bar's value type. Resolved to a
    // type by the type registry's owner; an empty stored name loads as "int".
    std::string statusBarStruct = "int";
    int32_t isSigned = 1;             // IsSigned
    // Language: the interface's language, read at start-up (LanguageSetting in
    // resources/uilanguage.h: 0 automatic, 1 Chinese, 2 English).
    int32_t language = 0;
    // ReopenBookmarks: a file opened again gets back the bookmarks kept as
    // its recent set (0 off, anything else on).
    int32_t reopenBookmarks = 1;

    static std::array<uint8_t, HexConfigSize> defaultHexConfig() { return {1, 16, 0}; }

    int bytesPerGroup() const { return hexConfig[0]; }
    int bytesPerLine() const { return hexConfig[1]; }
    int textCharset() const { return hexConfig[2]; }
    void setBytesPerGroup(int value) { hexConfig[0] = static_cast<uint8_t>(value); }
    void setBytesPerLine(int value) { hexConfig[1] = static_cast<uint8_t>(value); }
    void setTextCharset(int value) { hexConfig[2] = static_cast<uint8_t>(value); }

    // Reads every key of SEC_GLOBAL_CFG in the load order; a missing key or a
    // damaged HEXCONFIG keeps the field's current value (the default on a
    // fresh record).
    void load(const CProfileFile& profile);
    // Writes every key in the save order. False when a write failed (the
    // remaining keys are still tried).
    bool save(CProfileFile& profile) const;
};

// The process's one settings record (created with the defaults on first use).
GlobalSettings& globalSettings();
