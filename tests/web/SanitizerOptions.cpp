// The web engine's own code trips two sanitizer checks that have nothing to do with ours: its
// teardown frees an object through a base of another size (a "type mismatch"), and it keeps
// allocations alive until exit (reported as leaks). Only this test binary turns those two
// checks off; the environment can still override them.
extern "C" __attribute__((used)) const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0:detect_leaks=0";
}
