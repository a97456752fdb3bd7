// Every test process, and every executable it starts, keeps the package's data and state folders
// in the build's own folder: a run that names no drive never makes or changes the data folder of
// whoever runs the tests. A test that needs other folders sets them itself.
#include <cstdlib>

namespace {

[[maybe_unused]] const bool kTestHomeSet = [] {
  setenv("XDG_DATA_HOME", QS_TEST_HOME "/data", 1);
  setenv("XDG_STATE_HOME", QS_TEST_HOME "/state", 1);
  return true;
}();

}  // namespace
