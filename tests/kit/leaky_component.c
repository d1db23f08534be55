/* A component of the harness that gives back nothing: it makes an enumerator, walks nothing and
 * never closes it. The harness must name what is left in its books and fail the run. */
#include "sample_host.h"

SAMPLE_COMPONENT_EXPORT int SHLIB_CALL SampleComponentRun(const SampleHost* host, void* resolver,
                                                          const ShlibChar* text);

SAMPLE_COMPONENT_EXPORT int SHLIB_CALL SampleComponentRun(const SampleHost* host, void* resolver,
                                                          const ShlibChar* text) {
    void* object = 0;
    (void)resolver;
    if (host->create(host->context, SHLIB_IID_OBJPTR, SHLIB_PLUGIN_ID, &object) != SHLIB_OK) return 1;
    if (host->set_text(host->context, object, SHLIB_PROP_INPUT_TEXT, text) != SHLIB_OK) return 1;
    return host->init_done(host->context, object) == SHLIB_OK ? 0 : 1;
}
