/*
 * Since the host's convention leaves arguments to the caller, one parameterless function fits
 * cells of differing signatures.
 */
#include "fixed_entries.h"

namespace plugin {

Result HOSTCALL ReturnZero() { return RESULT_OK; }
Result HOSTCALL ReturnNotImplemented() { return ERR_NOT_IMPLEMENTED; }
Result HOSTCALL ReturnNotSupported() { return ERR_NOT_SUPPORTED; }
Result HOSTCALL ReturnNotInitialized() { return ERR_NOT_INITIALIZED; }

}  // namespace plugin
