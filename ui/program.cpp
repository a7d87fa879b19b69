// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "program.h"

#include <cstdio>
#include <cstdlib>

namespace program {
namespace {

// Ends the process, or runs the stored handler instead and then returns to the caller; storing an
// empty handler restores the exit.
std::function<void()> &endHandler()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

void end()
{
    if (endHandler()) {
        endHandler()();
        return;
    }
    // _Exit need not flush stdio buffers, so unwritten output could be lost without this.
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

void setEndHandler(std::function<void()> handler)
{
    endHandler() = std::move(handler);
}

} // namespace program
