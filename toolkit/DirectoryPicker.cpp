#include "DirectoryPicker.h"

namespace vx {

bool SelectDirectory(std::string&, int) { return false; }

}  // namespace vx
