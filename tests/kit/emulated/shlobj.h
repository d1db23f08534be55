// The <shlobj.h> of the "every library" sample in the linux build, where the sample compiles as
// C++ over the emulated shell: what Windows' headers give a C component under COBJMACROS, as
// macros over the emulation's C++ interfaces, and the interface ids that C passes by address.
#pragma once

#include "windows_emulated.h"

#define IShellFolder_EnumObjects(This, window, flags, out) (This)->EnumObjects(window, flags, out)
#define IShellFolder_Release(This) (This)->Release()
#define IEnumIDList_Next(This, count, out, fetched) (This)->Next(count, out, fetched)
#define IEnumIDList_Release(This) (This)->Release()
// C passes the IID's address; the emulation's C++ declaration takes a reference.
#define SHBindToObject(folder, id_list, context, iid, out) SHBindToObject(folder, id_list, context, *(iid), out)
