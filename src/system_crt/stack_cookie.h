// The /GS cookie's set-up, called by the DLL start-up before anything else runs.
#pragma once

namespace system_crt {

void InitStackCookie();

}  // namespace system_crt
