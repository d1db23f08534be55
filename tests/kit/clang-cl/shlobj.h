/* The clang-cl build's <shlobj.h> for the "every library" sample: Wine's, which serves that build
 * as its SDK, and SHBindToObject, which the Windows SDK declares there (from Vista on) and Wine's
 * lacks. Only the kit's samples in the clang-cl build see this file. */
#pragma clang system_header
#include_next <shlobj.h>

#ifdef __cplusplus
extern "C" {
#endif
DECLSPEC_IMPORT HRESULT WINAPI SHBindToObject(IShellFolder* folder, PCUIDLIST_RELATIVE id_list, IBindCtx* context,
                                              REFIID riid, void** out);
#ifdef __cplusplus
}
#endif
