#pragma once
// Closing a file whose last name is gone (a saved file's old contents,
// renamed over by the new ones) makes the kernel free its pages there and
// then: a quarter of a second for half a gigabyte. Nothing waits for that,
// so the handle is closed on a thread of its own instead of in the save.

namespace platform {

class FileHandle;

// Takes handle over and closes it soon on another thread; handle is left
// closed. Any thread.
void closeInBackground(FileHandle&& handle);

}  // namespace platform
