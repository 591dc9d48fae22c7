// Preloaded in the sanitizer run only: libraries stay loaded to the end, so that LeakSanitizer
// can still name the library of a leak at the program's exit (a library unloaded by then shows
// as an unknown module, which no suppression can name).
extern "C" int dlclose(void*) {
    return 0;
}
