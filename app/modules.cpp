/*
 * Loads the renderer and CUPS modules with dlopen on first use and hands out the interface that
 * each module's entry function returns. Both go through load, which keeps the outcome, good or
 * bad, in one Loaded object per interface for the rest of the process.
 */
#include "app/modules.h"

#include <dlfcn.h>

#include <mutex>

#include "app/install_layout.h"

namespace app {
namespace {

struct Module {
  const char* part;
  const char* file_name;
  const char* entry;
};

constexpr Module kRendererModule{"card pictures (PDF and PNG)", "render.so",
                                 render::kRendererEntry};
constexpr Module kCupsModule{"CUPS printing", "cups.so", printers::kCupsEntry};

std::filesystem::path module_folder() {
  return (executable_folder() / QS_MODULE_DIR).lexically_normal();
}

// A module once loaded stays for the life of the process: what it made may be in use anywhere.
template <typename Interface>
struct Loaded {
  std::once_flag once;
  const Interface* part = nullptr;
  std::string problem;
};

// The first call does the loading and later ones repeat its answer, so a module that failed to
// load is not tried again in this process. Callers on other threads wait in call_once until the
// outcome is set, which is why it can be read below without a lock.
template <typename Interface>
const Interface* load(const Module& module, Loaded<Interface>& loaded, std::string& problem) {
  std::call_once(loaded.once, [&] {
    const auto file = module_folder() / module.file_name;
    // RTLD_NOW makes a missing function show up here as a load problem instead of ending the
    // process at a later call; RTLD_LOCAL keeps the module's symbols from being used to resolve
    // those of others.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* why = ::dlerror();
      loaded.problem =
          module.part + std::string(" is not installed: ") + (why != nullptr ? why : file.string());
      return;
    }
    using Entry = const Interface* (*)();
    auto* entry = reinterpret_cast<Entry>(::dlsym(handle, module.entry));
    if (entry == nullptr) {
      loaded.problem = file.string() + ": not a module of this package";
      return;
    }
    loaded.part = entry();
  });
  // Assigned on success too, which clears whatever text the caller's string held; module_states
  // relies on this when it uses one string for both modules.
  problem = loaded.problem;
  return loaded.part;
}

Loaded<render::Renderer>& loaded_renderer() {
  static Loaded<render::Renderer> loaded;
  return loaded;
}
Loaded<printers::Cups>& loaded_cups() {
  static Loaded<printers::Cups> loaded;
  return loaded;
}

}  // namespace

const render::Renderer* renderer(std::string& problem) {
  return load(kRendererModule, loaded_renderer(), problem);
}

const printers::Cups* cups(std::string& problem) {
  return load(kCupsModule, loaded_cups(), problem);
}

std::vector<ModuleState> module_states() {
  std::vector<ModuleState> states;
  std::string problem;
  renderer(problem);
  states.push_back({kRendererModule.part, module_folder() / kRendererModule.file_name, problem});
  cups(problem);
  states.push_back({kCupsModule.part, module_folder() / kCupsModule.file_name, problem});
  return states;
}

}  // namespace app
