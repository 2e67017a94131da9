#pragma once
// Command identifiers of the menus, toolbars and accelerators. The numbers are
// the program's own and are kept stable: stored toolbar layouts and the string
// table's menu texts are keyed by them. Every QAction carries the object name
// "cmd<ID>".

// own
#include "resources/messageids.h"

namespace cmd {

// File
constexpr int FileNew = 57600;
constexpr int FileOpen = 57601;
constexpr int FileClose = 57602;
constexpr int FileSave = 57603;
constexpr int FileSaveAs = 57604;
constexpr int FilePrintSetup = 57606;
constexpr int FilePrint = 57607;
constexpr int FilePrintDirect = 57608;
constexpr int FilePrintPreview = 57609;
constexpr int FileMruFirst = 57616;  // ten entries: 57616 .. 57625
constexpr int FileMruCount = 10;
constexpr int AppExit = 57665;
constexpr int AppAbout = 57664;
constexpr int SaveAll = 32815;
constexpr int SaveSelection = 32812;
constexpr int Export = 32813;
constexpr int Properties = 32779;
// Opens a file as a read-only document (File menu, and --read-only).
constexpr int FileOpenReadOnly = 33100;

// Edit
constexpr int Undo = 57643;
constexpr int Redo = 57644;
constexpr int Cut = 57635;
constexpr int Copy = 57634;
constexpr int CopyAsHex = 32902;
constexpr int CopyAsText = 32903;
constexpr int CopyAsC = 32916;
constexpr int CopyAsJava = 32917;
constexpr int CopyToNewWindow = 32942;
constexpr int Paste = 57637;
constexpr int PasteAsHex = 32904;
constexpr int PasteAsText = 32905;
// Writes the clipboard's bytes over those from the caret (or the selection
// start) on, instead of inserting them.
constexpr int PasteOver = 33142;
constexpr int Delete = 32772;
constexpr int SelectAll = 32773;
// Selects a block given by its start and end, or start and length.
constexpr int SelectBlock = 33220;
constexpr int ToggleInsertMode = 32901;
// Turns writing on or off for a document that opened read-only (a disk, a
// partition, a file opened read-only); also the status bar's toggle.
constexpr int AllowWriting = 33101;

// Search and navigation
constexpr int Find = 57636;
constexpr int FindNext = 32817;
constexpr int FindPrevious = 32818;
constexpr int Replace = 57641;
constexpr int FindInFiles = 32775;
constexpr int ReplaceInFiles = 32776;
constexpr int GoTo = 32777;
constexpr int GoToAgain = 32778;
constexpr int InsertBlock = 32774;
constexpr int Compare = 32771;
// In a compare window: to the next or previous stretch of differing bytes.
constexpr int NextDifference = 32960;
constexpr int PreviousDifference = 32961;
// The list of differences of a comparison: carry the current difference to
// the other file; show or hide the list's pane.
constexpr int CarryDifference = 33180;
constexpr int PaneDifferences = 33181;

// Disks and sectors
constexpr int OpenDrive = 32780;
constexpr int PreviousSector = 32907;
constexpr int NextSector = 32908;
constexpr int FirstSector = 32909;
constexpr int LastSector = 32910;
constexpr int SaveSectors = 32911;
constexpr int CopySectors = 32912;
constexpr int RestoreSectors = 32913;
constexpr int GoToSector = 32914;

// Display options
constexpr int OffsetDecimal = 32781;
constexpr int OffsetHex = 32782;
constexpr int LittleEndian = 32783;
constexpr int BigEndian = 32784;
constexpr int TypeByte = 32786;
constexpr int TypeShort = 32787;
constexpr int TypeLong = 32788;
constexpr int TypeQuad = 32789;
constexpr int TypeFloat = 32790;
constexpr int TypeDouble = 32791;
constexpr int Signed = 32792;
constexpr int Unsigned = 32793;
constexpr int Settings = 32794;
constexpr int ZoomIn = 32938;
constexpr int ZoomOut = 32939;

// Tools
constexpr int Calculator = 32796;
constexpr int Checksum = 32797;
constexpr int Notepad = 32844;
constexpr int ChecksumCopy = 32906;  // the checksum pane's popup
constexpr int MathFirst = 32918;  // data operations 32918 .. 32937
constexpr int MathLast = 32937;

// Bookmarks
constexpr int AddBookmark = 32807;
constexpr int DeleteBookmark = 32808;
constexpr int ClearBookmarks = 32809;
constexpr int EditBookmark = 32849;
constexpr int ImportBookmarks = 32852;
constexpr int ExportBookmarks = 32853;
constexpr int RecentBookmarkFirst = 32854;  // 32854 .. 32900
constexpr int RecentBookmarkLast = 32900;

// Structures (forwarded to the structure pane)
constexpr int AddStructure = 32839;
constexpr int EditStructure = 32840;
constexpr int DeleteStructure = 32841;
constexpr int ImportStructure = 32842;
constexpr int ExportStructure = 32843;
constexpr int ClearStructures = 32848;

// Panes: command - PaneCommandBase gives the pane id (32819 -> 61460).
constexpr int PaneChecksum = 32819;
constexpr int PaneQuickView = 32820;
constexpr int PaneStructure = 32821;
constexpr int PaneBookmarks = 32822;
constexpr int PaneInformation = 32823;
constexpr int PaneFind = 32824;
constexpr int PaneFindInFiles = 32825;
constexpr int PaneCommandBase = 28641;

// Bars
constexpr int ViewStatusBar = 59393;

// The overview strip beside the hex views (app/overviewcommands)
constexpr int ViewOverview = 33160;
constexpr int ViewOverviewByClass = 33161;
// The statistics pane's View menu entry (its pane id is pane::Statistics).
constexpr int PaneStatistics = 33200;
// Windows: the next or previous document tab, wrapping around.
constexpr int NextDocument = 33140;
constexpr int PreviousDocument = 33141;
// Documents: the check for a change made outside the program, run when the
// window is activated (app/outsidechangewatch).
constexpr int CheckOutsideChange = 33170;

// Help
constexpr int HelpContents = 32835;
constexpr int HelpWebSite = 32836;

}  // namespace cmd

// Pane identifiers; each is also the string id of the pane's title.
namespace pane {
constexpr int Checksum = msg::PaneChecksum;
constexpr int QuickView = msg::PaneQuickView;
constexpr int Structure = msg::PaneStructure;
constexpr int Bookmarks = msg::PaneBookmarks;
constexpr int Information = msg::PaneInformation;
constexpr int Find = msg::PaneFind;
constexpr int FindInFiles = msg::PaneFindInFiles;
constexpr int Statistics = msg::PaneStatistics;
constexpr int Differences = msg::PaneDifferences;
}  // namespace pane
