// The component harness's books (tools/component_harness): a component that names an object the
// host never made, or one it closed already, has broken the host's rules, and the run must not
// end balanced, whatever the host answered it.
#include <gtest/gtest.h>

#include "support/loaded_plugin.h"
#include "tools/component_harness/harness_host.h"

namespace {

class HarnessBooks : public testing_support::LoadedPlugin {
protected:
    void* Made() {
        void* object = nullptr;
        EXPECT_EQ(services->create(services->context, SHLIB_IID_OBJPTR, SHLIB_PLUGIN_ID, &object), SHLIB_OK);
        return object;
    }

    component_harness::HarnessHost harness{host, false};
    const SampleHost* services = harness.Services();
    int stray = 0;  // an address the host never made an object at
};

TEST_F(HarnessBooks, AnObjectMadeAndClosedOnceBalances) {
    services->close(services->context, Made());
    EXPECT_TRUE(component_harness::BooksBalanced(host, harness));
}

TEST_F(HarnessBooks, AClosedObjectClosedAgainIsKept) {
    void* object = Made();
    services->close(services->context, object);
    services->close(services->context, object);
    EXPECT_FALSE(component_harness::BooksBalanced(host, harness));
}

TEST_F(HarnessBooks, AnObjectNeverMadeClosedIsKept) {
    services->close(services->context, &stray);
    EXPECT_FALSE(component_harness::BooksBalanced(host, harness));
}

// Each service that answers: refused, and kept in books of its own run.
TEST_F(HarnessBooks, EachServiceOnAnObjectNeverMadeIsRefusedAndKept) {
    using Service = ShlibResult (*)(const SampleHost*, void*);
    const struct {
        const char* name;
        Service call;
    } services_called[] = {
        {"set_text", [](const SampleHost* s, void* o) {
             static const ShlibChar text[] = {'a', 0};
             return s->set_text(s->context, o, SHLIB_PROP_INPUT_TEXT, text);
         }},
        {"init_done", [](const SampleHost* s, void* o) { return s->init_done(s->context, o); }},
        {"next", [](const SampleHost* s, void* o) { return s->next(s->context, o); }},
        {"get_text", [](const SampleHost* s, void* o) {
             ShlibChar text[4];
             return s->get_text(s->context, o, SHLIB_PROP_OUTPUT_TEXT, text, 4);
         }},
        {"get_property", [](const SampleHost* s, void* o) {
             uint32_t state = 0;
             uint32_t size = 0;
             return s->get_property(s->context, o, SHLIB_PROP_STATE, &state, SHLIB_STATE_BYTES, &size);
         }},
    };
    for (const auto& service : services_called) {
        component_harness::HarnessHost fresh(host, false);
        EXPECT_LT(service.call(fresh.Services(), &stray), 0) << service.name;
        EXPECT_FALSE(component_harness::BooksBalanced(host, fresh)) << service.name;
    }
}

}  // namespace
