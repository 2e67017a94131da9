#pragma once
// The panes of the main window, one line each: the frame asks for them when
// it is created and docks them in its first layout. UI thread only.

class CMainFrame;

void registerPanes(CMainFrame& frame);
