// The one way the program ends: at once, with status 0, asking nothing and
// running no window's closing code.
#pragma once

#include <functional>

namespace program {

void end();

// Replaces ending the process, so that tests can see the end and go on.
void setEndHandler(std::function<void()> handler);

} // namespace program
