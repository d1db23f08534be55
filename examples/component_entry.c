/* The entry that makes one sample a component of component_harness.exe, chosen when compiling:
 * -DSAMPLE_LOOKUP, -DSAMPLE_LIST or -DSAMPLE_EVERY_LIBRARY. A component of one's own defines
 * SampleComponentRun the same way, in one of its own files. */
#include "sample_host.h"

#if defined(SAMPLE_LOOKUP)
#  include "lookup_component.h"
#elif defined(SAMPLE_LIST)
#  include "list_component.h"
#elif defined(SAMPLE_EVERY_LIBRARY)
#  include "every_library_component.h"
#else
#  error "define SAMPLE_LOOKUP, SAMPLE_LIST or SAMPLE_EVERY_LIBRARY"
#endif

SAMPLE_COMPONENT_EXPORT int SHLIB_CALL SampleComponentRun(const SampleHost* host, void* resolver,
                                                          const ShlibChar* text);

SAMPLE_COMPONENT_EXPORT int SHLIB_CALL SampleComponentRun(const SampleHost* host, void* resolver,
                                                          const ShlibChar* text) {
#if defined(SAMPLE_LOOKUP)
    return LookupComponentRun(host, resolver, text);
#elif defined(SAMPLE_LIST)
    (void)resolver;
    return ListComponentRun(host, text);
#else
    (void)text;
    return EveryLibraryComponentRun(host, resolver);
#endif
}
