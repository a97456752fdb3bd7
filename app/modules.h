// The parts of the package loaded when first used, each a module of its own with the libraries
// only it needs: the renderer (cairo, FreeType) and CUPS printing (libcups). A session that never
// draws a picture or prints on a queue maps none of them. A module is found from the running
// executable's own folder (../lib/quillsender/ in an installed tree and in the build tree alike).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "printers/cups.h"
#include "render/renderer.h"

namespace app {

// The renderer, loaded on the first call; nullptr when it cannot be, with why in the problem.
const render::Renderer* renderer(std::string& problem);
// CUPS printing, likewise.
const printers::Cups* cups(std::string& problem);

struct ModuleState {
  std::string part;  // what the module does, for a user
  std::filesystem::path file;
  std::string problem;  // empty when the module is present and loads
};

// Each module, loaded to see that it is there and works.
std::vector<ModuleState> module_states();

}  // namespace app
