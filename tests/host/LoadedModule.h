// The module as the host loads it: opened with dlopen before the first test, initialised through its entry
// point, terminated and closed after the last one.
#pragma once

namespace loaded_module {

/// Calls an entry point of the loaded module by its unmangled name.
void call(const char* entryPoint);

}  // namespace loaded_module
