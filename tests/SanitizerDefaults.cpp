// The sanitizer options of a test binary in the sanitizer build (the environment's
// ASAN_OPTIONS and UBSAN_OPTIONS still override them).

extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

extern "C" const char* __asan_default_options() {
#if defined(MG_NO_LEAK_CHECK)
    // Mesa and SDL leak from modules loaded at run time, which no suppression can name.
    return "detect_leaks=0";
#else
    return "detect_leaks=1";
#endif
}
