// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include "coil/high/High.h"
#include "coil/middle/Middle.h"
