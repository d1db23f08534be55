/* A sample component on the enumerator's side: the folders of a library, one path per Next. */
#ifndef LIST_COMPONENT_H
#define LIST_COMPONENT_H

#include "sample_host.h"

#ifdef __cplusplus
extern "C" {
#endif

/* input: a library's name or GUID, or SHLIB_LIBRARIES_FOLDER_GUID for every library. Prints each
 * path, how the walk ended and the state. 0 when every answer was one the class gives, 1
 * otherwise. */
int ListComponentRun(const SampleHost* host, const ShlibChar* input);

#ifdef __cplusplus
}
#endif

#endif /* LIST_COMPONENT_H */
