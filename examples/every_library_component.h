/* A sample component that uses both objects and the shell: every library of the Libraries
 * folder, named through LookupByIdList, and its folders, one walk each. */
#ifndef EVERY_LIBRARY_COMPONENT_H
#define EVERY_LIBRARY_COMPONENT_H

#include "sample_host.h"

#ifdef __cplusplus
extern "C" {
#endif

/* resolver: a LibraryResolver object that the host made (type SHLIB_RESOLVER_TYPE). Prints the
 * Libraries folder's names, then each of its children with both names (LookupComponentNames) and,
 * for a library, the walk of its folders (ListComponentRun on its parsing name), and how many
 * libraries there were. A system without a Libraries folder is said so, and is no failure. 0
 * when every answer was one the objects give, 1 otherwise. */
int EveryLibraryComponentRun(const SampleHost* host, void* resolver);

#ifdef __cplusplus
}
#endif

#endif /* EVERY_LIBRARY_COMPONENT_H */
