// Loads the module as the host does, builds a small system by name through its host classes, changes it,
// shows a call that the host refuses, and prints what happened at each step.
//
// Run it without arguments; it finds the module in the lib folder beside its own bin folder.
#include <dlfcn.h>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/TextConversion.h"
#include "framework/Model.h"
#include "objects/Host.h"
#include "objects/XobPackage.h"
#include "scripting/FrameworkClasses.h"

namespace {

vaArray text(const std::string& characters) { return vaCreateString_UTF8(characters); }

// Packs named first values into the one struct argument that the createInto calls below take.
// Besides property names it may hold `metaClass`, the name of the class to create.
vaArray structure(const std::vector<std::pair<std::string, vaArray>>& fields) {
  return vaCreateStruct(fields);
}

// An array that holds no text gives the empty string, so such a property prints as nothing instead
// of stopping the run.
std::string textOf(const vaArray& array) { return fl::i18n::ustring_to_utf8(vaGetText(array).value_or(u"")); }

// An enumeration value is read as an object whose literal needs a further method call, while
// setting one takes the plain text, as in "OUTPUT".
std::string literalOf(const vaArray& enumeration) { return textOf(omCallMethod(enumeration, "getLiteral")); }

// Runs a function of the loaded module, found by name. The cast checks nothing, so the function
// must take no arguments and return nothing. A missing name throws with the loader's message,
// which ends the run in main.
void callEntryPoint(void* module, const char* name) {
  void* entryPoint = dlsym(module, name);
  if (!entryPoint) throw std::runtime_error(dlerror());
  reinterpret_cast<void (*)()>(entryPoint)();
  std::cout << "Called " << name << ".\n";
}

/// Each block with its signals, as the host sees them.
void showSystem(const vaArray& system) {
  // The array stays in a named variable so that it outlives the loop over its cells.
  const vaArray blocks = omCallMethod(omGetProperty(system, "Block"), "toArray");
  for (const vaArray& block : *blocks.as<vaArray::Cells>()) {
    std::cout << "  Block " << textOf(omGetProperty(block, "Zid")) << '\n';
    const vaArray signals = omCallMethod(omGetProperty(block, "Signal"), "toArray");
    for (const vaArray& signal : *signals.as<vaArray::Cells>()) {
      std::cout << "    Signal " << textOf(omGetProperty(signal, "QualifiedIdentifier")) << ", "
                << literalOf(omGetProperty(signal, "Direction")) << ", access "
                << literalOf(omGetProperty(signal, "Access")) << '\n';
    }
  }
  const vaArray parameters = omCallMethod(omGetProperty(system, "Parameter"), "toArray");
  for (const vaArray& parameter : *parameters.as<vaArray::Cells>()) {
    std::cout << "  Parameter " << textOf(omGetProperty(parameter, "Name")) << ", coder group '"
              << textOf(omGetProperty(parameter, "CoderGroup")) << "'\n";
  }
}

// The model and all handles are locals, released on return and so before main calls the
// terminating entry point and closes the module.
void walkThrough() {
  // The host builds the system of one model: two blocks, a signal, a parameter.
  rk::zero::Model model = rk::zero::Model::create();
  const vaArray system = omConstructObject("compTestModel.System", {rk::zero::hv::announceModel(model)});
  const vaArray engine = omCallMethod(system, "createIntoBlock", {structure({{"Zid", text("Engine")}})});
  omCallMethod(system, "createIntoBlock", {structure({{"Zid", text("Brake")}})});
  const vaArray speed =
      omCallMethod(engine, "createIntoSignal",
                   {structure({{"metaClass", text("compTestModel.Signal")}, {"Identifier", text("speed")}})});
  const vaArray gain =
      omCallMethod(system, "createIntoParameter",
                   {structure({{"metaClass", text("compTestModel.Parameter")}, {"Name", text("gain")}})});
  std::cout << "\nBuilt a System of " << model->getElementCount() << " elements:\n";
  showSystem(system);

  // Zid is also the key of the system's Block map, so the block must then be found under "Motor";
  // the handle `engine` still names the same block.
  omSetProperty(engine, "Zid", text("Motor"));
  omSetProperty(speed, "Direction", text("OUTPUT"));
  omSetProperty(speed, "Access", text("PUBLIC"));
  omSetProperty(gain, "CoderGroup", text("Global"));
  std::cout << "\nRenamed the block Engine to Motor, made speed a public output, gave gain a coder group:\n";
  showSystem(system);

  std::cout << "\nAssigning the direction SIDEWAYS to speed:\n";
  try {
    // SIDEWAYS is no literal of the direction. Only a user exception counts as the refusal; any
    // other exception passes on to main and ends the run with 1.
    omSetProperty(speed, "Direction", text("SIDEWAYS"));
  } catch (const foundation::core::except::IUserException& error) {
    std::cout << "  refused, " << error.GetID() << ": " << error.what() << '\n';
  }
  // Read back to show that the refused call left the OUTPUT set earlier.
  std::cout << "  speed is still " << literalOf(omGetProperty(speed, "Direction")) << '\n';
}

}  // namespace

int main(int /*argc*/, char* argv[]) {
  // A relative path is made absolute first, so that there are two levels to strip: /x/bin/tool
  // gives /x/bin, then /x, then /x/lib and the module's name.
  const std::filesystem::path module =
      std::filesystem::canonical(argv[0]).parent_path().parent_path() / "lib" / MODULE_FILE_NAME;
  // RTLD_NOW makes an unresolved function symbol fail here, not at its first call. RTLD_LOCAL
  // keeps the module's symbols out of later global lookups, so the entry points are found through
  // the handle.
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::cerr << dlerror() << '\n';
    return 1;
  }
  std::cout << "Loaded " << module.filename().string() << ".\n";
  try {
    callEntryPoint(handle, "VEInitialize_tz_dict_comparison");
    std::cout << "The package compTestModel has "
              << xobs::XobPackage::getPackage("compTestModel")->getClasses().size() << " classes.\n";
    walkThrough();
    std::cout << '\n';
    callEntryPoint(handle, "VETerminate_tz_dict_comparison");
  } catch (const std::exception& error) {
    std::cerr << "Unexpected error: " << error.what() << '\n';
    return 1;
  }
  // Comes last, since code of the module must not run once it is unloaded.
  dlclose(handle);
  std::cout << "Closed the module.\n";
  return 0;
}
