/* What the sample components need of their host. A component inside the host framework gets
 * these services from the framework itself; the program that runs the samples gives them from
 * its own host. Every function takes the host's context first. */
#ifndef SAMPLE_HOST_H
#define SAMPLE_HOST_H

#include "shell_libraries.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SampleHost {
    void* context;

    /* The resolver's side: a block of the host heap given back (a ShlibWideText's data), and the
     * shell's ILFree for a list that LookupByName gave. */
    void (*free_block)(void* context, void* block);
    void (*free_id_list)(void* context, ShlibIdList id_list);

    /* The host's ObjPtr calls. create makes an object of the class registered under the
     * interface and plug-in ids and initialises it (the class's Init); set_text and get_text
     * reach a text property (get_text copies at most units - 1 units and a terminator);
     * get_property reads a property through its getter, *size receiving the value's size;
     * close closes the object and destroys it. */
    ShlibResult (*create)(void* context, int32_t iid, int32_t plugin_id, void** object);
    ShlibResult (*set_text)(void* context, void* object, uint32_t property, const ShlibChar* text);
    ShlibResult (*init_done)(void* context, void* object);
    ShlibResult (*next)(void* context, void* object);
    ShlibResult (*get_text)(void* context, void* object, uint32_t property, ShlibChar* buffer,
                            uint32_t units);
    ShlibResult (*get_property)(void* context, void* object, uint32_t property, void* buffer,
                                uint32_t bytes, uint32_t* size);
    void (*close)(void* context, void* object);
} SampleHost;

/* A component as component_harness.exe runs it: a DLL that exports this one function under the
 * name SAMPLE_COMPONENT_ENTRY. The harness calls it once for each text given after the DLL's name
 * on its command line (once with an empty text when none is), with a resolver it made for the
 * whole run (type SHLIB_RESOLVER_TYPE; the harness disposes of it), and its own host. The
 * component gives back all it got before it returns: 0 when it saw what it expected, nonzero
 * otherwise. examples/component_entry.c makes each sample such a component. */
#define SAMPLE_COMPONENT_ENTRY "SampleComponentRun"
typedef int(SHLIB_CALL* SampleComponentRunFn)(const SampleHost* host, void* resolver, const ShlibChar* text);

/* The entry's declaration: exported from a Windows DLL. */
#if defined(_WIN32)
#  define SAMPLE_COMPONENT_EXPORT __declspec(dllexport)
#else
#  define SAMPLE_COMPONENT_EXPORT
#endif

#ifdef __cplusplus
}
#endif

#endif /* SAMPLE_HOST_H */
