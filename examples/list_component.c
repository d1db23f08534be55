/* The host calls a component makes on a LibrariesObjPtr: create it, set the input, InitDone,
 * Next until SHLIB_ERR_END_OF_LIST, read the state, close. */
#include "list_component.h"

#include <stdio.h>

#include "sample_print.h"

/* Room for one path and its terminator; get_text cuts a longer one. */
#define PATH_UNITS 1024

static const char* StateName(uint32_t state) {
    switch (state) {
    case SHLIB_STATE_READY: return "ready";
    case SHLIB_STATE_POSITIONED: return "positioned";
    case SHLIB_STATE_EXHAUSTED: return "exhausted";
    default: return "unknown";
    }
}

/* Next until the end of the list; 0 when it ended as the class ends it. */
static int WalkPaths(const SampleHost* host, void* object) {
    ShlibChar path[PATH_UNITS];
    unsigned paths = 0;
    ShlibResult result;
    while ((result = host->next(host->context, object)) == SHLIB_OK) {
        result = host->get_text(host->context, object, SHLIB_PROP_OUTPUT_TEXT, path, PATH_UNITS);
        if (result != SHLIB_OK) {
            printf("  output text: ");
            SamplePrintResult(result);
            printf("\n");
            return 1;
        }
        printf("  path ");
        SamplePrintText(path, SampleTextLength(path));
        printf("\n");
        ++paths;
    }
    printf("  Next: ");
    SamplePrintResult(result);
    if (result == SHLIB_ERR_END_OF_LIST) {
        printf(" after %u paths\n", paths);
        return 0;
    }
    /* A negative answer of the host's copy: that path counts as handed out. */
    printf(" (the host's copy of a path failed)\n");
    return 1;
}

static int PrintState(const SampleHost* host, void* object) {
    uint32_t state = 0;
    uint32_t size = 0;
    const ShlibResult result =
        host->get_property(host->context, object, SHLIB_PROP_STATE, &state, SHLIB_STATE_BYTES, &size);
    printf("  state: ");
    if (result != SHLIB_OK || size != SHLIB_STATE_BYTES) {
        SamplePrintResult(result);
        printf(" (size %lu)\n", (unsigned long)size);
        return 1;
    }
    printf("%lu %s\n", (unsigned long)state, StateName(state));
    return 0;
}

int ListComponentRun(const SampleHost* host, const ShlibChar* input) {
    void* object = 0;
    int unexpected = 0;
    ShlibResult result;

    printf("list ");
    SamplePrintText(input, SampleTextLength(input));
    printf("\n");
    result = host->create(host->context, SHLIB_IID_OBJPTR, SHLIB_PLUGIN_ID, &object);
    if (result != SHLIB_OK) {
        printf("  create " SHLIB_OBJPTR_CLASS_NAME ": ");
        SamplePrintResult(result);
        printf("\n");
        return 1;
    }
    result = host->set_text(host->context, object, SHLIB_PROP_INPUT_TEXT, input);
    if (result == SHLIB_OK) {
        result = host->init_done(host->context, object);
        printf("  InitDone: ");
        SamplePrintResult(result);
        switch (result) {
        case SHLIB_OK:
            printf("\n");
            unexpected = WalkPaths(host, object);
            break;
        case SHLIB_ERR_OPERATION_FAILED:
            printf(" (the input names no shell item)\n");
            break;
        case SHLIB_ERR_NOT_SUPPORTED:
            printf(" (no libraries on this system: before Windows 7)\n");
            break;
        case SHLIB_ERR_NOT_INITIALIZED:
            printf(" (an empty input)\n");
            break;
        default:
            /* The host's copy of the input answered: passed on unchanged, positive ones too. */
            printf(" (the host's copy of the input)\n");
            unexpected = 1;
            break;
        }
        unexpected |= PrintState(host, object);
    } else {
        printf("  input text: ");
        SamplePrintResult(result);
        printf("\n");
        unexpected = 1;
    }
    host->close(host->context, object);
    return unexpected;
}
