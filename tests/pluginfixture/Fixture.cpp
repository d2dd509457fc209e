// A module for the loader's tests: one entry point, and a counter that shows whether a second
// load made a second copy.
extern "C" __attribute__((visibility("default"))) int oaFixtureCount()
{
    static int calls = 0;
    return ++calls;
}
