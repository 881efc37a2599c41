// Preloaded into the processes of the sanitizer run: libraries stay loaded
// until the process ends. SDL unloads the window system's and the graphics
// driver's libraries when it quits, before the leak check runs at exit; what
// those libraries keep for good would then be reported from an unknown place
// and could not be told apart from a leak of the game's. Kept loaded, it is
// reported under the library's name, and lsan.supp names the libraries whose
// memory is theirs to keep.
extern "C" int dlclose(void*) { return 0; }
