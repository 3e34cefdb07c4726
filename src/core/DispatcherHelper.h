// Which thread is the main one, as the dispatcher saw it when its instance was made.
#pragma once

class DispatcherHelper {
public:
    // Stores the calling thread as the main thread.
    static void InitializeMainThread();
    // False on every thread before the dispatcher instance exists.
    static bool IsMainThread();
};
