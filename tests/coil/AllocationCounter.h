// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Counts heap allocations made through operator new while counting is on.
namespace alloc_counter {
void Start();
long Stop();  // the allocations since Start()
}  // namespace alloc_counter
