// The GUIDs the plug-in names (IIDs, CLSIDs, known-folder ids), defined once for the clang-cl DLL.
// Visual Studio takes them from the SDK's uuid.lib; Wine's and mingw-w64's uuid libraries are
// objects without the safe-exception-handler mark that lld-link asks of every object of a /safeseh
// image, so the definitions are made here from the headers themselves. The linker drops those
// that no code refers to.
#include <initguid.h>

#include "win32.h"
