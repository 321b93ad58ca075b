// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "coil/Loose.h"
#include "coil/low/Low.h"
