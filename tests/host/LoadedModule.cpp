/*
 * Opens the module once for the whole test run through a global test environment, calls its
 * initialising entry point, and at the end calls the terminating one and closes it. The handle is
 * shared by the environment and `call`, which looks entry points up by name.
 */
#include "LoadedModule.h"

#include <dlfcn.h>
#include <memory>

#include <gtest/gtest.h>

#include "objects/XobClass.h"

namespace loaded_module {
namespace {

void* module = nullptr;

class ModuleEnvironment final : public testing::Environment {
 public:
  void SetUp() override {
    // RTLD_NOW resolves all symbols at once, so a missing one fails here and not in the middle of
    // a test.
    module = dlopen(MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    call("VEInitialize_tz_dict_comparison");
  }

  void TearDown() override {
    call("VETerminate_tz_dict_comparison");
    EXPECT_EQ(dlclose(module), 0) << dlerror();

    // The host keeps descriptions whose code lies in the module, so the module stays mapped and they work.
    void* stillLoaded = dlopen(MODULE_PATH, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(stillLoaded, nullptr);
    if (stillLoaded) dlclose(stillLoaded);
    EXPECT_TRUE(xobs::XobClass::getClass("compTestModel.Data").getInfo().isAbstract());
  }
};

// googletest takes ownership of the environment, hence `release()`. Initialising this variable
// registers it before the tests run.
[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(std::make_unique<ModuleEnvironment>().release());

}  // namespace

// Usable only between set-up and tear-down. The symbol is called as a function without parameters
// or result.
void call(const char* entryPoint) {
  ASSERT_NE(module, nullptr);
  void* symbol = dlsym(module, entryPoint);
  ASSERT_NE(symbol, nullptr) << dlerror();
  reinterpret_cast<void (*)()>(symbol)();
}

}  // namespace loaded_module
