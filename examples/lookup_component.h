/* A sample component on the resolver's side: a library's list from its name, and the list's
 * names back. */
#ifndef LOOKUP_COMPONENT_H
#define LOOKUP_COMPONENT_H

#include "sample_host.h"

#ifdef __cplusplus
extern "C" {
#endif

/* resolver: a LibraryResolver object that the host made (type SHLIB_RESOLVER_TYPE). Prints what
 * each lookup answered and frees what it got. 0 when every answer was one the lookups give, 1
 * otherwise. */
int LookupComponentRun(const SampleHost* host, void* resolver, const ShlibChar* name);

/* LookupByIdList of id_list into the two records (start them zeroed), printing its answer and
 * the names. *named: both names came. 0 when the answer is one LookupByIdList gives, 1
 * otherwise. The records' blocks are the caller's: LookupComponentFreeNames gives them back to
 * the host heap, whatever the answer was. */
int LookupComponentNames(ShlibLookup* lookup, ShlibConstIdList id_list, ShlibWideText* parsing_name,
                         ShlibWideText* display_name, int* named);
void LookupComponentFreeNames(const SampleHost* host, ShlibWideText* parsing_name, ShlibWideText* display_name);

#ifdef __cplusplus
}
#endif

#endif /* LOOKUP_COMPONENT_H */
