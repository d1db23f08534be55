// Everything the plug-in sees of Windows when it is built for another system.
#pragma once

#include "win_types.h"
#include "guids.h"
#include "com_api.h"
#include "shell_types.h"
#include "shell_interfaces.h"
#include "shell_api.h"
#include "system_api.h"
#include "crt.h"
#include "c_heap.h"
#include "loader.h"
